#include "persistence/MemIndex.h"

#include "persistence/Keys.h"

namespace rv {

namespace {
constexpr int kOn = 1;
}

void MemIndex::Load(const Store& store) {
  ACCELEROMETR = keys::Read(store, keys::kTiltSteering);
  // 0 would stop the steering and divide by 0.
  Chuvtvitelnost = keys::ReadFactor(store, keys::kSteerSensitivity, kMostSensitive, kLeastSensitive);
  povorotniki = keys::Read(store, keys::kTurnSignals);
  Ruchka = keys::Read(store, keys::kHandbrakeButton);
  TURNS = keys::Read(store, keys::kTurns);
  Acam = keys::Read(store, keys::kCameraSway);
  Rgon = keys::Read(store, keys::kAccelTimer);
}

void MemIndex::SetUpToggles() {
  pv = povorotniki == kOn;
  rp = Ruchka == kOn;
  ac = Acam == kOn;
  rg = Rgon == kOn;
}

}  // namespace rv
