#pragma once
// A driving level for tests: the real level scene with its road generator and traffic spawner,
// the player's car and the traffic cars, driven by putting the car where a test wants it, one
// physics step at a time.
#include <gtest/gtest.h>

#include <vector>

#include "content/road/Levels.h"
#include "persistence/Keys.h"
#include "persistence/RunState.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "support/HeadlessGame.h"
#include "vehicle/CarController.h"
#include "world/RoadGenerator.h"
#include "world/TrafficSpawner.h"

namespace rv::test {

// Straight pieces laid from the start sit at whole multiples of this along z.
inline constexpr float kSpacing = RoadGenerator::kPieceSpacing;
inline constexpr float kGateDistance = 355.0f;  // m from the origin where the road waits

class LevelTest : public ::testing::Test {
 protected:
  struct Options {
    int lanes = 4;
    int turns = 1;  // off: a straight road along z, so positions are easy to reason about
    int trafficDensity = 0;
    bool bonus = false;
  };

  void LoadLevel(const Options& o) {
    Store& store = game.engine().store();
    keys::Write(store, keys::kTurns, o.turns);
    keys::Write(store, keys::kTrafficDensity, o.trafficDensity);
    game.Load([o](Scene& s) { content::BuildLevel(s, {kTestSceneIndex, "test", o.lanes, o.bonus}); });
    roadGenerator = game.scene().FindObjectOfType<RoadGenerator>();
    ASSERT_NE(roadGenerator, nullptr);
    spawner = roadGenerator->gameObject().GetComponent<TrafficSpawner>();
    ASSERT_NE(spawner, nullptr);
    car = roadGenerator->Player.get();
    ASSERT_NE(car, nullptr);
    body = car->GetComponent<Rigidbody>();
    // The test is the driver: it puts the car where it wants it, step by step.
    car->GetComponent<CarController>()->SetEnabled(false);
  }

  // One physics step with the car put at `position`, facing `yaw` degrees and moving at `kmh` along
  // its facing (negative: backward).
  void StepAt(const Vec3& position, float yaw, float kmh) {
    car->transform().SetPositionAndRotation(position, Euler(0.0f, yaw, 0.0f));
    body->SetVelocity(car->transform().forward() * (kmh / kMsToKmh));
    body->SetAngularVelocity(Vec3(0.0f));
    game.Run(1, Time::kDefaultFixedDeltaTime);
  }
  void StepAtZ(float z, float yaw, float kmh) { StepAt(Vec3(0.0f, lift, z), yaw, kmh); }
  // One step `metres` on along z from where the car is (across world shifts too), facing the
  // forward end or the backward end, moving forward at 20 km/h.
  void Advance(float metres, bool facingBackward = false) {
    const float dir = facingBackward ? -1.0f : 1.0f;
    StepAtZ(car->transform().position().z + dir * metres, facingBackward ? 180.0f : 0.0f, 20.0f);
  }
  // Holds the car at one place for a number of steps, so the road can grow to what is due there.
  void HoldAtZ(float z, float yaw, float kmh, int steps = 12) {
    for (int i = 0; i < steps; ++i) StepAtZ(z, yaw, kmh);
  }

  // One physics step with the car on the middle of the outer forward lane of `piece`, facing along
  // the piece (or against it), moving at `kmh` along its facing: it follows the road round bends.
  void StepOn(const RoadGenerated& piece, bool facingBackward, float kmh) {
    const Transform& lane = *piece.Instantiated->transform().GetChild(2 + roadGenerator->laneCount);
    StepAt(lane.position(), lane.eulerAngles().y + (facingBackward ? 180.0f : 0.0f), kmh);
  }

  // One step on the road `behind` pieces before the frontier of `list`, where a piece is due. Past
  // the 355 m gate, where nothing is laid, it moves on to the frontier itself, beyond the shift
  // distance, as a car driving on would.
  void FollowRoad(const std::vector<RoadGenerated>& list, size_t behind, float kmh) {
    const size_t index = roadGenerator->dist >= kGateDistance ? list.size() - 1
                         : list.size() > behind               ? list.size() - behind
                                                              : 0;
    StepOn(list[index], false, kmh);
  }

  static std::vector<GameObject*> Pieces(const std::vector<RoadGenerated>& list) {
    std::vector<GameObject*> out;
    for (const auto& r : list) out.push_back(r.Instantiated.get());
    return out;
  }
  static float Z(const RoadGenerated& r) { return r.Instantiated->transform().position().z; }

  HeadlessGame game;
  float lift = 0.0f;  // m the car is held above the road; above the traffic's roofs it meets none
  RoadGenerator* roadGenerator = nullptr;
  TrafficSpawner* spawner = nullptr;
  GameObject* car = nullptr;
  Rigidbody* body = nullptr;
};

}  // namespace rv::test
