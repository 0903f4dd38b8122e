#include "content/Levels.h"

#include "content/BonusCars.h"
#include "content/CarVisuals.h"
#include "content/LevelLook.h"
#include "content/Passengers.h"
#include "content/PlayerCar.h"
#include "content/RoadPieces.h"
#include "content/TouchControls.h"
#include "content/TrafficCars.h"
#include "garage/Grafony.h"
#include "persistence/RunState.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "vehicle/Tags.h"
#include "world/Generic.h"
#include "world/MuveSun.h"
#include "world/TrMoving.h"

namespace rv::content {

namespace {

const Vec3 kSunPlace{0.0f, 200.0f, -300.0f};  // m, high and behind the start
const Vec3 kSunAngles{40.0f, 30.0f, 0.0f};    // degrees

// The player's car as it drives in the bonus level, where a collision costs money instead of the run.
Template BonusVariant(const Template& car) {
  Template t = car;
  t.build = [build = car.build](Scene& scene) {
    GameObject* root = build(scene);
    if (auto* run = root->GetComponent<RunState>()) run->bonus = true;
    return root;
  };
  return t;
}

}  // namespace

void BuildLevel(Scene& scene, const LevelSpec& level) {
  // A lane trigger reports cars and borders, not the triggers of the cars beside it.
  scene.physics().IgnoreLayerCollision(kLaneTriggerLayer, kLaneTriggerLayer);

  GameObject* sun = scene.CreateObject("Sun");
  sun->tag = kSunTag;
  sun->transform().SetPositionAndRotation(kSunPlace, Euler(kSunAngles));
  sun->AddComponent<MuveSun>();
  AddLevelLook(scene, level);
  scene.CreateObject("Grafony")->AddComponent<Grafony>();
  MakeSkidmarks(scene);
  AddTouchControls(scene);

  GameObject* road = scene.CreateObject("Generic");
  road->tag = kGenericTag;
  auto* generic = road->AddComponent<Generic>();
  generic->bonus = level.bonus;
  generic->Polos = level.lanes;
  generic->traffic = TrafficCars();
  if (level.bonus) {
    generic->ElementRoad = BonusRoadElements(level.lanes);
    for (const Template& taxi : BonusCars()) generic->Cars.push_back(BonusVariant(taxi));
    AddPassengers(*generic);
  } else {
    generic->ElementRoad = LevelRoadElements(level.lanes);
    generic->Cars = CatalogueCars();
  }
}

}  // namespace rv::content
