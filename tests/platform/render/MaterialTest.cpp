// Materials' named properties and the textures made in code.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "support/LogCapture.h"

namespace rv {
namespace {

// Goes in through the property names and reads back through the plain accessors, then through the
// literal names too, so the constants and the strings must mean the same property.
TEST(Material, NamedPropertiesReachTheFieldsTheRendererDraws) {
  Material m(Shader::Lit);
  const Color paint = ColorFromBytes(255, 128, 0);
  m.SetColor(kColorProperty, paint);
  m.SetColor(kSpecColorProperty, kBlack);
  auto mirror = std::make_shared<RenderTexture>(192, 48);
  m.SetTexture(kMainTexProperty, mirror);
  EXPECT_EQ(m.color(), paint);
  EXPECT_EQ(m.GetColor("_Color"), paint);
  EXPECT_EQ(m.specColor(), kBlack);
  EXPECT_EQ(m.mainTexture(), mirror);
  EXPECT_EQ(m.GetTexture("_MainTex"), mirror);
  // Switching the mirror off puts the metal picture back.
  auto metal = Texture2D::Solid(Color(0.7f, 0.7f, 0.72f, 1.0f));
  // The same slot takes a render texture or an ordinary one, and the last one set replaces the
  // other.
  m.SetTexture(kMainTexProperty, metal);
  EXPECT_EQ(m.mainTexture(), metal);
}

TEST(Material, UnknownNamesAreReportedAndChangeNothing) {
  Material m(Shader::Unlit, kBlack);
  // The capture has to exist before the calls whose warnings it counts.
  test::LogCapture w;
  m.SetColor("_Colour", kWhite);
  m.SetTexture("_BumpMap", Texture2D::Solid(kWhite));
  // An unknown colour reads as white. The material itself is black, so this cannot be its own
  // colour coming back.
  EXPECT_EQ(m.GetColor("_Emission"), kWhite);
  EXPECT_EQ(m.color(), kBlack);
  EXPECT_EQ(m.mainTexture(), nullptr);
  // One warning each for the two failed sets and the failed get.
  EXPECT_EQ(w.At(log::Level::Warning).size(), 3u);
  EXPECT_FALSE(m.HasProperty("_Colour"));
  EXPECT_TRUE(m.HasProperty("_SpecColor"));
}

TEST(Texture2D, PixelsRoundTripAndStayInside) {
  Texture2D t(4, 2, kBlack);
  const uint64_t v = t.version();
  t.SetPixel(3, 1, Color(1, 0.5f, 0, 1));
  EXPECT_GT(t.version(), v);
  const Color c = t.GetPixel(3, 1);
  // Channels are stored as bytes: 0.5 × 255 = 127.5 has no exact byte, so the value may be off by
  // up to one step.
  EXPECT_NEAR(c.g, 0.5f, 1.0f / 255);
  EXPECT_EQ(t.GetPixel(9, 9), t.GetPixel(3, 1));  // reads clamp to the edge
  const uint64_t before = t.version();
  t.SetPixel(4, 0, kWhite);  // outside: ignored
  t.SetPixel(-1, 0, kWhite);
  // An ignored write must leave the version alone, since a raised version says that the pixels
  // changed.
  EXPECT_EQ(t.version(), before);
  EXPECT_EQ(t.GetPixel(0, 0), kBlack);
  t.Generate([](int x, int y) { return Color(x / 3.0f, y, 0, 1); });
  // Pixels are stored row by row, four bytes each: (1 × 4 + 3) × 4 = 28 is the red byte of pixel
  // (3, 1). There x / 3 = 1, stored as 255.
  EXPECT_EQ(t.pixels()[(1 * 4 + 3) * 4 + 0], 255);
  EXPECT_EQ(t.pixels().size(), 4u * 2u * 4u);
}

TEST(Texture2D, BilinearSamplesBlendThePixelCentresAndHoldTheEdges) {
  // Black on the left column, white on the right; the bottom row red, the top row blue in blue only.
  Texture2D t(2, 2);
  t.SetPixel(0, 0, Color(0.0f, 0.0f, 0.0f, 1.0f));
  t.SetPixel(1, 0, Color(1.0f, 1.0f, 1.0f, 1.0f));
  t.SetPixel(0, 1, Color(0.0f, 0.0f, 1.0f, 1.0f));
  t.SetPixel(1, 1, Color(1.0f, 1.0f, 1.0f, 1.0f));
  struct Case {
    float u, v;
    Color expected;
  };
  const Case cases[] = {
      {0.25f, 0.25f, {0.0f, 0.0f, 0.0f, 1.0f}},  // a pixel centre
      {0.5f, 0.25f, {0.5f, 0.5f, 0.5f, 1.0f}},   // halfway between two centres
      {0.25f, 0.5f, {0.0f, 0.0f, 0.5f, 1.0f}},  {0.5f, 0.5f, {0.5f, 0.5f, 0.75f, 1.0f}},  // the four blended
      {0.0f, 0.0f, {0.0f, 0.0f, 0.0f, 1.0f}},                                             // the edge holds
      {-3.0f, 2.0f, {0.0f, 0.0f, 1.0f, 1.0f}},  // outside: the nearest edge pixel
      {1.0f, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    // With two pixels to a side the centres lie at 0.25 and 0.75. At (0.5, 0.5) all four weigh a
    // quarter: red is (0 + 1 + 0 + 1) / 4 = 0.5 and blue (0 + 1 + 1 + 1) / 4 = 0.75.
    const Color got = t.GetPixelBilinear(c.u, c.v);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(got[i], c.expected[i], 0.003f) << c.u << ", " << c.v << " channel " << i;
  }
}

TEST(Texture2D, SizesBelowOneBecomeOneWithAMessage) {
  test::LogCapture w;
  Texture2D t(0, -5);
  EXPECT_EQ(t.width(), 1);
  EXPECT_EQ(t.height(), 1);
  EXPECT_EQ(t.pixels().size(), 4u);
  // Width and height are corrected separately, each with its own warning.
  EXPECT_EQ(w.At(log::Level::Warning).size(), 2u);
}

TEST(RenderTexture, DepthAndSamplesComeOutAsTheDriverTakesThem) {
  struct Case {
    int depth, samples, wantDepth, wantSamples;
  };
  // Depth 0 stays 0, meaning no depth buffer; 8 is raised to 16 and 32 lowered to 24. Sample
  // counts below 1 become 1.
  const Case cases[] = {{16, 1, 16, 1}, {24, 2, 24, 2}, {0, 0, 0, 1}, {8, -1, 16, 1}, {32, 4, 24, 4}};
  for (const Case& c : cases) {
    RenderTexture rt(576, 144, c.depth, c.samples);
    EXPECT_EQ(rt.depthBits(), c.wantDepth) << c.depth;
    EXPECT_EQ(rt.antiAliasing(), c.wantSamples) << c.samples;
    EXPECT_EQ(rt.width(), 576);
    EXPECT_EQ(rt.height(), 144);
  }
}

}  // namespace
}  // namespace rv
