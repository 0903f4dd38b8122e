#include "persistence/ColorRecord.h"

#include "platform/store/Json.h"
#include "platform/core/Log.h"

namespace rv {

std::string ColorRecord::Encode() const {
  json::Value record;
  record["r"] = json::FloatValue(r);
  record["g"] = json::FloatValue(g);
  record["b"] = json::FloatValue(b);
  record["a"] = json::FloatValue(a);
  return json::Dump(record);
}

std::optional<ColorRecord> ColorRecord::Decode(const std::string& text) {
  const auto record = json::Parse(text, "a colour record");
  if (!record) return std::nullopt;
  if (!record->is_object()) {
    log::Warning("a colour record is not a JSON object: " + text);
    return std::nullopt;
  }
  // A missing channel keeps its default.
  ColorRecord c;
  c.r = json::GetFloat(*record, "r", c.r);
  c.g = json::GetFloat(*record, "g", c.g);
  c.b = json::GetFloat(*record, "b", c.b);
  c.a = json::GetFloat(*record, "a", c.a);
  return c;
}

}  // namespace rv
