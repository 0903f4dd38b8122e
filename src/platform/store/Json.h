#pragma once
// JSON for the game's small plain records. Objects keep their members in insertion order, so a
// record is written with its members in the order it adds them. Nothing here throws: broken text
// and members of the wrong type give a message or the caller's default.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rv::json {

using Value = nlohmann::ordered_json;

// The parsed text, or nullopt and one warning naming `what` (e.g. "the purchase record of \"Niva\"")
// when the text is not valid JSON.
std::optional<Value> Parse(std::string_view text, std::string_view what);
// Compact text: no spaces, no new lines.
std::string Dump(const Value& value);
// `text` as a JSON string, in quotes and escaped: how a message names a member or a key.
std::string Quoted(std::string_view text);

// A number that is written as the shortest text which reads back as exactly `f` (0.1f is written
// "0.1"). NaN and the infinities have no JSON form and are written as null.
Value FloatValue(float f);

// A value as a 32-bit integer, or empty when it is not one (a fraction, out of range, not a number).
std::optional<int> AsInt(const Value& value);
// A number as the float nearest it, or empty when it is not a number or beyond the float range.
std::optional<float> AsFloat(const Value& value);

// Member reads: a missing member, a `record` that is not an object, or a member of the wrong type
// gives the default.
// A 32-bit integer; a number with a fraction or out of range is the wrong type.
int GetInt(const Value& record, std::string_view member, int defaultValue);
// Any JSON number within the float range.
float GetFloat(const Value& record, std::string_view member, float defaultValue);
// An array; an entry in it that is not a 32-bit integer reads as 0, so one bad entry loses no other.
std::vector<int> GetIntArray(const Value& record, std::string_view member,
                             const std::vector<int>& defaultValue = {});

}  // namespace rv::json
