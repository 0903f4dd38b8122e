#include "persistence/LevelSettings.h"

#include <cmath>
#include <string>

#include "persistence/Keys.h"
#include "platform/core/Log.h"

namespace rv {

namespace {
constexpr int kOn = 1;
constexpr int kOff = 0;

// A choice of two (0 or 1) that is neither gets the key's default, with a line saying so.
int ReadChoice(const Store& store, const keys::IntKey& key) {
  const int v = keys::Read(store, key);
  if (v == 0 || v == 1) return v;
  log::Warning(std::string("the saved \"") + key.name + "\" " + std::to_string(v) +
               " is not a choice; it is back to " + std::to_string(key.defaultValue));
  return key.defaultValue;
}

constexpr float kUnitTolerance = 1.0e-3f;  // of the stored pose's length: more is not a pose we wrote

// A damaged pose would steer the car on its own, or not at all: it is back to upright, with a line.
Vec3 ReadTiltPose(const Store& store) {
  const Vec3 pose(keys::Read(store, keys::kTiltPoseX), keys::Read(store, keys::kTiltPoseY),
                  keys::Read(store, keys::kTiltPoseZ));
  if (LevelSettings::IsNeutralPose(pose)) return pose;
  log::Warning("the saved tilt pose (" + std::to_string(pose.x) + ", " + std::to_string(pose.y) + ", " +
               std::to_string(pose.z) + ") is not a pose the phone can steer from; it is back to upright");
  return LevelSettings::kUprightPose;
}
}  // namespace

bool LevelSettings::IsNeutralPose(const Vec3& pose) {
  return IsFinite(pose) && std::fabs(Magnitude(pose) - 1.0f) <= kUnitTolerance &&
         std::fabs(pose.x) <= std::sin(kMostRolledPose * kDegToRad);
}

void LevelSettings::Load(const Store& store) {
  tiltSteering = ReadChoice(store, keys::kTiltSteering);
  // 0 would stop the steering and divide by 0.
  steerSensitivity = keys::ReadFactor(store, keys::kSteerSensitivity, {kMostSensitive, kLeastSensitive});
  turnSignals = keys::Read(store, keys::kTurnSignals);
  handbrakeButton = keys::Read(store, keys::kHandbrakeButton);
  roadTurns = ReadChoice(store, keys::kTurns);
  cameraSway = keys::Read(store, keys::kCameraSway);
  launchTimer = keys::Read(store, keys::kAccelTimer);
  tiltPose = ReadTiltPose(store);
  tiltDeadZone = keys::ReadChoice(store, keys::kTiltDeadZone, keys::kTiltDeadZones);
}

void LevelSettings::SetUpToggles() {
  turnSignalsOn = turnSignals == kOn;
  handbrakeButtonOn = handbrakeButton == kOn;
  cameraSwayOn = cameraSway == kOn;
  launchTimerOn = launchTimer == kOn;
}

void LevelSettings::TakeToggles() {
  turnSignals = turnSignalsOn ? kOn : kOff;
  handbrakeButton = handbrakeButtonOn ? kOn : kOff;
  cameraSway = cameraSwayOn ? kOn : kOff;
  launchTimer = launchTimerOn ? kOn : kOff;
}

}  // namespace rv
