#include "drivers/ShownGarage.h"

#include "drivers/PointerTap.h"
#include "garage/Garage.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace rv::drivers {

Garage* GarageOf(Engine& engine) {
  return engine.scene() ? engine.scene()->FindObjectOfType<Garage>() : nullptr;
}

bool AgreementAlreadyAccepted(Engine& engine) {
  const Garage* garage = GarageOf(engine);
  return garage && garage->userAgreement != 0 && !ShownWidget(engine, kAcceptButton);
}

}  // namespace rv::drivers
