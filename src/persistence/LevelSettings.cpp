#include "persistence/LevelSettings.h"

#include <string>

#include "persistence/Keys.h"
#include "platform/core/Log.h"

namespace rv {

namespace {
constexpr int kOn = 1;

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
  ACCELEROMETR = ReadChoice(store, keys::kTiltSteering);
  // 0 would stop the steering and divide by 0.
  Chuvtvitelnost = keys::ReadFactor(store, keys::kSteerSensitivity, kMostSensitive, kLeastSensitive);
  povorotniki = keys::Read(store, keys::kTurnSignals);
  Ruchka = keys::Read(store, keys::kHandbrakeButton);
  TURNS = ReadChoice(store, keys::kTurns);
  Acam = keys::Read(store, keys::kCameraSway);
  Rgon = keys::Read(store, keys::kAccelTimer);
}

void LevelSettings::SetUpToggles() {
  pv = povorotniki == kOn;
  rp = Ruchka == kOn;
  ac = Acam == kOn;
  rg = Rgon == kOn;
}

}  // namespace rv
