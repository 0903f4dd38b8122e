// Traffic spawning and removal, and the world shift: the spawn-distance table, the lane groups the
// spawn points walk, the 355 m gate, pausing and reversing, a due spawn whose piece has gone, and
// the shift itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "play/SmoothFollow.h"
#include "world/LevelFixture.h"
#include "world/TrafficDriver.h"

namespace rv::test {
namespace {

constexpr float kAboveTraffic = 3.0f;  // m, above the tallest traffic car's roof
constexpr float kStride = 8.0f;        // m the car is moved on per step

class TrafficSpawnTest : public LevelTest {
 protected:
  void SetUp() override { lift = kAboveTraffic; }
  // Drives on until both lists hold a car, or gives up.
  void DriveUntilTrafficAppears(bool facingBackward = false) {
    for (int i = 0; i < 200 && (spawner->oncomingTraffic.empty() || spawner->sameWayTraffic.empty()); ++i)
      Advance(kStride, facingBackward);
  }
  GameObject* StrayCar() {
    const Transform& lane = *roadGenerator->forwardPieces.back().Instantiated->transform().GetChild(3);
    return game.scene().Instantiate(spawner->traffic[0], lane.position(), lane.rotation());
  }
};

TEST_F(TrafficSpawnTest, SpawnDistanceIsTheTablesShareOfTheFrontierDistance) {
  // density 1..3 down, 2, 4 and 6 lanes across.
  const float table[3][3] = {{0.486f, 0.506f, 0.526f}, {0.602f, 0.622f, 0.642f}, {0.718f, 0.738f, 0.758f}};
  const int laneCounts[] = {2, 4, 6};
  for (int density = 1; density <= 3; ++density)
    for (int l = 0; l < 3; ++l) {
      SCOPED_TRACE(std::to_string(density) + " density, " + std::to_string(laneCounts[l]) + " lanes");
      LoadLevel({.lanes = laneCounts[l], .trafficDensity = density});
      Advance(kStride);
      ASSERT_GT(roadGenerator->frontierDistance, 0.0f);
      EXPECT_NEAR(spawner->spawnDistance / roadGenerator->frontierDistance, table[density - 1][l], 1e-5f);
    }
}

// A stream's next car is due once its newest car is nearer (horizontally) than the spawn distance,
// plus 0.22 of the frontier distance for oncoming traffic.
TEST_F(TrafficSpawnTest, NextCarIsDueOnceTheNewestOfItsStreamIsNearerThanTheSpawnDistance) {
  struct Case {
    bool oncoming;
    float beyond;  // m past the threshold where the stream's newest car is put
    bool due;
  };
  constexpr int kTrafficDensity = 2, kLanes = 4;
  const float share = 0.35f + 0.116f * kTrafficDensity + 0.01f * kLanes;  // of the frontier distance
  for (const Case& c : {Case{true, -1.0f, true}, Case{true, 1.0f, false}, Case{false, -1.0f, true},
                        Case{false, 1.0f, false}}) {
    SCOPED_TRACE(std::string(c.oncoming ? "oncoming " : "same-way ") + (c.due ? "due" : "not due"));
    LoadLevel({.lanes = kLanes, .trafficDensity = kTrafficDensity});
    DriveUntilTrafficAppears();  // one car in each list; the frontier is far
    const Vec3 player(0.0f, lift, car->transform().position().z);
    const float f =
        Magnitude(roadGenerator->forwardPieces.back().Instantiated->transform().position() - player);
    ASSERT_GT(f, 310.5f);
    auto place = [&](std::vector<SpawnedTraffic>& list, float distance) {
      GameObject* newest = list.back().Instantiated.get();
      newest->transform().SetPosition(Vec3(0.0f, 0.5f, player.z + distance));
    };
    const float oncomingAt = (share + 0.22f) * f, samewayAt = share * f;
    place(spawner->oncomingTraffic, c.oncoming ? oncomingAt + c.beyond : oncomingAt + 20.0f);
    place(spawner->sameWayTraffic, c.oncoming ? samewayAt + 20.0f : samewayAt + c.beyond);
    StepAt(player, 0.0f, 20.0f);
    EXPECT_EQ(spawner->oncomingTraffic.size(), c.oncoming && c.due ? 2u : 1u);
    EXPECT_EQ(spawner->sameWayTraffic.size(), !c.oncoming && c.due ? 2u : 1u);
  }
}

// The child index, on a live piece, of the lane spawn point a car stands on.
int SpawnChildOf(const RoadGenerator& roadGenerator, const GameObject* trafficCar) {
  const Vec3 p = trafficCar->transform().position();
  for (const auto* list : {&roadGenerator.forwardPieces, &roadGenerator.backwardPieces})
    for (const auto& r : *list)
      for (int i = 3; i <= 2 + roadGenerator.laneCount; ++i) {
        const Vec3 point = r.Instantiated->transform().GetChild(i)->position();
        if (glm::length(Vec2(point.x - p.x, point.z - p.z)) < 0.5f) return i;
      }
  return -1;
}

// The cars of a list not seen before, in list order; a destroyed car is forgotten.
class NewCars {
 public:
  std::vector<GameObject*> Take(const std::vector<SpawnedTraffic>& list) {
    std::erase_if(seen_, [](const Handle<GameObject>& h) { return !h; });
    std::vector<GameObject*> out;
    for (const auto& r : list) {
      GameObject* o = r.Instantiated.get();
      if (std::none_of(seen_.begin(), seen_.end(), [o](const auto& h) { return h.get() == o; })) {
        seen_.emplace_back(o);
        out.push_back(o);
      }
    }
    return out;
  }

 private:
  std::vector<Handle<GameObject>> seen_;
};

// Consecutive cars of a stream take the lanes of its group in turn: oncoming cars the lanes that
// drive toward the player, same-way cars the others; facing the road's backward end swaps them.
TEST_F(TrafficSpawnTest, EachStreamWalksTheLanesOfItsGroup) {
  struct Case {
    int lanes;
    bool facingBackward;
    std::vector<int> oncomingCycle, samewayCycle;
  };
  const Case cases[] = {{2, false, {3}, {4}},
                        {2, true, {4}, {3}},
                        {4, false, {3, 4}, {5, 6}},
                        {4, true, {5, 6}, {3, 4}},
                        {6, false, {3, 4, 5}, {6, 7, 8}},
                        {6, true, {6, 7, 8}, {3, 4, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lanes) + " lanes" + (c.facingBackward ? ", facing backward" : ""));
    LoadLevel({.lanes = c.lanes, .trafficDensity = 3});
    std::vector<int> oncoming, sameway;
    NewCars newOncoming, newSameway;
    for (int i = 0; i < 300; ++i) {
      Advance(kStride, c.facingBackward);
      // A car is still on its spawn point at the end of the step that placed it.
      for (GameObject* o : newOncoming.Take(spawner->oncomingTraffic))
        oncoming.push_back(SpawnChildOf(*roadGenerator, o));
      for (GameObject* o : newSameway.Take(spawner->sameWayTraffic))
        sameway.push_back(SpawnChildOf(*roadGenerator, o));
    }
    auto expectCycle = [](const std::vector<int>& seen, const std::vector<int>& cycle, const char* stream) {
      ASSERT_GE(seen.size(), 2 * cycle.size()) << stream;
      const auto first = std::find(cycle.begin(), cycle.end(), seen.front());
      ASSERT_NE(first, cycle.end()) << stream << " first car at child " << seen.front();
      const size_t offset = static_cast<size_t>(first - cycle.begin());
      for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], cycle[(i + offset) % cycle.size()]) << stream << " car " << i;
    };
    expectCycle(oncoming, c.oncomingCycle, "oncoming");
    expectCycle(sameway, c.samewayCycle, "same-way");
  }
}

TEST_F(TrafficSpawnTest, BothStreamsOfOneStepUseTheSameTemplate) {
  LoadLevel({.trafficDensity = 3});
  // Both lists are empty when the frontier first gets far enough: both cars come in one step.
  DriveUntilTrafficAppears();
  ASSERT_EQ(spawner->oncomingTraffic.size(), 1u);
  ASSERT_EQ(spawner->sameWayTraffic.size(), 1u);
  EXPECT_EQ(spawner->oncomingTraffic[0].Instantiated->name, spawner->sameWayTraffic[0].Instantiated->name);
}

TEST_F(TrafficSpawnTest, DensityZeroSpawnsNothingButFlaggedCarsAreStillRemoved) {
  LoadLevel({.trafficDensity = 0});
  for (int i = 0; i < 200; ++i) Advance(kStride);
  EXPECT_TRUE(spawner->oncomingTraffic.empty());
  EXPECT_TRUE(spawner->sameWayTraffic.empty());
  GameObject* stray = StrayCar();
  spawner->oncomingTraffic.push_back({stray});
  const Handle<GameObject> handle(stray);
  stray->GetComponent<TrafficDriver>()->groundTimer = -1.0f;  // flagged from its first step on
  Advance(kStride);
  Advance(kStride);
  EXPECT_TRUE(spawner->oncomingTraffic.empty());
  EXPECT_FALSE(handle);
}

// While the run is paused or over nothing is spawned and due cars stay due, but flagged cars go.
TEST_F(TrafficSpawnTest, PausedOrOverDueCarsWaitAndFlaggedCarsGo) {
  for (int runState : {RunState::kPaused, RunState::kGameOver}) {
    SCOPED_TRACE(runState);
    LoadLevel({.trafficDensity = 3});
    GameObject* stray = StrayCar();
    spawner->sameWayTraffic.push_back({stray});
    stray->GetComponent<TrafficDriver>()->groundTimer = -1.0f;
    const Handle<GameObject> handle(stray);
    Advance(kStride);  // the stray's driver raises its flag
    spawner->oncomingDue = true;
    // The road's own rules while paused, with the steps running: the run controller, which
    // would stop them, stays out of it.
    dynamic_cast<Component*>(car->GetComponent<RunState>())->SetEnabled(false);
    car->GetComponent<RunState>()->runState = runState;
    Advance(kStride);
    EXPECT_TRUE(spawner->oncomingTraffic.empty());
    EXPECT_TRUE(spawner->oncomingDue);
    EXPECT_TRUE(spawner->sameWayTraffic.empty());
    EXPECT_FALSE(handle);
  }
}

// Reversing, the car is more than 124 m from the road's backward end, so nothing is laid there.
float ReversingSpot(const RoadGenerator& roadGenerator) {
  return roadGenerator.backwardPieces.back().Instantiated->transform().position().z + 150.0f;
}

TEST_F(TrafficSpawnTest, ReversingMakesNoCarDueAndKeepsTheSpawnPoints) {
  LoadLevel({.trafficDensity = 3});
  DriveUntilTrafficAppears();
  const GameObject* vPoint = spawner->oncomingSpawnPoint.get();
  const GameObject* pPoint = spawner->sameWaySpawnPoint.get();
  spawner->oncomingTraffic.clear();  // empty lists would make cars due at once, going forward
  spawner->sameWayTraffic.clear();
  for (int i = 0; i < 5; ++i) StepAtZ(ReversingSpot(*roadGenerator), 0.0f, -20.0f);
  EXPECT_EQ(roadGenerator->travelDirection, -1);
  EXPECT_FALSE(spawner->oncomingDue);
  EXPECT_FALSE(spawner->sameWayDue);
  EXPECT_TRUE(spawner->oncomingTraffic.empty());
  EXPECT_EQ(spawner->oncomingSpawnPoint.get(), vPoint);
  EXPECT_EQ(spawner->sameWaySpawnPoint.get(), pPoint);
}

// A car that is due is spawned at its point even while the player reverses; when the piece holding
// the point has been removed in the meantime, the spawn is dropped.
TEST_F(TrafficSpawnTest, ADueCarWhosePieceHasGoneIsDropped) {
  for (bool pieceGone : {false, true}) {
    SCOPED_TRACE(pieceGone ? "piece removed" : "piece still there");
    LoadLevel({.trafficDensity = 3});
    DriveUntilTrafficAppears();
    const size_t before = spawner->oncomingTraffic.size();
    const Handle<GameObject> point = spawner->oncomingSpawnPoint;
    ASSERT_TRUE(point);
    spawner->oncomingDue = true;
    if (pieceGone) game.scene().Destroy(&point->transform().parent()->gameObject());
    StepAtZ(ReversingSpot(*roadGenerator), 0.0f, -20.0f);
    ASSERT_EQ(roadGenerator->travelDirection, -1);
    EXPECT_FALSE(spawner->oncomingDue);
    EXPECT_EQ(spawner->oncomingTraffic.size(), before + (pieceGone ? 0 : 1));
  }
}

// From 355 m out no traffic is spawned or removed; a due car waits for a step below the gate.
TEST_F(TrafficSpawnTest, TheGateHoldsTrafficBackFrom355Metres) {
  LoadLevel({.trafficDensity = 3});
  while (car->transform().position().z < kGateDistance - 2 * kStride) Advance(kStride);
  DriveUntilTrafficAppears();
  ASSERT_LT(car->transform().position().z, kGateDistance);
  GameObject* flagged = spawner->oncomingTraffic.back().Instantiated.get();
  flagged->GetComponent<TrafficDriver>()->groundTimer = -1.0f;
  spawner->sameWayDue = true;  // a same-way car is due
  const size_t oncoming = spawner->oncomingTraffic.size(), sameway = spawner->sameWayTraffic.size();
  const float beyond =
      std::sqrt(kGateDistance * kGateDistance - lift * lift) + 0.05f;  // the car's distance just over 355 m
  StepAtZ(beyond, 0.0f, 20.0f);
  StepAtZ(beyond, 0.0f, 20.0f);
  EXPECT_GE(roadGenerator->dist, kGateDistance);
  EXPECT_EQ(spawner->oncomingTraffic.size(), oncoming);  // the flagged car waits with the rest
  EXPECT_EQ(spawner->sameWayTraffic.size(), sameway);
  EXPECT_TRUE(spawner->sameWayDue);
  StepAtZ(beyond - 0.1f, 0.0f, 20.0f);
  EXPECT_LT(roadGenerator->dist, kGateDistance);
  EXPECT_LT(spawner->oncomingTraffic.size(), oncoming);
  EXPECT_EQ(spawner->sameWayTraffic.size(), sameway + 1);
  EXPECT_FALSE(spawner->sameWayDue);
  for (const auto& r : spawner->oncomingTraffic) EXPECT_NE(r.Instantiated.get(), flagged);
}

class WorldShift : public LevelTest {
 protected:
  std::map<GameObject*, Vec3> RootPositions() {
    std::map<GameObject*, Vec3> out;
    for (const auto& o : game.scene().objects())
      // A chase camera is placed behind the car each frame, wherever the test put the car.
      if (!o->transform().parent() && !o->destroyPending() && !o->GetComponent<SmoothFollow>())
        out[o.get()] = o->transform().position();
    return out;
  }
  // One step with the car put at `at`: returns where every other root object was before it.
  std::map<GameObject*, Vec3> StepRecording(const Vec3& at) {
    car->transform().SetPositionAndRotation(at, kIdentity);
    body->SetVelocity(kForward * 5.0f);
    auto before = RootPositions();
    before.erase(car);
    game.Run(1, Time::kDefaultFixedDeltaTime);
    return before;
  }
  // Static objects land exactly; bodies also move under physics in the step, by at most their
  // speed over it.
  void ExpectEverythingShiftedBy(const std::map<GameObject*, Vec3>& before, const Vec3& at) {
    constexpr float kStatic = 1e-3f, kMoving = 0.6f;  // m; 0.6 m is a step at over 100 km/h
    for (const auto& [object, was] : before) {
      if (object->destroyPending()) continue;
      const float tolerance = object->GetComponent<Rigidbody>() ? kMoving : kStatic;
      const Vec3 now = object->transform().position();
      EXPECT_NEAR(now.x, was.x - at.x, tolerance) << object->name;
      EXPECT_NEAR(now.y, was.y, tolerance) << object->name;
      EXPECT_NEAR(now.z, was.z - at.z, tolerance) << object->name;
    }
  }
  void ExpectRoadJoined() {
    for (const auto* list : {&roadGenerator->forwardPieces, &roadGenerator->backwardPieces})
      for (size_t i = 1; i < list->size(); ++i)
        EXPECT_NEAR(std::fabs(Z((*list)[i]) - Z((*list)[i - 1])), kSpacing, 1e-3f);
  }
};

TEST_F(WorldShift, NoShiftAtExactly390Metres) {
  LoadLevel({});
  HoldAtZ(20.0f, 0.0f, 20.0f);
  StepAtZ(390.0f, 0.0f, 20.0f);
  EXPECT_EQ(roadGenerator->dist, 390.0f);
  EXPECT_EQ(roadGenerator->transposition, Vec3(0.0f));
  EXPECT_EQ(roadGenerator->KmPlus, 0.0f);
}

TEST_F(WorldShift, JustBeyond390EverythingMovesBackAndTheCounterCarriesOn) {
  lift = kAboveTraffic;
  LoadLevel({.trafficDensity = 3});
  while (car->transform().position().z < 350.0f) Advance(kStride);
  const auto fwd = Pieces(roadGenerator->forwardPieces), back = Pieces(roadGenerator->backwardPieces);
  const Vec3 at(3.0f, lift, 390.05f);
  const float kmBefore = 0.01f * Magnitude(at) + roadGenerator->KmPlus;
  const auto before = StepRecording(at);
  EXPECT_EQ(roadGenerator->transposition, at);
  EXPECT_NEAR(roadGenerator->KmPlus, kmBefore, 1e-5f);
  EXPECT_FALSE(roadGenerator->shiftUnderway);
  ExpectEverythingShiftedBy(before, at);
  // The car, moved by physics in the step as well, stands near the origin at its own height.
  EXPECT_NEAR(car->transform().position().x, 0.0f, 0.2f);
  EXPECT_NEAR(car->transform().position().z, 0.0f, 0.2f);
  EXPECT_NEAR(car->transform().position().y, lift, 0.2f);
  EXPECT_NEAR(body->velocity().z, 5.0f, 0.5f);  // teleported, it keeps its speed
  // Nothing was laid or removed in the shift step.
  EXPECT_EQ(Pieces(roadGenerator->forwardPieces), fwd);
  EXPECT_EQ(Pieces(roadGenerator->backwardPieces), back);
  // From the next step the distance counts from the new origin, on top of the old count; the
  // height is still part of it.
  StepAt(Vec3(0.0f, lift, 0.0f), 0.0f, 20.0f);
  EXPECT_NEAR(roadGenerator->Km, kmBefore + 0.01f * lift, 1e-4f);
}

// Shortly after the car turned round both lists are long; each piece still moves once.
TEST_F(WorldShift, WithBothListsLongEveryPieceMovesOnceAndTheRoadStaysJoined) {
  LoadLevel({});
  HoldAtZ(20.0f, 0.0f, 20.0f);
  StepAtZ(10.0f, 180.0f, 20.0f);
  StepAtZ(5.0f, 180.0f, 20.0f);
  ASSERT_GT(roadGenerator->forwardPieces.size(), 2u);
  ASSERT_GT(roadGenerator->backwardPieces.size(), 2u);
  const Vec3 at(0.0f, 0.0f, -390.05f);
  const auto before = StepRecording(at);
  ExpectEverythingShiftedBy(before, at);
  ExpectRoadJoined();
}

}  // namespace
}  // namespace rv::test
