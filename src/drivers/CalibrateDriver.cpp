#include "drivers/CalibrateDriver.h"

#include <cmath>

#include "persistence/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/store/Store.h"
#include "play/RunController.h"

namespace rv::drivers {

namespace {
nlohmann::json Json(const Vec3& v) { return {v.x, v.y, v.z}; }
}  // namespace

CalibrateDriver::CalibrateDriver()
    : held_(0.0f, -std::cos(kReclined * kDegToRad), -std::sin(kReclined * kDegToRad)) {
  AddStep(DriveFor(kDriveSeconds));
  AddStep(PressBack());
  AddStep(Tap(Text(&LevelTexts::Setting)));
  AddStep(Tap([this] { return run() ? run()->texts.controlTypes[1] : std::string(); }, GuiControl::Toolbar));
  AddStep(Tap(Text(&LevelTexts::calibrate)));
  AddStep({"see the pose taken", [this](Engine&) {
             seen_["pose_held"] = Json(held_);
             seen_["pose_taken"] = Json(run()->levelSettings.tiltPose);
             return Check(run()->levelSettings.tiltPose, "the settings page");
           }});
  AddStep(Hold());
  AddStep(Tap(Text(&LevelTexts::ok)));
  AddStep(Tap(Text(&LevelTexts::Garage)));
  AddStep(ArriveInGarage());
  AddStep({"see the pose kept", [this](Engine& e) {
             const Store& s = e.store();
             const Vec3 kept(keys::Read(s, keys::kTiltPoseX), keys::Read(s, keys::kTiltPoseY),
                             keys::Read(s, keys::kTiltPoseZ));
             seen_["pose_stored"] = Json(kept);
             return Check(kept, "the store");
           }});
}

void CalibrateDriver::Frame(Engine& engine) {
  engine.input().SetAcceleration(held_);
  RunDriver::Frame(engine);
}

bool CalibrateDriver::Check(const Vec3& pose, const char* where) {
  if (Magnitude(pose - held_) <= kPoseTolerance) return true;
  Fail(std::string(where) + " holds another pose than the phone was held in");
  return false;
}

}  // namespace rv::drivers
