#include "world/SunFollower.h"

#include "persistence/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "vehicle/Tags.h"

namespace rv {

void SunFollower::Start() {
  shaft = keys::Read(store(), keys::kShaft);
  if (shaft != kShaftsOn) return;
  StartTransform = transform().position();
  Player = scene().FindWithTag(kPlayerTag);
}

void SunFollower::Update() {
  if (shaft != kShaftsOn) return;
  // The car may be placed after the sun has started.
  if (!Player) Player = scene().FindWithTag(kPlayerTag);
  if (!Player) return;
  const Vec3 car = Player->transform().position();
  transform().SetPosition(Vec3(StartTransform.x + car.x, StartTransform.y, StartTransform.z + car.z));
}

}  // namespace rv
