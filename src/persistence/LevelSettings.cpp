#include "persistence/LevelSettings.h"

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
}  // namespace

void LevelSettings::Load(const Store& store) {
  tiltSteering = ReadChoice(store, keys::kTiltSteering);
  // 0 would stop the steering and divide by 0.
  steerSensitivity = keys::ReadFactor(store, keys::kSteerSensitivity, {kMostSensitive, kLeastSensitive});
  turnSignals = keys::Read(store, keys::kTurnSignals);
  handbrakeButton = keys::Read(store, keys::kHandbrakeButton);
  roadTurns = ReadChoice(store, keys::kTurns);
  cameraSway = keys::Read(store, keys::kCameraSway);
  launchTimer = keys::Read(store, keys::kAccelTimer);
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
