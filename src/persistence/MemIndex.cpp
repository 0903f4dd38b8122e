#include "persistence/MemIndex.h"

#include "persistence/Keys.h"

namespace rv {

namespace {
constexpr int kOn = 1;
}

void MemIndex::Load(const Store& store) {
  ACCELEROMETR = keys::Read(store, keys::kAcc);
  Chuvtvitelnost = keys::Read(store, keys::kKRule);
  povorotniki = keys::Read(store, keys::kPovorotniki);
  Ruchka = keys::Read(store, keys::kRucka);
  TURNS = keys::Read(store, keys::kTurns);
  Acam = keys::Read(store, keys::kAcam);
  Rgon = keys::Read(store, keys::kRgon);
}

void MemIndex::SetUpToggles() {
  pv = povorotniki == kOn;
  rp = Ruchka == kOn;
  ac = Acam == kOn;
  rg = Rgon == kOn;
}

}  // namespace rv
