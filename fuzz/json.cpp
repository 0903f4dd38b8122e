// The JSON helper on any text: parsing, every member read, and writing what was parsed, which must
// parse again to the same value.
#include "platform/store/Json.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rv::log::SetListener([](rv::log::Level, const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = rv::json::Parse(text, "fuzz input");
  if (!value) return 0;
  if (value->is_object()) {
    for (const auto& [member, entry] : value->items()) {
      rv::json::GetInt(*value, member, 0);
      rv::json::GetFloat(*value, member, 0.0f);
      rv::json::GetIntArray(*value, member);
      if (entry.is_number()) rv::json::FloatValue(entry.get<float>());
    }
  }
  const auto again = rv::json::Parse(rv::json::Dump(*value), "fuzz output");
  if (!again || *again != *value) std::abort();
  return 0;
}
