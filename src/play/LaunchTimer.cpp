#include "play/LaunchTimer.h"

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gui/GuiContext.h"
#include "platform/physics/Rigidbody.h"
#include "play/LevelTexts.h"
#include "play/RunView.h"
#include "vehicle/CarUpgrades.h"

namespace rv {

namespace {
constexpr float kHundredths = 100.0f;
constexpr float kTop = 0.135f;   // of the screen's height
constexpr float kWidth = 0.2f;   // of the layout area's width
constexpr float kHeight = 0.1f;  // of the screen's height
}  // namespace

void LaunchTimer::Start() {
  physicsBody = gameObject().GetComponent<Rigidbody>();
  run = gameObject().GetComponent<RunView>();
  upgrades = gameObject().GetComponent<CarUpgrades>();
  RectSize();
}

void LaunchTimer::RectSize() {
  area = LayoutArea::Of(engine().device().screenWidth(), engine().device().screenHeight());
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
  return " " + ShortFloat(static_cast<float>(static_cast<int>(launchTime * kHundredths)) / kHundredths) +
         unit;
}

void LaunchTimer::OnGUI(GuiPass) {
  if (!run) return;
  GuiContext& gui = engine().gui();
  GuiStyle style = gui.defaultLabel();
  style.fontSize = static_cast<int>(static_cast<float>(area.ScreenHeight) * kFontShare);
  style.normal.text = TextColor();
  if (timingArmed)
    resultTimeLeft = kShowSeconds;
  else if (resultTimeLeft > 0.0f)
    resultTimeLeft -= time().fixedDeltaTime;
  const RunState& state = run->state();
  if (startTime > 0.0f && resultTimeLeft > 0.0f && state.runState == RunState::kRunning &&
      state.levelSettings.launchTimerOn) {
    const float H = static_cast<float>(area.ScreenHeight);
    // A level's countdown stands where the read-out would: the read-out goes below it.
    const float top = run->TimeLimit() > 0.0f ? kTop + kHeight : kTop;
    gui.Label(Rect::XYWH(static_cast<float>(area.AreaLeft), H * top,
                         static_cast<float>(area.ScreenWidth) * kWidth, H * kHeight),
              Text(), style);
  }
}

}  // namespace rv
