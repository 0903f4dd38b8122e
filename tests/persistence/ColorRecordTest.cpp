// The colour record's text form: members in order, and every float back bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

#include "persistence/ColorRecord.h"
#include "support/LogCapture.h"

namespace rv {
namespace {

// Comparing bits is stricter than ==, which takes 0.0 and -0.0 for equal.
bool SameBits(float x, float y) { return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y); }

// Whole values keep their decimal part, 1.0 and 0.0, so the text is fixed down to the character.
TEST(ColorRecord, WritesTheFourChannelsInOrder) {
  const ColorRecord c{0.1f, 0.5f, 1.0f, 0.0f};
  EXPECT_EQ(c.Encode(), R"({"r":0.1,"g":0.5,"b":1.0,"a":0.0})");
}

TEST(ColorRecord, EveryChannelComesBackAsTheSameFloat) {
  // The fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<float> values = {0.0f, 1.0f,    1.0f / 255.0f, 254.0f / 255.0f,           0.1f,
                               0.3f, FLT_MIN, FLT_TRUE_MIN,  std::nextafter(1.0f, 0.0f)};
  for (int i = 0; i < 2000; ++i) values.push_back(unit(random));
  for (int i = 0; i <= 255; ++i) values.push_back(static_cast<float>(i) / 255.0f);
  // The window of four moves by one, so nearly all values pass through each of the four channels:
  // 2265 values give 2262 records.
  for (size_t i = 0; i + 3 < values.size(); i += 1) {
    const ColorRecord c{values[i], values[i + 1], values[i + 2], values[i + 3]};
    const auto back = ColorRecord::Decode(c.Encode());
    ASSERT_TRUE(back.has_value()) << c.Encode();
    EXPECT_TRUE(SameBits(back->r, c.r) && SameBits(back->g, c.g) && SameBits(back->b, c.b) &&
                SameBits(back->a, c.a))
        << c.Encode();
  }
}

TEST(ColorRecord, TextThatIsNotARecordGivesNothingAndOneMessage) {
  // The last two texts are valid JSON but not objects; they must fail just like the broken ones.
  for (const char* text : {"", "{\"r\":0.1,", "[0.1,0.2,0.3,1]", "12"}) {
    test::LogCapture log;
    EXPECT_FALSE(ColorRecord::Decode(text).has_value()) << text;
    EXPECT_EQ(log.At(log::Level::Warning).size(), 1u) << text;
  }
}

// Here the text is an object, so a record does come back: g has the wrong type and a is absent,
// and both keep the default without disturbing r and b.
TEST(ColorRecord, AMissingOrWrongChannelKeepsItsDefault) {
  const auto c = ColorRecord::Decode(R"({"r":0.25,"g":"x","b":0.5})");
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->r, 0.25f);
  EXPECT_EQ(c->g, ColorRecord{}.g);
  EXPECT_EQ(c->b, 0.5f);
  EXPECT_EQ(c->a, ColorRecord{}.a);
}

}  // namespace
}  // namespace rv
