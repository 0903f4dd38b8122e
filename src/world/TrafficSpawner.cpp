#include "world/TrafficSpawner.h"

#include <algorithm>

#include "persistence/Keys.h"
#include "persistence/RunState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "world/RoadGenerator.h"
#include "world/TrafficDriver.h"

namespace rv {

namespace {

constexpr int kBonusTraffic = 2;  // density of a bonus level, whatever the setting
// Spawn distance, as fractions of the frontier distance.
constexpr float kSpawnBase = 0.35f;
constexpr float kSpawnPerDensity = 0.116f;
constexpr float kSpawnPerLane = 0.01f;
constexpr float kSpawnOncomingExtra = 0.22f;
constexpr float kSpawnFrontier = 310.5f;  // m: traffic is due only while the frontier is farther

float HorizontalDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

void TrafficSpawner::Start() {
  road = gameObject().GetComponent<RoadGenerator>();
  if (!road) return;
  traff = road->bonus ? kBonusTraffic : keys::Read(store(), keys::kTrafficDensity);
  numVpoint = RoadGenerator::kFirstSpawnPoint;
  numPpoint = RoadGenerator::kFirstSpawnPoint + road->Polos / 2;
  trafPpoint = road->FrontierChild(1, road->StartSpawnPoint());
}

void TrafficSpawner::FixedUpdate() {
  if (!road || !road->Player || !road->physicsBody || !road->pause) return;
  // The road has had this step: its frontier, facing and direction are the step's.
  if (road->napravlenie == 1) PlaceSpawnPoints();
  SpawnTraffic();
  RemoveTraffic();
}

void TrafficSpawner::PlaceSpawnPoints() {
  const int polos = road->Polos, half = polos / 2;
  const int first = RoadGenerator::kFirstSpawnPoint;
  const int backFirst = first, backLast = first - 1 + half;
  const int fwdFirst = first + half, fwdLast = first - 1 + polos;
  auto bring = [](int& index, int from, int to) {
    if (index < from || index > to) index = from;
  };
  // Oncoming traffic drives toward the car: in the lanes of the road's end the car faces.
  if (road->orientation == 1) {
    bring(numVpoint, backFirst, backLast);
    bring(numPpoint, fwdFirst, fwdLast);
  } else {
    bring(numVpoint, fwdFirst, fwdLast);
    bring(numPpoint, backFirst, backLast);
  }
  trafVpoint = road->FrontierChild(road->orientation, numVpoint);
  trafPpoint = road->FrontierChild(road->orientation, numPpoint);
}

GameObject* TrafficSpawner::SpawnAt(const Handle<GameObject>& point, int templateIndex) {
  // A spawn point whose piece has been removed (the car reversed while a car was due) is dropped.
  if (!point || point->destroyPending()) return nullptr;
  const Transform& t = point->transform();
  return scene().Instantiate(traffic[templateIndex], t.position(), t.rotation());
}

void TrafficSpawner::SpawnTraffic() {
  if (road->pause->runState != RunState::kRunning || traff < 1 || traffic.empty()) return;
  const int c = random().Range(0, static_cast<int>(traffic.size()));
  const Vec3 player = road->Player->transform().position();
  if (!VstrTraff.empty())
    if (const GameObject* last = VstrTraff.back().Instantiated.get())
      InsDistanceVstrTraff = HorizontalDistance(last->transform().position(), player);
  if (!ParallTraff.empty())
    if (const GameObject* last = ParallTraff.back().Instantiated.get())
      InsDistanceParralTraff = HorizontalDistance(last->transform().position(), player);

  const float f = road->FirstDistanse;
  distanceGenTr = f * kSpawnBase + f * kSpawnPerDensity * static_cast<float>(traff) +
                  f * kSpawnPerLane * static_cast<float>(road->Polos);
  const bool frontierFar = road->napravlenie == 1 && f > kSpawnFrontier;
  if ((VstrTraff.empty() || InsDistanceVstrTraff < distanceGenTr + f * kSpawnOncomingExtra) && frontierFar)
    trafgenVstr = true;
  if ((ParallTraff.empty() || InsDistanceParralTraff < distanceGenTr) && frontierFar) trafgenParal = true;

  if (trafgenVstr && road->MayChangeWorld()) {
    if (GameObject* spawned = SpawnAt(trafVpoint, c)) {
      VstrTraff.push_back({spawned});
      ++numVpoint;
    }
    trafgenVstr = false;
  }
  if (trafgenParal && road->MayChangeWorld()) {
    if (GameObject* spawned = SpawnAt(trafPpoint, c)) {
      ParallTraff.push_back({spawned});
      ++numPpoint;
    }
    trafgenParal = false;
  }
}

void TrafficSpawner::RemoveTraffic() {
  if (!road->MayChangeWorld()) return;
  auto removeFlagged = [this](std::vector<TraffGenerated>& cars) {
    std::erase_if(cars, [this](const TraffGenerated& record) {
      GameObject* o = record.Instantiated.get();
      if (!o) return true;
      const TrafficDriver* driver = o->GetComponent<TrafficDriver>();
      if (!driver || !driver->Delete) return false;
      scene().Destroy(o);
      return true;
    });
  };
  removeFlagged(VstrTraff);
  removeFlagged(ParallTraff);
}

}  // namespace rv
