#include "platform/store/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/core/Log.h"

namespace rv::json {

namespace {

// Half a unit in the last place above the largest float: doubles from here up round to infinity.
constexpr double kFloatOverflow = 0x1.ffffffp127;

// The member itself, or null when `record` is not an object or has no such member.
const Value* Member(const Value& record, std::string_view member) {
  if (!record.is_object()) return nullptr;
  auto it = record.find(member);
  return it == record.end() ? nullptr : &*it;
}

}  // namespace

std::optional<Value> Parse(std::string_view text, std::string_view what) {
  try {
    return Value::parse(text);
  } catch (const Value::exception& e) {
    log::Warning("cannot read " + std::string(what) + ": broken JSON (" + e.what() + ")");
    return std::nullopt;
  }
}

std::string Dump(const Value& value) {
  // Replace, not throw, when a text member is not valid UTF-8.
  return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

std::string Quoted(std::string_view text) { return Value(std::string(text)).dump(); }

Value FloatValue(float f) {
  if (!std::isfinite(f)) return Value(f);
  // The JSON number is a double, and the double nearest the float's shortest decimal text is
  // written back as that same text. A float widened directly would be written with 17 digits.
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text - 1, f);
  *end = '\0';
  double shortest = std::strtod(text, nullptr);
  // Reading goes decimal -> double -> float; keep the exact widening should that ever round differently.
  return Value(ec == std::errc() && static_cast<float>(shortest) == f ? shortest : static_cast<double>(f));
}

std::optional<int> AsInt(const Value& v) {
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u <= static_cast<uint64_t>(INT32_MAX)) return static_cast<int>(u);
  } else if (v.is_number_integer()) {
    auto i = v.get<int64_t>();
    if (i >= INT32_MIN && i <= INT32_MAX) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<float> AsFloat(const Value& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  // Converting a double that does not round to a finite float is undefined.
  if (std::fabs(d) < kFloatOverflow) return static_cast<float>(d);
  return std::nullopt;
}

int GetInt(const Value& record, std::string_view member, int defaultValue) {
  const Value* v = Member(record, member);
  return v ? AsInt(*v).value_or(defaultValue) : defaultValue;
}

float GetFloat(const Value& record, std::string_view member, float defaultValue) {
  const Value* v = Member(record, member);
  return v ? AsFloat(*v).value_or(defaultValue) : defaultValue;
}

std::vector<int> GetIntArray(const Value& record, std::string_view member,
                             const std::vector<int>& defaultValue) {
  const Value* v = Member(record, member);
  if (!v || !v->is_array()) return defaultValue;
  std::vector<int> out;
  out.reserve(v->size());
  for (const Value& entry : *v) out.push_back(AsInt(entry).value_or(0));
  return out;
}

}  // namespace rv::json
