// The level's screens: where the money read-out goes, the countdown's texts, the game-over
// figures, what they read of a run and ask of it and in which order, and the pause button and settings page
// pressed with the pointer in a real level.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/Button.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "platform/gui/Widget.h"
#include "play/DrivingControls.h"
#include "play/LaunchTimer.h"
#include "play/RunCommands.h"
#include "play/RunController.h"
#include "play/RunView.h"
#include "world/LevelFixture.h"

namespace rv::test {
namespace {

TEST(MoneyRect, WidensWithTheDigitsAndANegativeAmountTakesTheNarrowest) {
  constexpr float C = 640.0f, H = 720.0f;
  struct Case {
    int m;
    float half;  // of H
  };
  for (const Case& c :
       {Case{9, 0.08f}, Case{-40, 0.08f}, Case{10, 0.105f}, Case{99, 0.105f}, Case{100, 0.13f}}) {
    SCOPED_TRACE(c.m);
    const Rect r = RunScreens::MoneyRect(c.m, C, H);
    EXPECT_FLOAT_EQ(r.min.x, C - c.half * H);
    EXPECT_FLOAT_EQ(r.size().x, 2.0f * c.half * H);
    EXPECT_FLOAT_EQ(r.min.y, 0.043f * H);
  }
}

// The XP counts whole kilometres: a road counter of 55 is 6.6 km, which earn 6 per unit of traffic.
TEST(GameOverFigures, AreWrittenInTheShortestFormAndTheXpTruncatesTheDistance) {
  struct Case {
    int distance, traffic;
    const char *passed, *xp;
  };
  for (const Case& c : {Case{50, 3, "6", "0.18"}, Case{51, 0, "6.1", "0"}, Case{55, 3, "6.6", "0.18"}}) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(ShortFloat(RunScreens::PassedDistance(c.distance)), c.passed);
    EXPECT_EQ(ShortFloat(RunScreens::RunXp(c.traffic, c.distance)), c.xp);
  }
}

// A run of the test's figures that writes down every figure the screens read and every request.
class NotedRun : public RunView, public RunCommands {
 public:
  NotedRun() : texts_(LoadLevelTexts(keys::kEnglish)) {}
  RunState run;
  int money = 0;
  bool earning = false;  // what UpdateEarnings answers
  mutable std::vector<std::string> notes;

  const RunState& state() const override { return run; }
  const LevelTexts& levelTexts() const override { return texts_; }
  float TimeLimit() const override { return Note("TimeLimit", 60.0f); }
  float TimeLeft() const override { return Note("TimeLeft", 30.0f); }
  float Speed() const override { return Note("Speed", 10.0f); }
  int moneyEarned() const override { return Note("moneyEarned", money); }
  const std::string& moneyCaption() const override {
    notes.push_back("moneyCaption");
    return caption_;
  }
  int distance() const override { return Note("distance", 51); }
  int TrafficDensity() const override { return Note("TrafficDensity", 3); }
  float ImpactLeft() const override { return impact; }
  float NextPassengers() const override { return nextPassengers; }
  int faresCollected() const override { return fares; }
  bool timeUp() const override { return timeRanOut; }
  std::optional<float> GhostGap() const override { return std::nullopt; }
  float impact = 0.0f;  // what ImpactLeft answers
  float nextPassengers = -1.0f;
  int fares = 0;
  bool timeRanOut = false;
  bool UpdateEarnings() override {
    if (earning) money += 5;
    return Note("UpdateEarnings", earning);
  }
  void Cam() override { Note("Cam", 0); }
  void PauseRun() override { Note("PauseRun", 0); }
  void ResumeRun() override { Note("ResumeRun", 0); }
  void ExitToGarage() override { Note("ExitToGarage", 0); }
  void RestartLevel() override { Note("RestartLevel", 0); }
  void ChangeSettings(const LevelSettings&) override { Note("ChangeSettings", 0); }
  void CalibrateTilt() override { Note("CalibrateTilt", 0); }

 private:
  template <typename T>
  T Note(const char* what, T value) const {
    notes.push_back(what);
    return value;
  }
  LevelTexts texts_;
  std::string caption_ = "+$5";
};

// A component that draws the screens of a NotedRun in its GUI passes.
class NotedScreens : public Component {
 public:
  NotedRun run;
  RunScreens screens{run, run};
  void Start() override {
    screens.RectSize(engine().gui(), engine().device().screenWidth(), engine().device().screenHeight());
  }
  void OnGUI(GuiPass pass) override {
    if (pass == GuiPass::Repaint) screens.Draw(engine().gui());
  }
};

class ScreensOfARun : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Load([this](Scene& s) { drawn = s.CreateObject("screens")->AddComponent<NotedScreens>(); });
    game.Run(1);
  }
  // The notes of one frame's Repaint pass.
  std::vector<std::string> OnePass() {
    drawn->run.notes.clear();
    game.Run(1);
    return drawn->run.notes;
  }
  test::HeadlessGame game;
  NotedScreens* drawn = nullptr;
};

TEST_F(ScreensOfARun, TheHudCreditsThePassBeforeItShowsTheCaptionAndTheMoney) {
  drawn->run.earning = true;
  const std::vector<std::string> hud = {"Speed",       "UpdateEarnings", "moneyCaption",
                                        "moneyEarned", "TimeLimit",      "TimeLeft"};
  EXPECT_EQ(OnePass(), hud);
  EXPECT_NE(game.engine().gui().FindPlaced(" $ 5"), nullptr) << "the money credited in the pass";
  drawn->run.earning = false;
  const std::vector<std::string> quiet = {"Speed", "UpdateEarnings", "moneyEarned", "TimeLimit", "TimeLeft"};
  EXPECT_EQ(OnePass(), quiet);
}

// While a crash is felt the window flashes white and the game-over screen waits, so the crash is
// seen before the page covers it.
TEST_F(ScreensOfARun, TheGameOverScreenWaitsForTheCrashToBeFelt) {
  drawn->run.run.runState = RunState::kGameOver;
  GuiContext& gui = game.engine().gui();
  drawn->run.impact = 0.5f;
  OnePass();
  EXPECT_EQ(gui.FindPlaced(drawn->run.levelTexts().Anew), nullptr);
  drawn->run.impact = 0.0f;
  OnePass();
  EXPECT_NE(gui.FindPlaced(drawn->run.levelTexts().Anew), nullptr);
}

// A bonus run whose time ran out says "time is up" over the fares its passengers paid.
TEST_F(ScreensOfARun, TheEndOfABonusRunByItsTimeSaysSoWithTheFares) {
  drawn->run.run.runState = RunState::kGameOver;
  drawn->run.money = 80;
  drawn->run.fares = 120;
  drawn->run.timeRanOut = true;
  OnePass();
  GuiContext& gui = game.engine().gui();
  EXPECT_NE(gui.FindPlaced("time is up"), nullptr);
  EXPECT_NE(gui.FindPlaced("fares collected: $120"), nullptr);
  EXPECT_EQ(gui.FindPlaced("GAME OVER"), nullptr);
  drawn->run.timeRanOut = false;
  OnePass();
  EXPECT_NE(gui.FindPlaced("GAME OVER"), nullptr);
  EXPECT_NE(gui.FindPlaced("earned: $80"), nullptr);
}

// Under the countdown, the distance to the next passengers, whole metres; nothing without any.
TEST_F(ScreensOfARun, TheCountdownHasTheNextPassengersUnderIt) {
  GuiContext& gui = game.engine().gui();
  drawn->run.nextPassengers = 85.7f;
  OnePass();
  EXPECT_NE(gui.FindPlaced("passengers in 85 m"), nullptr);
  drawn->run.nextPassengers = -1.0f;
  OnePass();
  EXPECT_EQ(gui.FindPlaced("passengers in 85 m"), nullptr);
}

TEST_F(ScreensOfARun, TheGameOverScreenReadsItsFiguresAndAsksForWhatIsPressed) {
  drawn->run.run.runState = RunState::kGameOver;
  drawn->run.money = 12;
  OnePass();
  GuiContext& gui = game.engine().gui();
  EXPECT_NE(gui.FindPlaced("earned: $12"), nullptr);
  EXPECT_NE(gui.FindPlaced("distance: 6.1 km"), nullptr);
  EXPECT_NE(gui.FindPlaced("XP: 0.18"), nullptr);
  const PlacedControl* again = gui.FindPlaced(drawn->run.levelTexts().Anew);
  ASSERT_NE(again, nullptr);
  const Vec2 at = again->rect.center();
  Input& in = game.engine().input();
  in.SetPointer(at, true);
  drawn->run.notes.clear();
  game.Run(1);
  in.SetPointer(at, false);
  game.Run(1);
  const std::vector<std::string>& pressed = drawn->run.notes;
  EXPECT_EQ(std::count(pressed.begin(), pressed.end(), "RestartLevel"), 1);
  EXPECT_EQ(std::count(pressed.begin(), pressed.end(), "ExitToGarage"), 0);
}

class ScreensTest : public LevelTest {
 protected:
  void SetUp() override { keys::Write(game.engine().store(), keys::kLanguage, 2); }
  RunController& Start(bool bonus = false) {
    LoadLevel({.bonus = bonus});
    run = car->GetComponent<RunController>();
    game.Run(1);
    return *run;
  }
  // A tap on the control drawn with `text` in the last frame, and one frame more: a page the tap
  // changed to is drawn from the next pass on.
  void Tap(const std::string& text, GuiControl kind = GuiControl::Button) {
    const PlacedControl* c = nullptr;
    for (const PlacedControl& p : gui().placed())
      if (p.kind == kind && p.text == text) c = &p;
    ASSERT_NE(c, nullptr) << text;
    const Vec2 at = c->rect.center();
    game.engine().input().SetPointer(at, true);
    game.Run(1);
    game.engine().input().SetPointer(at, false);
    game.Run(2);
  }
  GuiContext& gui() { return game.engine().gui(); }
  RunController* run = nullptr;
};

TEST_F(ScreensTest, TheCountdownShowsMinutesAndSecondsAndNothingWhilePaused) {
  Start(true);
  struct Case {
    float remaining;
    const char* text;
  };
  for (const Case& c : {Case{119.5f, "remaining: 1 min 59 sec"}, Case{60.5f, "remaining: 1 min 0 sec"},
                        Case{60.0f, "remaining: 60 sec"}, Case{59.5f, "remaining: 59 sec"}, Case{0.0f, ""}})
    EXPECT_EQ(run->screens.CountdownText(c.remaining), c.text) << c.remaining;
  run->runState = RunState::kPaused;
  EXPECT_EQ(run->screens.CountdownText(30.0f), "");
}

TEST_F(ScreensTest, ThePauseButtonOpensThePausePageInTheSamePassAndContinueClosesIt) {
  Start();
  // The pause button is the rightmost of the two drawn buttons at the top.
  const PlacedControl* pause = nullptr;
  for (const PlacedControl& p : gui().placed())
    if (p.kind == GuiControl::Button && (!pause || p.rect.min.x > pause->rect.min.x)) pause = &p;
  ASSERT_NE(pause, nullptr);
  const Vec2 at = pause->rect.center();
  game.engine().input().SetPointer(at, true);
  game.Run(1);
  game.engine().input().SetPointer(at, false);
  game.Run(1);
  EXPECT_EQ(run->runState, RunState::kPaused);
  EXPECT_NE(gui().FindPlaced("continue"), nullptr) << "drawn in the pass that paused";
  Tap("continue");
  EXPECT_EQ(run->runState, RunState::kRunning);
  EXPECT_EQ(gui().FindPlaced("continue"), nullptr);
}

TEST_F(ScreensTest, TheSettingsPageWritesWhatItShowsAtOnceAndTheSliderEndsAreItsRange) {
  Start();
  run->PauseRun();
  game.Run(1);
  Tap("settings");
  EXPECT_TRUE(run->screens.settingsOpen);
  Tap("active camera", GuiControl::Toggle);
  EXPECT_TRUE(run->levelSettings.cameraSwayOn);
  EXPECT_EQ(run->levelSettings.cameraSway, 1) << "taken over in the same pass";
  Tap("tilt", GuiControl::Toolbar);
  EXPECT_EQ(run->levelSettings.tiltSteering, 1);
  for (bool right : {true, false}) {
    std::optional<Rect> slider;  // a copy: each frame places the controls anew
    for (const PlacedControl& p : gui().placed())
      if (p.kind == GuiControl::Slider && !slider) slider = p.rect;  // the first: the tilt row's is below
    ASSERT_TRUE(slider);
    Input& in = game.engine().input();
    in.SetPointer(slider->center(), true);
    game.Run(1);
    in.SetPointer(Vec2(right ? slider->max.x + 50.0f : slider->min.x - 50.0f, slider->center().y), true);
    game.Run(1);
    in.SetPointer(in.pointerPosition(), false);
    game.Run(1);
    EXPECT_EQ(run->levelSettings.steerSensitivity, right ? 0.2f : 1.8f);
  }
  Tap("ok");
  EXPECT_FALSE(run->screens.settingsOpen);
  EXPECT_NE(gui().FindPlaced("garage"), nullptr) << "back on the pause page";
}

// A window squeezed by hand or by the window manager can be smaller than any the game opens.
TEST_F(ScreensTest, TheSettingsPageWithEveryToggleOnIsDrawnAtAnyScreenSize) {
  Start();
  run->PauseRun();
  game.Run(1);
  Tap("settings");
  // The timer's toggle is on from the start.
  for (const char* toggle : {"turn signals", "handbrake", "active camera"}) Tap(toggle, GuiControl::Toggle);
  ASSERT_TRUE(run->levelSettings.cameraSwayOn && run->levelSettings.launchTimerOn);
  const std::pair<int, int> sizes[] = {{1, 40}, {2, 40}, {3, 40}, {1, 1}, {40, 1}, {3, 160}, {1280, 720}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    game.engine().device().SetScreenSize(w, h);
    game.Run(2);
    EXPECT_TRUE(run->screens.settingsOpen);
  }
}

// On each window size players have, in the bonus level: the countdown stands off the screen's
// edge, the fare's caption under the widest money, the 0-100 read-out clear of the countdown, the
// caption, the camera and pause buttons and the turn signals; the pause title above its first button.
TEST_F(ScreensTest, TheBonusLevelsReadOutsKeepApartOnEveryWindow) {
  for (const auto& [w, h] :
       {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{960, 540}, std::pair{900, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    game.engine().device().SetScreenSize(w, h);
    Start(true);
    game.Run(2);
    const LayoutArea& area = run->screens.area;
    const float H = static_cast<float>(h), C = static_cast<float>(area.AreaLeft) + 0.5f * area.ScreenWidth;
    const Rect countdown = RunScreens::CountdownRect(area);
    const Rect caption = RunScreens::CaptionRect(C, H);
    const Rect readout = LaunchTimer::ReadoutRect(area, true, 1.0f);
    EXPECT_GE(countdown.min.x - static_cast<float>(area.AreaLeft), 0.02f * H);
    EXPECT_FALSE(caption.Overlaps(RunScreens::MoneyRect(100000, C, H)));
    std::vector<Rect> apart = {countdown, caption};
    for (const PlacedControl& p : gui().placed())
      if (p.kind == GuiControl::Button) apart.push_back(p.rect);  // the camera and pause buttons
    for (const char* signal : {"ArrowL", "Avar", "ArrowR"})
      apart.push_back(game.scene().Find(signal)->GetComponent<Widget>()->rect());
    EXPECT_EQ(apart.size(), 7u);
    for (const Rect& r : apart) EXPECT_FALSE(readout.Overlaps(r)) << r.min.x << "," << r.min.y;
    EXPECT_FALSE(countdown.Overlaps(caption));
    run->PauseRun();
    game.Run(2);
    const PlacedControl* title = gui().FindPlaced("PAUSE");
    const PlacedControl* first = gui().FindPlaced("continue");
    ASSERT_TRUE(title && first);
    EXPECT_LE(title->rect.max.y, first->rect.min.y);
  }
}

TEST_F(ScreensTest, TheGameOverScreenKeepsTheFiguresOfTheCrash) {
  Start();
  run->PlusMoney = 12.7f;
  run->runDistance = 51;
  run->runState = RunState::kGameOver;
  game.Run(3);
  EXPECT_NE(gui().FindPlaced("earned: $12"), nullptr);
  EXPECT_NE(gui().FindPlaced("distance: 6.1 km"), nullptr);
  EXPECT_NE(gui().FindPlaced("back"), nullptr);
  EXPECT_EQ(run->runDistance, 51);
}

// At the smallest and largest HUD sizes, on a small phone and a wide one, with every control the
// HUD can show (arrows or tilt, manual lever, signals, handbrake) and with the widest safe margin:
// each read-out, button, signal, lamp and control is on the screen, clear of the margin, and clear
// of every other.
TEST_F(ScreensTest, AtEveryHudSizeNothingOverlapsOrLeavesTheScreen) {
  for (const auto& [w, h] : {std::pair{960, 540}, std::pair{2400, 1080}})
    for (int scale : {keys::kHudScales.first, 100, 125, keys::kHudScales.last})
      for (int tilt : {0, 1})
        for (int margin : {0, keys::kSafeAreas.last}) {
          SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(scale) +
                       "%, tilt " + std::to_string(tilt) + ", margin " + std::to_string(margin) + "%");
          Store& store = game.engine().store();
          keys::Write(store, keys::kHudScale, scale);
          keys::Write(store, keys::kSafeArea, margin);
          keys::Write(store, keys::kTiltSteering, tilt);
          keys::Write(store, keys::kGearbox, 2);
          keys::Write(store, keys::kTurnSignals, 1);
          keys::Write(store, keys::kHandbrakeButton, 1);
          game.engine().device().SetScreenSize(w, h);
          Start();
          game.Run(2);
          const HudLook& look = run->hudLook;
          const float edge = static_cast<float>(look.SafeMargin(w));
          const LayoutArea& area = run->screens.area;
          const float scale = look.ScaleIn(area.ScreenWidth, area.ScreenHeight);
          std::vector<std::pair<std::string, Rect>> shown;
          for (const PlacedControl& p : gui().placed()) shown.emplace_back(p.text, p.rect);
          shown.emplace_back("0-100",
                             LaunchTimer::ReadoutRect(run->screens.area, HudLook::Crowded(scale), scale));
          const DrivingControls& ui = *game.scene().FindObjectOfType<DrivingControls>();
          const std::pair<const char*, const Widget*> controls[] = {
              {"Left", ui.Left},
              {"Right", ui.Right},
              {"HandBrake", ui.HandBrake},
              {"Brake", ui.Brake},
              {"Accel", ui.Accel},
              {"ArrowL", ui.TurnSignalButtons.ArrowL},
              {"Avar", ui.TurnSignalButtons.HazardButton},
              {"ArrowR", ui.TurnSignalButtons.ArrowR},
              {"ESP", ui.Stability.ESP},
              {"ABS", ui.Stability.ABS},
              {"lever", ui.GearStick.LeverSlider},
              {"gear", ui.GearStick.Gear}};
          for (const auto& [name, widget] : controls)
            if (widget->shown()) shown.emplace_back(name, widget->rect());
          EXPECT_EQ(shown.size(), (tilt ? 10u : 12u) + 5u) << "speed, money, camera and pause, 0-100";
          for (size_t i = 0; i < shown.size(); ++i) {
            const auto& [name, r] = shown[i];
            EXPECT_TRUE(r.min.x >= edge && r.max.x <= static_cast<float>(w) - edge && r.min.y >= 0.0f &&
                        r.max.y <= static_cast<float>(h))
                << name << " leaves the screen: " << r.min.x << "," << r.min.y << " " << r.max.x << ","
                << r.max.y;
            for (size_t j = i + 1; j < shown.size(); ++j)
              EXPECT_FALSE(r.Overlaps(shown[j].second)) << name << " overlaps " << shown[j].first;
          }
        }
}

}  // namespace
}  // namespace rv::test
