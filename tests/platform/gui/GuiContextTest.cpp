// The immediate-mode GUI in a headless engine: pointer input reaches the controls, a click is
// reported in one pass of the frame, and fonts come at the sizes the styles ask for.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/gui/GuiContext.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

// A component whose OnGUI is the test's.
class Panel : public Component {
 public:
  std::function<void(GuiContext&, GuiPass)> draw;
  void OnGUI(GuiPass pass) override {
    if (draw) draw(engine().gui(), pass);
  }
};

class GuiContextTest : public ::testing::Test {
 protected:
  Panel* panel = nullptr;
  test::HeadlessGame game;

  void SetUp() override {
    game.Load([this](Scene& s) { panel = s.CreateObject("panel")->AddComponent<Panel>(); });
    game.Run(1);  // the GUI knows its screen from the first frame on, as in a running game
  }
  // Presses the pointer at (x, y) in one frame and lets it go in the next.
  void Click(float x, float y) {
    game.engine().input().SetPointer(Vec2(x, y), true);
    game.Run(1);
    game.engine().input().SetPointer(Vec2(x, y), false);
    game.Run(1);
  }
};

TEST_F(GuiContextTest, AClickIsReportedInOnePassOnlyAndOnlyInsideTheButton) {
  const Rect r = Rect::XYWH(100, 100, 200, 80);
  GuiStyle style;
  int clicks = 0, clicksInLayout = 0;
  panel->draw = [&](GuiContext& gui, GuiPass pass) {
    if (gui.Button(r, "go", style)) {
      ++clicks;
      clicksInLayout += pass == GuiPass::Layout;
    }
  };
  Click(150, 140);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(clicksInLayout, 0);
  Click(350, 140);  // beside it
  game.Run(3);
  EXPECT_EQ(clicks, 1);
  const PlacedControl* placed = game.engine().gui().FindPlaced("go");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->rect, r);
}

// A touchpad's tap: the press and the lift reach the game in one frame, once or more.
TEST_F(GuiContextTest, TapsWhosePressAndLiftCameInOneFrameAreEachOneClick) {
  const Rect r = Rect::XYWH(100, 100, 200, 80);
  GuiStyle style;
  int clicks = 0;
  panel->draw = [&](GuiContext& gui, GuiPass) { clicks += gui.Button(r, "go", style); };
  struct Case {
    const char* what;
    int taps;
    Vec2 lift;
    int clicks;
  };
  const Case cases[] = {
      {"one tap", 1, {150, 140}, 1}, {"two taps", 2, {150, 140}, 2}, {"lifted beside it", 1, {350, 140}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicks = 0;
    game.engine().SetFrameScript([&c](Engine& e) {
      for (int i = 0; i < c.taps; ++i) {
        e.input().SetPointer({150, 140}, true);
        e.input().SetPointer(c.lift, false);
      }
    });
    game.Run(1);
    game.engine().SetFrameScript(nullptr);
    game.Run(2 * c.taps);  // the GUI takes one press or lift a frame
    EXPECT_EQ(clicks, c.clicks);
  }
  // A finger's tap, which the window reports as ended in the frame it began.
  clicks = 0;
  game.engine().SetFrameScript([](Engine& e) {
    e.input().SetTouches({Touch{3, {150, 140}, Touch::Phase::Ended}});
  });
  game.Run(1);
  game.engine().SetFrameScript(nullptr);
  game.Run(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiContextTest, ToggleToolbarAndSliderAnswerThePointer) {
  bool on = false;
  int chosen = 0;
  float value = 1.0f;
  GuiStyle style, thumb;
  thumb.fixedWidth = 20.0f;
  panel->draw = [&](GuiContext& gui, GuiPass) {
    on = gui.Toggle(Rect::XYWH(0, 0, 100, 40), on, "t", style);
    chosen = gui.Toolbar(Rect::XYWH(0, 100, 300, 40), chosen, {"a", "b", "c"}, style);
    value = gui.HorizontalSlider(Rect::XYWH(0, 200, 220, 20), value, 1.8f, 0.2f, style, thumb);
  };
  Click(50, 20);
  EXPECT_TRUE(on);
  Click(250, 120);
  EXPECT_EQ(chosen, 2);
  // The thumb's middle at the far right gives the right end's value, at the far left the left's.
  Click(219, 210);
  EXPECT_FLOAT_EQ(value, 0.2f);
  Click(0, 210);
  EXPECT_FLOAT_EQ(value, 1.8f);
}

TEST_F(GuiContextTest, FontsComeAtTheAskedSizeFromTheNextFrameOnAndTheScreenFollowsTheDevice) {
  GuiContext& gui = game.engine().gui();
  gui.SetDrawn(true);  // as under a window
  EXPECT_FALSE(gui.HasFont(37));
  GuiStyle style;
  style.fontSize = 37;
  panel->draw = [&](GuiContext& g, GuiPass) { g.Label(Rect::XYWH(0, 0, 100, 50), "Привет", style); };
  game.Run(2);
  EXPECT_TRUE(gui.HasFont(37));
  game.engine().device().SetScreenSize(2200, 720);
  Rect seen;
  panel->draw = [&](GuiContext& g, GuiPass) {
    g.Label(seen = Rect::XYWH(2100, 0, 100, 50), "right edge", style);
  };
  game.Run(1);
  EXPECT_NE(gui.FindPlaced("right edge"), nullptr);
}

// Headless, nothing shows the GUI: its controls still take their places and the pointer (the click
// tests above run so), but the fonts the drawing would need are not built.
TEST_F(GuiContextTest, AHeadlessGuiPlacesItsControlsButBuildsNoFontsForThem) {
  GuiContext& gui = game.engine().gui();
  ASSERT_FALSE(gui.drawn());
  GuiStyle style;
  style.fontSize = 37;
  panel->draw = [&](GuiContext& g, GuiPass) { g.Button(Rect::XYWH(0, 0, 100, 50), "go", style); };
  game.Run(3);
  EXPECT_NE(gui.FindPlaced("go"), nullptr);
  EXPECT_FALSE(gui.HasFont(37));
}

// The atlas's pixels under a glyph.
std::vector<unsigned char> PixelsOf(const ImFontGlyph& g) {
  const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  const auto column = [&](float u) { return std::lround(u * static_cast<float>(atlas.TexWidth)); };
  const auto row = [&](float v) { return std::lround(v * static_cast<float>(atlas.TexHeight)); };
  std::vector<unsigned char> out;
  for (long y = row(g.V0); y < row(g.V1); ++y)
    for (long x = column(g.U0); x < column(g.U1); ++x)
      out.push_back(atlas.TexPixelsAlpha8[y * atlas.TexWidth + x]);
  return out;
}

// A size first asked for later is added below the sizes built before, which stay the same fonts
// with the same pixels under their glyphs.
TEST(GuiFontAtlasTest, ASizeAskedForLaterLeavesTheSizesBuiltBeforeAsTheyWere) {
  GuiContext gui;
  gui.RequestFont(20);
  gui.Prepare();
  ImFont* small = gui.Font(20);
  ASSERT_NE(small, nullptr);
  const std::vector<unsigned char> before = PixelsOf(*small->FindGlyph(U'Ж'));
  const int heightBefore = ImGui::GetIO().Fonts->TexHeight;

  gui.RequestFont(60);
  gui.Prepare();
  EXPECT_EQ(gui.Font(20), small);
  EXPECT_EQ(PixelsOf(*small->FindGlyph(U'Ж')), before);
  const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  EXPECT_GT(atlas.TexHeight, heightBefore);
  const ImFontGlyph& big = *gui.Font(60)->FindGlyph(U'Ж');
  EXPECT_GE(std::lround(big.V0 * static_cast<float>(atlas.TexHeight)), heightBefore);
  const std::vector<unsigned char> drawn = PixelsOf(big);
  EXPECT_GT(drawn.size(), before.size());
  EXPECT_NE(std::count_if(drawn.begin(), drawn.end(), [](unsigned char a) { return a > 0; }), 0);
}

}  // namespace
}  // namespace rv
