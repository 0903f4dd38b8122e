// The retained widget tree: placement by anchors and pivot, top-down hit testing, and fingers on
// buttons, sliders and scroll views, driven through the engine's input as the window feeds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

constexpr int kScreenW = 1000;
constexpr int kScreenH = 500;

class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest() {
    game.engine().device().SetScreenSize(kScreenW, kScreenH);
    game.Load([this](Scene& s) { canvas = s.CreateObject("canvas")->AddComponent<Canvas>(); });
  }
  template <class W>
  W* Add(const std::string& name, Widget* parent = nullptr) {
    GameObject* parentObject = &(parent ? parent : canvas)->gameObject();
    return game.scene().CreateObject(name, parentObject)->AddComponent<W>();
  }
  // A button `size` px square with its centre at `centre` (screen px, y down).
  Button* AddButton(const std::string& name, const Vec2& centre, float size = 100.0f) {
    Button* b = Add<Button>(name);
    b->anchorMin = b->anchorMax = Vec2(0.0f, 1.0f);  // top left
    b->anchoredPosition = Vec2(centre.x, -centre.y);
    b->sizeDelta = Vec2(size);
    b->onPress = [this, name] { events.push_back(name + " press"); };
    b->onRelease = [this, name] { events.push_back(name + " release"); };
    b->onClick = [this, name] { events.push_back(name + " click"); };
    return b;
  }
  void Fingers(std::vector<Touch> touches) {
    game.engine().input().SetTouches(std::move(touches));
    game.Run(1);
  }
  // One frame in which `feed` gives the input what the window polled in it.
  void Frame(const std::function<void(Input&)>& feed) {
    game.engine().SetFrameScript([feed](Engine& e) { feed(e.input()); });
    game.Run(1);
    game.engine().SetFrameScript(nullptr);
  }
  static Touch Finger(int id, Vec2 at, Touch::Phase phase = Touch::Phase::Moved) {
    return Touch{id, at, phase};
  }

  std::vector<std::string> events;  // before the game, which may still report as it goes
  test::HeadlessGame game;
  Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // screen px, y down
  };
  const Case cases[] = {
      // Centred point anchor: the pivot sits at the parent's centre.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{450, 225}, {550, 275}}},
      // Bottom-left pivot moved up and right: y is up in layouts.
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 430}, {110, 480}}},
      // Stretched across, 20 px narrower than the parent, full height from the vertical anchors.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0}, {{10, 0}, {990, 500}}},
      // Right edge anchor, pivot at the right: a width grows leftwards.
      {{1, 0}, {1, 1}, {1, 0.5f}, {-5, 0}, {200, 0}, {{795, 0}, {995, 500}}},
  };
  for (const Case& c : cases) {
    Image* w = Add<Image>("w");
    w->anchorMin = c.anchorMin;
    w->anchorMax = c.anchorMax;
    w->pivot = c.pivot;
    w->anchoredPosition = c.position;
    w->sizeDelta = c.sizeDelta;
    canvas->LayoutToScreen();
    EXPECT_EQ(w->rect().min, c.expected.min);
    EXPECT_EQ(w->rect().max, c.expected.max);
    w->SetShown(false);
  }
}

TEST_F(WidgetTest, ChildrenLayOutInsideTheirParent) {
  Image* panel = Add<Image>("panel");
  panel->anchorMin = panel->anchorMax = Vec2(0.0f);
  panel->pivot = Vec2(0.0f);
  panel->sizeDelta = Vec2(200, 100);  // bottom left, 400..500 px down the screen
  Image* child = Add<Image>("child", panel);
  child->anchorMin = Vec2(0.5f, 0.0f);
  child->anchorMax = Vec2(1.0f, 1.0f);
  child->sizeDelta = Vec2(0.0f);
  canvas->LayoutToScreen();
  EXPECT_EQ(child->rect().min, Vec2(100, 400));
  EXPECT_EQ(child->rect().max, Vec2(200, 500));
}

TEST_F(WidgetTest, HitTestingFindsTheTopmostShownWidget) {
  Button* below = AddButton("below", {100, 100});
  Button* above = AddButton("above", {150, 100});
  Text* label = Add<Text>("label", above);  // texts let pointers through to the button
  label->Stretch();
  canvas->LayoutToScreen();
  EXPECT_EQ(canvas->HitTest({160, 100}), above) << "the later sibling is drawn on top";
  EXPECT_EQ(canvas->HitTest({60, 100}), below);
  EXPECT_EQ(canvas->HitTest({500, 400}), nullptr);
  EXPECT_EQ(canvas->HitTest({-50, 5000}), nullptr) << "outside the window";
  above->SetShown(false);
  EXPECT_EQ(canvas->HitTest({140, 100}), below) << "a hidden widget takes no pointers";
}

TEST_F(WidgetTest, AHeldButtonReleasesOnceWhenItsFingerLiftsOrSlidesOff) {
  AddButton("accel", {100, 100});
  Fingers({Finger(1, {100, 100}, Touch::Phase::Began)});
  Fingers({Finger(1, {120, 110})});
  Fingers({Finger(1, {120, 110}, Touch::Phase::Stationary)});
  EXPECT_EQ(events, (std::vector<std::string>{"accel press"})) << "held while the finger stays on it";
  Fingers({Finger(1, {300, 100})});  // slides off
  Fingers({Finger(1, {100, 100})});  // back on: not pressed again without a new touch
  Fingers({Finger(1, {100, 100}, Touch::Phase::Ended)});
  Fingers({});
  EXPECT_EQ(events, (std::vector<std::string>{"accel press", "accel release"}));

  events.clear();
  Fingers({Finger(2, {100, 100}, Touch::Phase::Began)});
  Fingers({Finger(2, {100, 100}, Touch::Phase::Ended)});
  EXPECT_EQ(events, (std::vector<std::string>{"accel press", "accel release", "accel click"}));

  events.clear();
  Fingers({Finger(3, {100, 100}, Touch::Phase::Began)});
  Fingers({});  // the finger vanished without an end (focus lost): it still lets go
  EXPECT_EQ(events, (std::vector<std::string>{"accel press", "accel release", "accel click"}));
}

TEST_F(WidgetTest, TwoThumbsHoldTwoButtonsAndAStrayFingerDoesNothing) {
  AddButton("accel", {900, 400});
  AddButton("left", {100, 400});
  Fingers({Finger(1, {900, 400}, Touch::Phase::Began)});
  Fingers({Finger(1, {900, 400}), Finger(2, {100, 400}, Touch::Phase::Began)});
  Fingers({Finger(1, {900, 400}), Finger(2, {100, 400}, Touch::Phase::Ended)});
  Fingers({Finger(1, {900, 400}), Finger(3, {500, 100}, Touch::Phase::Began)});  // on nothing
  Fingers({Finger(1, {900, 400}), Finger(3, {100, 400})});  // ... and slides onto a button
  EXPECT_EQ(events, (std::vector<std::string>{"accel press", "left press", "left release", "left click"}));
}

TEST_F(WidgetTest, AButtonThatStopsTakingPressesStillLetsGo) {
  Button* brake = AddButton("brake", {100, 100});
  Fingers({Finger(1, {100, 100}, Touch::Phase::Began)});
  brake->interactable = false;  // e.g. the game was paused under the finger
  Fingers({Finger(1, {100, 100}, Touch::Phase::Ended)});
  Fingers({Finger(2, {100, 100}, Touch::Phase::Began)});
  EXPECT_EQ(events, (std::vector<std::string>{"brake press", "brake release"})) << "no click, no new press";

  brake->interactable = true;
  Fingers({Finger(3, {100, 100}, Touch::Phase::Began)});
  brake->SetShown(false);
  EXPECT_EQ(events.back(), "brake release") << "a button hidden under a finger lets go";
}

TEST_F(WidgetTest, TheMouseIsOneMoreFinger) {
  AddButton("accel", {100, 100});
  Input& in = game.engine().input();
  in.SetPointer({100, 100}, true);
  game.Run(1);
  in.SetPointer({100, 100}, false);
  game.Run(1);
  EXPECT_EQ(events, (std::vector<std::string>{"accel press", "accel release", "accel click"}));

  // A finger that the system also reports as the mouse presses once.
  events.clear();
  in.SetPointer({100, 100}, true);
  Fingers({Finger(1, {100, 100}, Touch::Phase::Began)});
  in.SetPointer({100, 100}, false);
  Fingers({Finger(1, {100, 100}, Touch::Phase::Ended)});
  Fingers({});
  EXPECT_EQ(events, (std::vector<std::string>{"accel press", "accel release", "accel click"}));
}

// A touchpad's tap or a fast finger: press and lift reach the game within one frame.
TEST_F(WidgetTest, APressAndALiftWithinOneFrameAreOneClickEachTimeOverTheButton) {
  AddButton("ok", {100, 100});
  const Vec2 on{100, 100}, off{400, 100};
  const Touch::Phase ended = Touch::Phase::Ended;
  struct Case {
    const char* what;
    std::function<void(Input&)> feed;
    int clicks;
  };
  const Case cases[] = {
      {"the mouse", [&](Input& in) { in.SetPointer(on, true), in.SetPointer(on, false); }, 1},
      {"the mouse twice",
       [&](Input& in) {
         for (int i = 0; i < 2; ++i) in.SetPointer(on, true), in.SetPointer(on, false);
       },
       2},
      {"the mouse lifted off the button",
       [&](Input& in) { in.SetPointer(on, true), in.SetPointer(off, false); }, 0},
      {"a finger, which the window reports as ended",
       [&](Input& in) { in.SetTouches({Finger(7, on, ended)}); }, 1},
      {"a finger the system also made a mouse of",
       [&](Input& in) {
         in.SetPointer(on, true), in.SetPointer(on, false);
         in.SetTouches({Finger(7, on, ended)});
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    Frame(c.feed);
    Fingers({});
    EXPECT_EQ(std::count(events.begin(), events.end(), "ok click"), c.clicks);
    EXPECT_EQ(std::count(events.begin(), events.end(), "ok press"),
              std::count(events.begin(), events.end(), "ok release"))
        << "nothing stays held";
  }
}

TEST_F(WidgetTest, ASliderFollowsTheFingerWithinItsRange) {
  Slider* lever = Add<Slider>("lever");
  lever->direction = SlideDirection::BottomToTop;
  lever->minValue = -1.0f;
  lever->maxValue = 1.0f;
  lever->sizeDelta = Vec2(40, 200);  // centred: 150..350 px down
  Image* thumb = Add<Image>("thumb", lever);
  thumb->sizeDelta = Vec2(0, 20);
  lever->handleRect = thumb;
  std::vector<float> reported;
  lever->onValueChanged = [&](float v) { reported.push_back(v); };

  Fingers({Finger(1, {500, 250}, Touch::Phase::Began)});
  EXPECT_FLOAT_EQ(lever->value(), 0.0f);
  Fingers({Finger(1, {500, 200})});
  EXPECT_FLOAT_EQ(lever->value(), 0.5f) << "up is larger";
  EXPECT_FLOAT_EQ(thumb->rect().center().y, 200.0f) << "the thumb sits at the value";
  EXPECT_FLOAT_EQ(thumb->rect().size().y, 20.0f);
  Fingers({Finger(1, {500, -400})});
  EXPECT_FLOAT_EQ(lever->value(), 1.0f) << "clamped at the end of the range";
  lever->SetValue(-7.0f);
  EXPECT_FLOAT_EQ(lever->value(), -1.0f);
  EXPECT_EQ(reported, (std::vector<float>{0.5f, 1.0f, -1.0f}));
}

TEST_F(WidgetTest, AScrollViewMovesItsContentWithTheFingerAndItsScrollbar) {
  ScrollView* view = Add<ScrollView>("view");
  view->sizeDelta = Vec2(200, 200);  // 400..600 x, 150..350 y
  Image* content = Add<Image>("content", view);
  content->sizeDelta = Vec2(200, 600);
  view->content = content;
  Scrollbar* bar = Add<Scrollbar>("bar");
  bar->anchoredPosition = Vec2(300, 0);  // beside the view
  view->verticalScrollbar = bar;
  game.Run(1);
  EXPECT_EQ(view->normalizedPosition().y, 1.0f) << "starts at the top";
  EXPECT_EQ(content->rect().min.y, 150.0f);

  Fingers({Finger(1, {500, 300}, Touch::Phase::Began)});
  Fingers({Finger(1, {500, 200})});  // drag up by 100 px
  EXPECT_EQ(view->scroll().y, 100.0f);
  EXPECT_EQ(content->rect().min.y, 50.0f);
  Fingers({Finger(1, {500, -900})});
  EXPECT_EQ(view->scroll().y, 400.0f) << "no further than the content's end";
  Fingers({});
  EXPECT_FLOAT_EQ(bar->value(), 0.0f) << "the scrollbar follows to the bottom";
  EXPECT_FLOAT_EQ(bar->size, 1.0f / 3.0f);

  bar->SetValue(0.5f);
  game.Run(1);
  EXPECT_EQ(view->scroll().y, 200.0f) << "and the view follows the scrollbar";
}

}  // namespace
}  // namespace rv
