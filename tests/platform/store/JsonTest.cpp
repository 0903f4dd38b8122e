/*
 * Checks the JSON helpers by writing values to text, reading them back and looking at the warnings
 * logged on the way. Floats must survive the trip bit for bit and still be written short, and
 * members must keep their order. Text that cannot be parsed gives no value and one warning, while
 * a member of the wrong type quietly gives the caller's default. The fixture's log capture lets
 * the tests tell these two kinds of failure apart.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Json.h"
#include "support/LogCapture.h"

namespace rv {
namespace {

// Collects the warnings written while it lives.
class JsonTest : public ::testing::Test {
 protected:
  std::vector<std::string> warnings() const { return log_.At(log::Level::Warning); }
  test::LogCapture log_;
};

// Writes `f` as a record member and reads it back from the text.
float ThroughText(float f) {
  json::Value record = json::Value::object();
  record["r"] = json::FloatValue(f);
  auto parsed = json::Parse(json::Dump(record), "a colour record");
  // NAN stands for a failed parse or a missing member. The callers compare bits with finite
  // floats, so it can never pass as a match.
  return parsed ? json::GetFloat(*parsed, "r", NAN) : NAN;
}

TEST_F(JsonTest, FloatsComeBackBitForBitThroughText) {
  // Its shortest text, 7.038531e-26, reads as a double that rounds to the next float up.
  constexpr float kRoundsTwice = std::bit_cast<float>(0x15ae43fdu);
  const float notable[] = {kRoundsTwice, -kRoundsTwice, 0.0f,      -0.0f,        0.1f,
                           0.2f,         1.0f / 3.0f,   0.7f,      1.0f,         0.999f,
                           FLT_TRUE_MIN, FLT_MIN,       FLT_MAX,   -FLT_MAX,     1e-10f,
                           3e38f,        16777217.0f,   0.003922f, 255.0f / 255, 128.0f / 255.0f};
  for (float f : notable) {
    SCOPED_TRACE(f);
    // Bits are compared because == would accept 0.0f in place of -0.0f.
    EXPECT_EQ(std::bit_cast<uint32_t>(ThroughText(f)), std::bit_cast<uint32_t>(f));
  }
  // The fixed seed gives the same 100000 patterns on each run, so a failure can be repeated.
  std::mt19937 random(12345);
  for (int i = 0; i < 100000; ++i) {
    // Taking random bits instead of random values reaches both signs, large and tiny exponents and
    // subnormals alike.
    float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
    // NaN and the infinities are written as null, so they cannot come back.
    if (!std::isfinite(f)) continue;
    ASSERT_EQ(std::bit_cast<uint32_t>(ThroughText(f)), std::bit_cast<uint32_t>(f)) << f;
  }
}

TEST_F(JsonTest, FloatsAreWrittenShort) {
  const std::pair<float, const char*> cases[] = {
      {0.1f, "0.1"}, {0.5f, "0.5"}, {1.0f, "1.0"}, {0.007843138f, "0.007843138"}, {1e-45f, "1e-45"}};
  // 0.1f widened to a double would print as 0.10000000149011612; the writer must look for the
  // shortest text that suits a float.
  for (const auto& [f, text] : cases) EXPECT_EQ(json::Dump(json::FloatValue(f)), text);
  // JSON has no form for these; the text must stay valid JSON.
  for (float f : {NAN, INFINITY, -INFINITY}) {
    json::Value record = json::Value::object();
    record["r"] = json::FloatValue(f);
    EXPECT_EQ(json::Dump(record), R"({"r":null})");
  }
}

TEST_F(JsonTest, MembersKeepTheOrderTheyWereAddedIn) {
  json::Value record = json::Value::object();
  record["kuplenoWheel"] = std::vector<int>{1, 0};
  record["memIndexWheel"] = 0;
  record["kuplenoStage"] = std::vector<int>{1};
  record["MemIndexStage"] = 0;
  const std::string text = R"({"kuplenoWheel":[1,0],"memIndexWheel":0,"kuplenoStage":[1],"MemIndexStage":0})";
  // Sorting by name would put MemIndexStage first, since capitals sort before small letters, so
  // this order shows that members are not sorted.
  EXPECT_EQ(json::Dump(record), text);
  auto parsed = json::Parse(text, "a purchase record");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(json::Dump(*parsed), text);
}

TEST_F(JsonTest, BrokenTextGivesNothingAndOneWarningNamingWhatWasRead) {
  for (const char* text : {"", "{", R"({"r":})", "nul", "[1,2", R"({"r":1}})", "{'r':1}", "\xff\xfe"}) {
    SCOPED_TRACE(text);
    // Cleared for each text, so the count of one below belongs to this text alone.
    log_.Clear();
    EXPECT_FALSE(json::Parse(text, "the colour record \"ColorBase\""));
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("the colour record \"ColorBase\""), std::string::npos) << warnings()[0];
  }
}

TEST_F(JsonTest, MembersOfTheWrongTypeGiveTheDefault) {
  auto record = json::Parse(R"({"int": 3, "negative": -4, "float": 0.25, "whole float": 2.0, "text": "7",
      "big": 5000000000, "bool": true, "null": null, "array": [1, 0, 1], "object": {"a": 1},
      "too big for a float": 1e300, "mixed": [1, "1", 2.5, 7000000000, null, 0, -2]})",
                            "a test record");
  ASSERT_TRUE(record);
  // The defaults differ from all values in the record, so a default cannot be mistaken for a value
  // that was read.
  constexpr int kInt = -99;
  constexpr float kFloat = -9.5f;
  const std::vector<int> kArray = {9, 9};
  struct Case {
    const char* member;
    int asInt;
    float asFloat;
    std::vector<int> asArray;
  };
  // An int must be written as an integer and fit 32 bits: 2.0 and 5000000000 both give the
  // default. A float accepts integers too, but not 1e300, which is beyond its range. An array
  // keeps its length and puts 0 for each element that is not a fitting int, so 2.5 and 7000000000
  // in "mixed" both become 0.
  const Case cases[] = {
      {"missing", kInt, kFloat, kArray},
      {"int", 3, 3.0f, kArray},
      {"negative", -4, -4.0f, kArray},
      {"float", kInt, 0.25f, kArray},
      {"whole float", kInt, 2.0f, kArray},
      {"text", kInt, kFloat, kArray},
      {"big", kInt, 5e9f, kArray},
      {"bool", kInt, kFloat, kArray},
      {"null", kInt, kFloat, kArray},
      {"array", kInt, kFloat, {1, 0, 1}},
      {"object", kInt, kFloat, kArray},
      {"too big for a float", kInt, kFloat, kArray},
      {"mixed", kInt, kFloat, {1, 0, 0, 0, 0, 0, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    EXPECT_EQ(json::GetInt(*record, c.member, kInt), c.asInt);
    EXPECT_EQ(json::GetFloat(*record, c.member, kFloat), c.asFloat);
    EXPECT_EQ(json::GetIntArray(*record, c.member, kArray), c.asArray);
  }
  // A text that is valid JSON but not an object has no members.
  for (const char* text : {"[1, 2]", "3", "\"memIndexWheel\"", "null"}) {
    auto other = json::Parse(text, "a test record");
    ASSERT_TRUE(other);
    EXPECT_EQ(json::GetInt(*other, "memIndexWheel", kInt), kInt);
    EXPECT_EQ(json::GetFloat(*other, "r", kFloat), kFloat);
    EXPECT_EQ(json::GetIntArray(*other, "kuplenoWheel", kArray), kArray);
  }
  // Falling back to a default is silent, unlike a failed parse.
  EXPECT_TRUE(warnings().empty());
}

TEST_F(JsonTest, TextThatIsNotUtf8IsDumpedWithoutThrowing) {
  json::Value record = json::Value::object();
  // The byte 0xff never occurs in UTF-8. The test asks only that the dumped text parses and the
  // member is still a string, not what takes the byte's place.
  record["name"] = std::string("car\xff");
  auto parsed = json::Parse(json::Dump(record), "a test record");
  ASSERT_TRUE(parsed);
  EXPECT_TRUE((*parsed)["name"].is_string());
}

}  // namespace
}  // namespace rv
