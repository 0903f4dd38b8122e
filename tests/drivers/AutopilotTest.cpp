// The autopilot's restart: after a crash or when stuck, it drives the level again from the start,
// takes over the new car and keeps counting over the restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/Scenes.h"
#include "drivers/Autopilot.h"
#include "persistence/Keys.h"
#include "persistence/RunState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/HeadlessGame.h"
#include "vehicle/Tags.h"
#include "world/TrafficDriver.h"
#include "world/TrafficSpawner.h"

namespace rv {
namespace {

constexpr int kFramesPerSecond = 60;

class AutopilotRestart : public ::testing::Test {
 protected:
  AutopilotRestart() {
    content::RegisterScenes(game.engine().scenes());
    game.engine().SetFrameScript([this](Engine& e) { pilot.Frame(e); });
    game.engine().scenes().LoadScene("summer2");
    Seconds(5.0f);  // under way
  }
  ~AutopilotRestart() override { game.engine().SetFrameScript(nullptr); }

  void Seconds(float s) { game.Run(static_cast<int>(s * kFramesPerSecond)); }
  // Runs until the autopilot has restarted the level, at most `limit` seconds; returns how long it took.
  float UntilRestart(float limit) {
    int frames = 0;
    while (Report()["restarts"] == 0 && frames < limit * kFramesPerSecond) {
      game.Run(1);
      ++frames;
    }
    EXPECT_EQ(Report()["restarts"], 1);
    return static_cast<float>(frames) / kFramesPerSecond;
  }
  GameObject* Car() { return game.scene().FindWithTag(kPlayerTag); }
  nlohmann::json Report() const {
    nlohmann::json r;
    pilot.Report(r);
    return r;
  }
  // The car has left its start behind it along its lane.
  void ExpectDrivingAway(GameObject* car, const Vec3& start) {
    Seconds(5.0f);
    EXPECT_GT(Dot(car->transform().position() - start, car->transform().forward()), 20.0f);
  }

  test::HeadlessGame game;
  drivers::Autopilot pilot;
};

TEST_F(AutopilotRestart, AfterACrashItDrivesTheNewCarAndCountsOn) {
  GameObject* first = Car();
  ASSERT_NE(first, nullptr);
  first->GetComponent<RunState>()->runState = RunState::kGameOver;
  EXPECT_LE(UntilRestart(1.0f), 0.1f) << "at once";
  Seconds(0.1f);  // the new level starts and the autopilot takes over
  GameObject* second = Car();
  ASSERT_NE(second, nullptr);
  const nlohmann::json r = Report();
  SCOPED_TRACE(r.dump());
  EXPECT_EQ(r["crashes"], 1);
  EXPECT_EQ(r["restarts"], 1);
  EXPECT_EQ(r["stalls"], 0);
  EXPECT_GT(r["distance_km"].get<double>(), 0.0) << "the first run's distance is kept";
  ExpectDrivingAway(second, second->transform().position());
}

TEST_F(AutopilotRestart, ACarThatMakesNoHeadwayIsRestarted) {
  Car()->GetComponent<Rigidbody>()->SetKinematic(true);  // stuck where it is
  // The car last made headway within the five seconds before it got stuck.
  EXPECT_GT(UntilRestart(drivers::Autopilot::kStallSeconds + 1.0f), drivers::Autopilot::kStallSeconds - 5.0f);
  Seconds(0.1f);
  const nlohmann::json r = Report();
  EXPECT_EQ(r["stalls"], 1);
  EXPECT_EQ(r["crashes"], 0);
  EXPECT_EQ(r["restarts"], 1);
  GameObject* car = Car();
  ASSERT_NE(car, nullptr);
  ExpectDrivingAway(car, car->transform().position());
}

// A car ahead that holds it to a crawl (here one standing in its lane) makes it pull into the lane
// on its left to pass, where the autopilot once waited behind it until it gave up on the level.
TEST_F(AutopilotRestart, ACarStandingInItsLaneMakesItPullOutToPass) {
  constexpr int kTrafficWaitSeconds = 60;
  constexpr float kAhead = 60.0f;        // m, room to stop from cruising
  constexpr float kPassSeconds = 20.0f;  // to stop behind it, wait and pull out
  keys::Write(game.engine().store(), keys::kTrafficDensity, 3);
  // A straight road: the car put straight ahead stands in the autopilot's lane, not beside it round a bend.
  keys::Write(game.engine().store(), keys::kTurns, 1);
  game.engine().scenes().LoadScene("summer2");
  Seconds(1.0f);
  GameObject* car = Car();
  ASSERT_NE(car, nullptr);
  const auto* spawner = game.scene().FindObjectOfType<TrafficSpawner>();
  ASSERT_NE(spawner, nullptr);
  GameObject* blocker = nullptr;
  for (int second = 0; !blocker && second < kTrafficWaitSeconds; ++second) {
    Seconds(1.0f);
    for (const SpawnedTraffic& t : spawner->sameWayTraffic)
      if (!blocker && t.Instantiated) blocker = t.Instantiated.get();
  }
  ASSERT_NE(blocker, nullptr) << "no traffic to stand in the way";
  const Transform& t = car->transform();
  // Its driver stopped, it stands where it is put and is known to be in the autopilot's lane.
  auto* driver = blocker->GetComponent<TrafficDriver>();
  driver->SetEnabled(false);
  driver->rightBorderDistance = drivers::Autopilot::kOuterLane;
  blocker->GetComponent<Rigidbody>()->SetKinematic(true);
  blocker->transform().SetPositionAndRotation(t.position() + kAhead * t.forward(), t.rotation());
  // Nothing else on the road: whether the autopilot finds a gap in passing traffic is not the point.
  auto* traffic = const_cast<TrafficSpawner*>(spawner);
  traffic->SetEnabled(false);
  for (auto* cars : {&traffic->sameWayTraffic, &traffic->oncomingTraffic})
    for (const SpawnedTraffic& other : *cars)
      if (other.Instantiated && other.Instantiated.get() != blocker)
        game.scene().Destroy(other.Instantiated.get());
  float farthestFromBorder = 0.0f;  // m, from the right border
  for (int frame = 0; frame < kPassSeconds * kFramesPerSecond; ++frame) {
    game.Run(1);
    // A restart has taken the car, and its transform, away with its level.
    ASSERT_EQ(Report()["restarts"], 0) << Report().dump();
    RaycastHit hit;
    if (game.scene().physics().Raycast(t.position() + 0.6f * t.up(), t.right(), hit,
                                       TrafficDriver::kSideRayLength, LayerBit(kRoadBorderLayer)))
      farthestFromBorder = std::max(farthestFromBorder, hit.distance);
  }
  EXPECT_GT(farthestFromBorder, drivers::Autopilot::kOuterLane + 0.5f * content::road::kLaneWidth);
}

}  // namespace
}  // namespace rv
