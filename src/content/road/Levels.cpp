#include "content/road/Levels.h"

#include "content/cars/BonusCars.h"
#include "content/cars/CarVisuals.h"
#include "content/cars/PlayerCar.h"
#include "content/cars/TrafficCars.h"
#include "content/road/LevelLook.h"
#include "content/road/Passengers.h"
#include "content/road/RoadPieces.h"
#include "content/screens/TouchControls.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "play/BonusLevelRules.h"
#include "play/GhostCar.h"
#include "play/GraphicsSettings.h"
#include "play/RunController.h"
#include "play/RunRecorder.h"
#include "vehicle/Tags.h"
#include "world/RoadGenerator.h"
#include "world/SunFollower.h"
#include "world/TrafficDriver.h"
#include "world/TrafficSpawner.h"

namespace rv::content {

namespace {

const Vec3 kSunPlace{0.0f, 200.0f, -300.0f};  // m, high and behind the start
const Vec3 kSunAngles{40.0f, 30.0f, 0.0f};    // degrees

// The player's car as it drives in the bonus level, by the bonus level's rules.
Template BonusVariant(const Template& car) {
  Template t = car;
  t.build = [build = car.build](Scene& scene) {
    GameObject* root = build(scene);
    if (auto* run = root->GetComponent<RunController>()) run->UseRules(std::make_unique<BonusLevelRules>());
    return root;
  };
  return t;
}

}  // namespace

void BuildLevel(Scene& scene, const LevelSpec& level) {
  // First of all: it seeds the run as the level wakes, before anything draws from the generator.
  scene.CreateObject("Replay")->AddComponent<RunRecorder>()->level = level.name;
  // A lane trigger reports cars and borders, not the triggers of the cars beside it. Nor the
  // barriers: each stands on a border with the same footprint, so a zone that reaches a barrier
  // reaches its border too, and the barrier's triangles would only double the zone's contact tests.
  scene.physics().IgnoreLayerCollision(kLaneTriggerLayer, kLaneTriggerLayer);
  scene.physics().IgnoreLayerCollision(kLaneTriggerLayer, kRoadBarrierLayer);

  GameObject* sun = scene.CreateObject("Sun");
  sun->tag = kSunTag;
  sun->transform().SetPositionAndRotation(kSunPlace, Euler(kSunAngles));
  sun->AddComponent<SunFollower>();
  AddLevelLook(scene, level);
  scene.CreateObject("Grafony")->AddComponent<GraphicsSettings>();
  MakeSkidmarks(scene);
  AddTouchControls(scene);

  GameObject* road = scene.CreateObject("Generic");
  road->tag = kRoadGeneratorTag;
  auto* roadGenerator = road->AddComponent<RoadGenerator>();
  roadGenerator->bonus = level.bonus;
  roadGenerator->laneCount = level.lanes;
  road->AddComponent<TrafficSpawner>()->traffic = TrafficCars();
  if (level.bonus) {
    roadGenerator->ElementRoad = BonusRoadElements(level.lanes);
    for (const Template& taxi : BonusCars()) roadGenerator->Cars.push_back(BonusVariant(taxi));
    AddPassengers(*roadGenerator);
  } else {
    roadGenerator->ElementRoad = LevelRoadElements(level.lanes);
    roadGenerator->Cars = CatalogueCars();
    scene.CreateObject("Ghost")->AddComponent<GhostCar>()->bodies = GhostCars();
  }
}

}  // namespace rv::content
