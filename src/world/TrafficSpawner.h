#pragma once
// The traffic of a driving level, on the road generator's object. Every physics step, after the
// road has had its step, it walks the spawn points across the lanes of the frontier piece, spawns
// an oncoming and a same-way car when their streams have thinned out, and removes the cars whose
// drivers have flagged themselves for removal.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"

namespace rv {

class GameObject;
class RoadGenerator;

// One traffic car.
struct SpawnedTraffic {
  Handle<GameObject> Instantiated;
};

class TrafficSpawner : public Component {
 public:
  // Scene data.
  std::vector<Template> traffic;  // what traffic is drawn from

  int density = 0;                              // traffic density 0..3
  std::vector<SpawnedTraffic> oncomingTraffic;  // oncoming, oldest first
  std::vector<SpawnedTraffic> sameWayTraffic;   // going the car's way, oldest first
  float spawnDistance = 0.0f;                   // m, spawn distance of this step
  float oncomingGap = 0.0f;                     // m, horizontally to the newest oncoming car
  float sameWayGap = 0.0f;                      // m, horizontally to the newest same-way car
  Handle<GameObject> oncomingSpawnPoint;
  int oncomingSpawnIndex = 0;
  Handle<GameObject> sameWaySpawnPoint;
  int sameWaySpawnIndex = 0;
  bool oncomingDue = false;  // an oncoming car is due
  bool sameWayDue = false;   // a same-way car is due

  void Start() override;
  void FixedUpdate() override;

 private:
  void PlaceSpawnPoints();
  void SpawnTraffic();
  void RemoveTraffic();
  GameObject* SpawnAt(const Handle<GameObject>& point, int templateIndex);

  RoadGenerator* road = nullptr;
};

}  // namespace rv
