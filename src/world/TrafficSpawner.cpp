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
  // A density outside the garage's range would spawn nonsense and scale the run's XP by it.
  density = road->bonus ? kBonusTraffic
                        : keys::ReadClamped(store(), keys::kTrafficDensity, keys::kTrafficDensities);
  oncomingSpawnIndex = RoadGenerator::kFirstSpawnPoint;
  sameWaySpawnIndex = RoadGenerator::kFirstSpawnPoint + road->laneCount / 2;
  sameWaySpawnPoint = road->FrontierChild(1, road->StartSpawnPoint());
}

void TrafficSpawner::FixedUpdate() {
  if (!road || !road->Player || !road->physicsBody || !road->run) return;
  // The road has had this step: its frontier, facing and direction are the step's.
  if (road->travelDirection == 1) PlaceSpawnPoints();
  SpawnTraffic();
  RemoveTraffic();
}

void TrafficSpawner::PlaceSpawnPoints() {
  const int lanes = road->laneCount, half = lanes / 2;
  const int first = RoadGenerator::kFirstSpawnPoint;
  const int backFirst = first, backLast = first - 1 + half;
  const int fwdFirst = first + half, fwdLast = first - 1 + lanes;
  auto bring = [](int& index, int from, int to) {
    if (index < from || index > to) index = from;
  };
  // Oncoming traffic drives toward the car: in the lanes of the road's end the car faces.
  if (road->orientation == 1) {
    bring(oncomingSpawnIndex, backFirst, backLast);
    bring(sameWaySpawnIndex, fwdFirst, fwdLast);
  } else {
    bring(oncomingSpawnIndex, fwdFirst, fwdLast);
    bring(sameWaySpawnIndex, backFirst, backLast);
  }
  oncomingSpawnPoint = road->FrontierChild(road->orientation, oncomingSpawnIndex);
  sameWaySpawnPoint = road->FrontierChild(road->orientation, sameWaySpawnIndex);
}

GameObject* TrafficSpawner::SpawnAt(const Handle<GameObject>& point, int templateIndex) {
  // A spawn point whose piece has been removed (the car reversed while a car was due) is dropped.
  if (!point || point->destroyPending()) return nullptr;
  const Transform& t = point->transform();
  return scene().Instantiate(traffic[templateIndex], t.position(), t.rotation());
}

void TrafficSpawner::SpawnTraffic() {
  if (road->run->runState != RunState::kRunning || density < 1 || traffic.empty()) return;
  const int c = random().Range(0, static_cast<int>(traffic.size()));
  const Vec3 player = road->Player->transform().position();
  if (!oncomingTraffic.empty())
    if (const GameObject* last = oncomingTraffic.back().Instantiated.get())
      oncomingGap = HorizontalDistance(last->transform().position(), player);
  if (!sameWayTraffic.empty())
    if (const GameObject* last = sameWayTraffic.back().Instantiated.get())
      sameWayGap = HorizontalDistance(last->transform().position(), player);

  const float f = road->frontierDistance;
  spawnDistance = f * kSpawnBase + f * kSpawnPerDensity * static_cast<float>(density) +
                  f * kSpawnPerLane * static_cast<float>(road->laneCount);
  const bool frontierFar = road->travelDirection == 1 && f > kSpawnFrontier;
  if ((oncomingTraffic.empty() || oncomingGap < spawnDistance + f * kSpawnOncomingExtra) && frontierFar)
    oncomingDue = true;
  if ((sameWayTraffic.empty() || sameWayGap < spawnDistance) && frontierFar) sameWayDue = true;

  if (oncomingDue && road->MayChangeWorld()) {
    if (GameObject* spawned = SpawnAt(oncomingSpawnPoint, c)) {
      oncomingTraffic.push_back({spawned});
      ++oncomingSpawnIndex;
    }
    oncomingDue = false;
  }
  if (sameWayDue && road->MayChangeWorld()) {
    if (GameObject* spawned = SpawnAt(sameWaySpawnPoint, c)) {
      sameWayTraffic.push_back({spawned});
      ++sameWaySpawnIndex;
    }
    sameWayDue = false;
  }
}

void TrafficSpawner::RemoveTraffic() {
  if (!road->MayChangeWorld()) return;
  auto removeFlagged = [this](std::vector<SpawnedTraffic>& cars) {
    std::erase_if(cars, [this](const SpawnedTraffic& record) {
      GameObject* o = record.Instantiated.get();
      if (!o) return true;
      const TrafficDriver* driver = o->GetComponent<TrafficDriver>();
      if (!driver || !driver->Delete) return false;
      scene().Destroy(o);
      return true;
    });
  };
  removeFlagged(oncomingTraffic);
  removeFlagged(sameWayTraffic);
}

}  // namespace rv
