#include "persistence/ColorRecord.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace rv {

std::string ColorRecord::Encode() const {
  nlohmann::ordered_json j;
  j["r"] = r;
  j["g"] = g;
  j["b"] = b;
  j["a"] = a;
  return j.dump();
}

std::optional<ColorRecord> ColorRecord::Decode(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  auto channel = [&j](const char* name, float& out) {
    const auto it = j.find(name);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<float>();
    return true;
  };
  ColorRecord c;
  if (j.is_object() && channel("r", c.r) && channel("g", c.g) && channel("b", c.b) && channel("a", c.a)) return c;
  log::Warning("colour record is not valid: " + text);
  return std::nullopt;
}

}  // namespace rv
