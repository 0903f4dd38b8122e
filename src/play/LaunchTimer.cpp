#include "play/LaunchTimer.h"

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gui/GuiContext.h"
#include "platform/physics/Rigidbody.h"
#include "play/LevelTexts.h"
#include "play/RunScreens.h"
#include "play/RunView.h"
#include "vehicle/CarUpgrades.h"

namespace rv {

namespace {
constexpr float kHundredths = 100.0f;
constexpr float kTop = 0.135f;   // of the screen's height
constexpr float kWidth = 0.2f;   // of the layout area's width
constexpr float kHeight = 0.1f;  // of the screen's height
// Beside a countdown: from the camera button's left edge to the pause button's right one, below them.
constexpr float kButtonsRight = 0.04f;  // likewise
constexpr float kUnderButtons = 0.16f;  // of the height
}  // namespace

void LaunchTimer::Start() {
  physicsBody = gameObject().GetComponent<Rigidbody>();
  run = gameObject().GetComponent<RunView>();
  upgrades = gameObject().GetComponent<CarUpgrades>();
  RectSize();
}

void LaunchTimer::RectSize() {
  const int w = engine().device().screenWidth();
  area = LayoutArea::Of(w, engine().device().screenHeight(), look().SafeMargin(w));
}

HudLook LaunchTimer::look() const { return run ? run->state().hudLook : HudLook{}; }

Rect LaunchTimer::ReadoutRect(const LayoutArea& area, bool countdown, float scale) {
  // Under the HUD's read-outs and buttons, which take the same size.
  const float H = static_cast<float>(area.ScreenHeight) * scale, L = static_cast<float>(area.AreaLeft);
  const float W = static_cast<float>(area.ScreenWidth);
  if (countdown)
    return Rect::XYWH(L + W - RunScreens::kCameraButtonLeft * H, kUnderButtons * H,
                      (RunScreens::kCameraButtonLeft - kButtonsRight) * H, kHeight * H);
  return Rect::XYWH(L, kTop * H, W * kWidth, kHeight * H);
}

void LaunchTimer::Update() {
  if (area.Differs(engine().device().screenWidth(), engine().device().screenHeight())) RectSize();
  if (!physicsBody) return;
  const float v = Magnitude(physicsBody->velocity()) * kMsToKmh;
  const float t = time().timeSinceLevelLoad;
  if (v <= kStandingKmh) {
    startTime = 0.0f;
    finishTime = 0.0f;
    timingArmed = true;
  }
  if (v > kStandingKmh && v < kStartKmh && timingArmed) startTime = t;
  if (v > kFinishKmh && v < kFinishKmh + kFinishBandKmh && timingArmed) {
    finishTime = t;
    timingArmed = false;
  }
  if (startTime > 0.0f && finishTime == 0.0f) launchTime = t - startTime;
  if (startTime > 0.0f && finishTime > 0.0f) launchTime = finishTime - startTime;
}

float LaunchTimer::reference() const {
  const int stage = upgrades ? upgrades->activeStage() : -1;
  return stage < 0 ? referenceSeconds : upgrades->Stage[static_cast<size_t>(stage)].ZeroTo100;
}

Color LaunchTimer::TextColor() const {
  if (finishTime == 0.0f) return kWhite;
  const float r = reference();
  if (launchTime > r + kTolerance) return kSlower;
  if (launchTime < r - kTolerance) return kFaster;
  return kWhite;
}

std::string LaunchTimer::Text() const {
  // Without a run there are no texts, so no unit.
  const std::string unit = run ? run->levelTexts().secondsSuffix : std::string();
  const std::string time =
      " " + ShortFloat(static_cast<float>(static_cast<int>(launchTime * kHundredths)) / kHundredths) + unit;
  // The verdict the colour gives, for eyes that cannot tell the red from the green.
  if (!look().colourVision) return time;
  const Color c = TextColor();
  if (c == kFaster) return kFasterMark + time;
  if (c == kSlower) return kSlowerMark + time;
  return time;
}

void LaunchTimer::OnGUI(GuiPass) {
  if (!run) return;
  GuiContext& gui = engine().gui();
  GuiStyle style = gui.defaultLabel();
  const float scale = look().ScaleIn(area.ScreenWidth, area.ScreenHeight);
  style.fontSize = static_cast<int>(static_cast<float>(area.ScreenHeight) * kFontShare * scale);
  style.normal.text = TextColor();
  if (timingArmed)
    resultTimeLeft = kShowSeconds;
  else if (resultTimeLeft > 0.0f)
    resultTimeLeft -= time().fixedDeltaTime;
  const RunState& state = run->state();
  if (startTime > 0.0f && resultTimeLeft > 0.0f && state.runState == RunState::kRunning &&
      state.levelSettings.launchTimerOn) {
    gui.Label(ReadoutRect(area, run->TimeLimit() > 0.0f || HudLook::Crowded(scale), scale), Text(), style);
  }
}

}  // namespace rv
