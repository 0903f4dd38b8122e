// The controls record as the game reads it from the store: any text. Whatever it holds, every
// action comes out bound, and the bindings write a record that reads back as the same and that the
// save file takes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "persistence/ControlsRecord.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rv::log::SetListener([](rv::log::Level, const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const rv::Bindings b = rv::ControlsRecord::Decode(std::string(reinterpret_cast<const char*>(data), size));
  for (int i = 0; i < rv::kActionCount; ++i)
    if (b[static_cast<rv::Action>(i)].empty()) std::abort();
  const std::string text = rv::ControlsRecord::Encode(b);
  if (!(rv::ControlsRecord::Decode(text) == b) || !rv::ControlsRecord::Fault(text).empty()) std::abort();
  return 0;
}
