#include "persistence/ColorRecord.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/store/Json.h"

namespace rv {

std::string ColorRecord::Encode() const {
  json::Value record;
  record["r"] = json::FloatValue(r);
  record["g"] = json::FloatValue(g);
  record["b"] = json::FloatValue(b);
  record["a"] = json::FloatValue(a);
  return json::Dump(record);
}

std::string ColorRecord::Fault(const std::string& text) {
  if (text.empty()) return "";
  const json::Value record = json::Value::parse(text, nullptr, false);
  if (!record.is_object()) return "it is not a JSON object";
  for (const auto& channel : record.items()) {
    const std::string& name = channel.key();
    if (name != "r" && name != "g" && name != "b" && name != "a")
      return "it has a member \"" + name + "\" of no colour";
    const std::optional<float> value = json::AsFloat(channel.value());
    if (!value || *value < 0.0f || *value > 1.0f) return "its \"" + name + "\" is not a number from 0 to 1";
  }
  return record.size() == 4 ? "" : "it lacks one of the channels \"r\", \"g\", \"b\" and \"a\"";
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

std::optional<ColorRecord> ColorRecord::Load(const std::string& text, const std::string& key) {
  const std::string what = "the colour record \"" + key + "\"";
  const auto record = json::Parse(text, what);
  if (!record) return std::nullopt;
  ColorRecord c;
  const std::array<std::pair<const char*, float*>, 4> channels{
      {{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}}};
  bool clamped = false;
  // The pairs point into c, so writing through value fills the result. The first channel without a
  // number ends the load, so a half-read colour is never returned.
  for (const auto& [name, value] : channels) {
    // NaN is stored as null, so it arrives here as a channel that is not a number.
    const auto it = record->find(name);
    if (it == record->end() || !it->is_number()) {
      log::Warning(what + " has no number for \"" + name + "\": " + text);
      return std::nullopt;
    }
    const double stored = it->get<double>();
    // A stored 1.2 becomes 1.0 and sets the flag. Comparing as doubles, before the cast to float,
    // keeps rounding from being reported as clamping.
    const double inRange = std::clamp(stored, 0.0, 1.0);
    clamped = clamped || inRange != stored;
    *value = static_cast<float>(inRange);
  }
  if (clamped) log::Warning(what + " has channels outside 0..1, brought into range: " + text);
  return c;
}

}  // namespace rv
