// The traffic driver on a real road: the braking rule and its pedals, the motor cut, the lane
// change's moving target, its blinking signal and its decision, the lane triggers, and the ground
// timer that asks for the car's removal.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/cars/TrafficCars.h"
#include "content/road/RoadPieces.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "support/HeadlessGame.h"
#include "world/RoadGenerator.h"
#include "world/TrafficDriver.h"
#include "world/TrafficTrigger.h"

namespace rv {
namespace {

using test::HeadlessGame;

constexpr int kLanes = 6;
constexpr float kStep = Time::kDefaultFixedDeltaTime;

// A straight six-lane road from z = -80 to z = 520 and one saloon on it.
class TrafficCarTest : public ::testing::Test {
 protected:
  // `lane` counts the lanes toward the forward end from the centre line, 0..2.
  void Build(int lane, float z = 0.0f) {
    game.Load([](Scene& s) {
      s.physics().IgnoreLayerCollision(kLaneTriggerLayer, kLaneTriggerLayer);
      for (int i = -1; i < 7; ++i)
        s.Instantiate(content::RoadPiece(content::RoadPieceKind::Straight, kLanes),
                      Vec3(0.0f, 0.0f, static_cast<float>(i) * RoadGenerator::kPieceSpacing), kIdentity);
    });
    laneX = content::LaneOffset(lane);
    car = game.scene().Instantiate(content::TrafficCar(content::kSaloon), Vec3(laneX, 0.0f, z), kIdentity);
    driver = car->GetComponent<TrafficDriver>();
    body = car->GetComponent<Rigidbody>();
  }
  // A wall across the lane whose near face is `gap` metres ahead of the forward ray's origin.
  GameObject* ObstacleAhead(float gap) {
    GameObject* o = game.scene().CreateObject("Obstacle");
    const float front = driver->forwardRayOrigin->transform().position().z + gap;
    o->transform().SetPosition(Vec3(laneX, 1.0f, front + 0.5f));
    o->AddComponent<BoxCollider>()->Set(Vec3(0.0f), Vec3(3.0f, 2.0f, 1.0f));
    return o;
  }
  // One step at `kmh` straight ahead.
  void Step(float kmh) {
    body->SetVelocity(car->transform().forward() * (kmh / kMsToKmh));
    game.Run(1, kStep);
  }

  HeadlessGame game;
  float laneX = 0.0f;
  GameObject* car = nullptr;
  TrafficDriver* driver = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(TrafficCarTest, StartFindsTheBordersAndTheMasks) {
  Build(2);
  game.Run(1, kStep);
  const float border = content::RoadBorderOffset(kLanes);
  EXPECT_NEAR(driver->StartDistance, border - laneX, 0.05f);
  EXPECT_EQ(driver->SteerDistance, driver->StartDistance);
  EXPECT_NEAR(driver->StartLeftDistance, border + laneX, 0.05f);
  EXPECT_EQ(driver->obstacleMask, ~(LayerBit(8) | LayerBit(9) | LayerBit(kRoadBarrierLayer)));
  EXPECT_EQ(driver->speedLimitFactor, 1.0f);
}

// The wheel models follow their colliders every frame: on the suspension, steered and spun.
TEST_F(TrafficCarTest, WheelModelsFollowTheirColliders) {
  Build(2);
  for (int i = 0; i < 50; ++i) Step(40.0f);
  const std::pair<WheelCollider*, GameObject*> wheels[] = {{driver->FLCol, driver->FLMesh},
                                                           {driver->FRCol, driver->FRMesh},
                                                           {driver->RLCol, driver->RLMesh},
                                                           {driver->RRCol, driver->RRMesh}};
  std::vector<Quat> before;
  for (const auto& [collider, model] : wheels) before.push_back(model->transform().rotation());
  Step(40.0f);
  for (size_t i = 0; i < std::size(wheels); ++i) {
    const auto& [collider, model] = wheels[i];
    SCOPED_TRACE(model->name);
    Vec3 position;
    Quat rotation;
    collider->GetWorldPose(position, rotation);
    EXPECT_NEAR(glm::distance(model->transform().position(), position), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(model->transform().rotation(), rotation)), 1.0f, 1e-6f);
    EXPECT_GT(AngleBetween(model->transform().rotation() * kUp, before[i] * kUp), 0.1f) << "spinning";
  }
}

// The car brakes for anything nearer than its braking distance (0.35 s per km/h, whole metres)
// plus 4 m, and when it steers hard above 84 % of its top speed.
TEST_F(TrafficCarTest, BrakingRule) {
  struct Case {
    float kmh;
    std::optional<float> gap;  // m to an obstacle ahead of the ray's origin; none: nothing within 50 m
    float steering;
    bool brakes;
  };
  const Case cases[] = {
      {90.0f, 34.5f, 0.0f, true},
      {90.0f, 35.5f, 0.0f, false},
      {0.0f, 3.5f, 0.0f, true},
      {0.0f, 4.5f, 0.0f, false},
      {50.0f, 20.5f, 0.0f, true},
      {50.0f, 21.5f, 0.0f, false},
      {80.0f, std::nullopt, 0.05f, true},
      {80.0f, std::nullopt, -0.05f, true},
      {80.0f, std::nullopt, 0.03f, false},
      {70.0f, std::nullopt, 0.05f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kmh) + " km/h, gap " + (c.gap ? std::to_string(*c.gap) : "none") +
                 ", steering " + std::to_string(c.steering));
    Build(1);
    game.Run(1, kStep);  // start
    if (c.gap) ObstacleAhead(*c.gap);
    driver->steering = c.steering;
    Step(c.kmh);
    EXPECT_EQ(driver->clearAhead, c.gap ? std::trunc(*c.gap) : 50.0f);
    EXPECT_EQ(driver->brake > 0.0f, c.brakes);
    EXPECT_EQ(driver->throttle == 0.0f, c.brakes);
  }
}

TEST_F(TrafficCarTest, PedalsGrowBy0055AStepToTheirTopAndTheStopLampsFollowTheBrake) {
  Build(1);
  game.Run(1, kStep);
  GameObject* wall = ObstacleAhead(2.0f);
  for (int n = 1; n <= 21; ++n) {
    Step(0.0f);
    EXPECT_NEAR(driver->brake, std::min(n, 19) * 0.055f, 1e-4f) << "step " << n;
    EXPECT_EQ(driver->throttle, 0.0f);
    EXPECT_EQ(driver->stopLight[0]->activeSelf(), driver->brake > 0.27f) << "step " << n;
  }
  game.scene().Destroy(wall);
  game.Run(1, 0.0f);
  int steps = 0;
  for (; steps < 30 && driver->throttle < 1.0f; ++steps) Step(0.0f);
  EXPECT_EQ(steps, 19);
  EXPECT_NEAR(driver->throttle, 1.045f, 1e-4f);
  EXPECT_EQ(driver->brake, 0.0f);
  // The lamps stay lit 0.42 s of real time after the last hard brake.
  EXPECT_TRUE(driver->stopLight[0]->activeSelf() || steps * kStep > 0.42f);
  for (int i = 0; i < 30; ++i) Step(0.0f);
  EXPECT_FALSE(driver->stopLight[0]->activeSelf());
  EXPECT_FALSE(driver->stopLight[1]->activeSelf());
}

TEST_F(TrafficCarTest, AboveTopSpeedTheMotorGivesOnePercent) {
  for (float kmh : {89.0f, 91.0f}) {
    Build(1);
    game.Run(1, kStep);
    Step(kmh);
    const float factor = kmh > driver->maxSpeed ? 0.01f : 1.0f;
    EXPECT_EQ(driver->speedLimitFactor, factor);
    EXPECT_NEAR(driver->RLCol->motorTorque, factor * driver->throttle * static_cast<float>(driver->maxTorque),
                1e-3f);
    EXPECT_NEAR(driver->RRCol->motorTorque, driver->RLCol->motorTorque, 1e-6f);
    EXPECT_EQ(driver->FLCol->motorTorque, 0.0f);
  }
}

// A lane change moves the steering target 3.75 m, slowly for its first 0.35 m and its last 0.65 m
// and twice as fast between, in proportion to the speed; the turn signal blinks meanwhile.
TEST_F(TrafficCarTest, LaneChangeTargetMovesThreeSpeedsAndEndsOneLaneOver) {
  constexpr float kmh = 60.0f;
  for (bool left : {true, false}) {
    SCOPED_TRACE(left ? "left" : "right");
    Build(1);
    game.Run(1, kStep);
    const float s = driver->StartDistance, leftRoom = driver->StartLeftDistance;
    (left ? driver->changingLeft : driver->changingRight) = true;
    const float dir = left ? 1.0f : -1.0f;
    auto& lamps = left ? driver->LeftLight : driver->RightLight;
    int steps = 0;
    bool seenFast = false;
    while ((left ? driver->changingLeft : driver->changingRight) && steps < 400) {
      const float moved = dir * (driver->SteerDistance - s);
      Step(kmh);
      ++steps;
      const float step = dir * (driver->SteerDistance - s) - moved;
      if (!(left ? driver->changingLeft : driver->changingRight)) break;
      // Slow: 0.0002 m per km/h; fast: twice that; crossing a boundary both apply in one step.
      if (moved < 0.35f - 0.012f || moved >= 3.1f) {
        EXPECT_NEAR(step, kmh * 0.0002f, 1e-5f) << "at " << moved;
      } else if (moved >= 0.35f && moved < 3.1f - 0.024f) {
        EXPECT_NEAR(step, kmh * 0.0004f, 1e-5f) << "at " << moved;
      }
      seenFast |= std::fabs(step - kmh * 0.0004f) < 1e-5f;
      // 17 steps dark, then 17 lit, then dark again.
      const bool lit = steps >= 18 && steps <= 34;
      if (steps <= 50) {
        EXPECT_EQ(lamps[0]->activeSelf(), lit) << "step " << steps;
      }
    }
    EXPECT_TRUE(seenFast);
    EXPECT_NEAR(steps, 198, 3);
    EXPECT_NEAR(dir * (driver->StartDistance - s), 3.75f, 0.02f);
    EXPECT_EQ(driver->StartDistance, driver->SteerDistance);
    EXPECT_NEAR(driver->StartLeftDistance, leftRoom - dir * 3.75f, 1e-4f);
    EXPECT_FALSE(lamps[0]->activeSelf());
    EXPECT_FALSE(lamps[1]->activeSelf());
  }
}

// Every traffic car, at its top speed, follows the moving target of a lane change to the right and
// back closely enough that its steering never goes past full lock (which would throw it about).
TEST(TrafficCarTemplates, ChangeLaneAtTopSpeedWithoutLosingTheTarget) {
  for (const content::TrafficCarModel* model : {&content::kHatchback, &content::kSaloon, &content::kVan}) {
    SCOPED_TRACE(model->name);
    HeadlessGame game;
    game.Load([](Scene& s) {
      for (int i = -1; i < 14; ++i)
        s.Instantiate(content::RoadPiece(content::RoadPieceKind::Straight, kLanes),
                      Vec3(0.0f, 0.0f, static_cast<float>(i) * RoadGenerator::kPieceSpacing), kIdentity);
    });
    GameObject* car = game.scene().Instantiate(content::TrafficCar(*model),
                                               Vec3(content::LaneOffset(0), 0.0f, 0.0f), kIdentity);
    auto* driver = car->GetComponent<TrafficDriver>();
    constexpr int kUpToSpeed = 1100, kBack = 1600, kEnd = 2000;  // steps
    float worst = 0.0f;
    for (int i = 0; i < kEnd; ++i) {
      if (i == kUpToSpeed) driver->changingRight = true;
      if (i == kBack) driver->changingLeft = true;
      game.Run(1, kStep);
      if (i < kUpToSpeed) continue;
      worst = std::max(worst, std::fabs(driver->rightBorderDistance - driver->SteerDistance));
      ASSERT_LE(std::fabs(driver->steering), 1.0f) << "step " << i << " at " << driver->speedKmh << " km/h";
    }
    EXPECT_NEAR(driver->speedKmh, driver->maxSpeed, 2.0f);
    EXPECT_LT(worst, 0.3f);
    EXPECT_NEAR(car->transform().position().x, content::LaneOffset(0), 0.1f);  // back in its own lane
  }
}

// Slowing down behind something, on a straight course (steering within 0.02 either way), below 89 %
// of the top speed, the car changes left when the left border is more than 17.5 m away and the lane
// there is free, otherwise right when that lane is free; one change at a time.
TEST_F(TrafficCarTest, LaneChangeDecision) {
  enum Expect { None, Left, Right };
  struct Case {
    const char* name;
    float leftRoom;  // m to the left border
    bool leftFree, rightFree;
    bool leftUnderWay, rightUnderWay;
    float kmh;
    float gap;  // m to the obstacle ahead; 60: nothing within the look-ahead
    float steering;
    Expect expect;
  };
  const Case cases[] = {
      {"both free, room on the left", 20.0f, true, true, false, false, 60.0f, 20.0f, 0.0f, Left},
      {"exactly 17.5 m on the left", 17.5f, true, true, false, false, 60.0f, 20.0f, 0.0f, Right},
      {"left lane taken", 20.0f, false, true, false, false, 60.0f, 20.0f, 0.0f, Right},
      {"both taken", 20.0f, false, false, false, false, 60.0f, 20.0f, 0.0f, None},
      {"right change under way", 20.0f, true, true, false, true, 60.0f, 20.0f, 0.0f, Right},
      {"left change under way", 17.5f, true, true, true, false, 60.0f, 20.0f, 0.0f, Left},
      {"nothing ahead", 20.0f, true, true, false, false, 60.0f, 60.0f, 0.0f, None},
      {"not braking", 20.0f, true, true, false, false, 60.0f, 30.0f, 0.0f, None},
      {"steering at the straight band's edge", 20.0f, true, true, false, false, 60.0f, 20.0f, 0.02f, Left},
      {"steering a little the other way", 20.0f, true, true, false, false, 60.0f, 20.0f, -0.015f, Left},
      {"steering", 20.0f, true, true, false, false, 60.0f, 20.0f, 0.03f, None},
      {"too fast", 20.0f, true, true, false, false, 81.0f, 20.0f, 0.0f, None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(1);
    game.Run(1, kStep);
    if (c.gap < TrafficDriver::kForwardRayLength) ObstacleAhead(c.gap);
    driver->StartLeftDistance = c.leftRoom;
    driver->trigLeft->vacant = c.leftFree;
    driver->trigRight->vacant = c.rightFree;
    driver->changingLeft = c.leftUnderWay;
    driver->changingRight = c.rightUnderWay;
    driver->steering = c.steering;
    Step(c.kmh);
    EXPECT_EQ(driver->changingLeft, c.expect == Left);
    EXPECT_EQ(driver->changingRight, c.expect == Right);
  }
}

// A zone with two loose boxes that a test moves in and out; no gravity, so they stay put.
class TriggerZone : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Load([this](Scene& s) {
      s.physics().SetGravity(Vec3(0.0f));
      GameObject* z = s.CreateObject("Zone");
      z->layer = kLaneTriggerLayer;
      auto* c = z->AddComponent<BoxCollider>();
      c->SetTrigger(true);
      c->Set(Vec3(0.0f), Vec3(3.0f, 1.0f, 8.0f));
      zone = z->AddComponent<TrafficTrigger>();
      for (GameObject*& box : boxes) {
        box = s.CreateObject("Box");
        box->AddComponent<Rigidbody>()->SetMass(1000.0f);
        box->AddComponent<BoxCollider>()->Set(Vec3(0.0f), Vec3(1.0f, 0.5f, 1.0f));
      }
    });
    Move(0, false);
    Move(1, false);
    game.Run(2, kStep);
  }
  // Puts box `i` in the zone (at its front or back half) or well away from it.
  void Move(int i, bool in) {
    boxes[i]->transform().SetPosition(in ? Vec3(0.0f, 0.0f, i == 0 ? 2.0f : -2.0f)
                                         : Vec3(0.0f, 0.0f, 30.0f + 5.0f * i));
  }

  HeadlessGame game;
  TrafficTrigger* zone = nullptr;
  GameObject* boxes[2] = {nullptr, nullptr};
};

TEST_F(TriggerZone, EmptyOnlyAfterSomethingHasLeft) {
  EXPECT_FALSE(zone->vacant);  // nothing has left it yet
  Move(0, true);
  game.Run(1, kStep);
  EXPECT_FALSE(zone->vacant);
  Move(0, false);
  game.Run(1, kStep);
  EXPECT_TRUE(zone->vacant);
  Move(0, true);
  game.Run(1, kStep);
  EXPECT_FALSE(zone->vacant);
  zone->vacant = true;
  game.Run(1, kStep);  // still inside
  EXPECT_FALSE(zone->vacant);
}

TEST_F(TriggerZone, OneOfTwoLeavingDoesNotEmptyTheZone) {
  Move(0, true);
  Move(1, true);
  game.Run(1, kStep);
  Move(0, false);
  game.Run(1, kStep);
  EXPECT_FALSE(zone->vacant);
  Move(1, false);
  game.Run(1, kStep);
  EXPECT_TRUE(zone->vacant);
}

// The lane triggers sit over the neighbouring lanes; beside the outer lane the right one meets the
// border, piece after piece, so a car there never changes right, off the road.
TEST_F(TrafficCarTest, OuterLanesRightTriggerAlwaysSeesTheBorder) {
  Build(2, RoadGenerator::kPieceSpacing / 2 - 20.0f);  // just short of a seam between two pieces
  game.Run(2, kStep);
  EXPECT_EQ(driver->trigRight->gameObject().layer, 9);
  EXPECT_NEAR(driver->trigRight->transform().position().x - car->transform().position().x, 3.75f, 0.05f);
  EXPECT_NEAR(driver->trigLeft->transform().position().x - car->transform().position().x, -3.75f, 0.05f);
  driver->trigLeft->vacant = true;
  const float start = car->transform().position().z;
  while (car->transform().position().z < start + 2 * RoadGenerator::kPieceSpacing) {
    Step(60.0f);
    ASSERT_FALSE(driver->trigRight->vacant) << "at z " << car->transform().position().z;
    EXPECT_TRUE(driver->trigLeft->vacant);  // the middle lane beside it is empty
  }
}

class GroundTimer : public TrafficCarTest {
 protected:
  // Holds the car up in the air for one step; returns how many steps its driver has seen it there.
  int HoldAloft() {
    car->transform().SetPositionAndRotation(Vec3(laneX, 3.0f, 0.0f), kIdentity);
    body->SetVelocity(Vec3(0.0f));
    game.Run(1, kStep);
    return static_cast<int>(std::lround((1.0f - driver->groundTimer) / 0.05f));
  }
};

TEST_F(GroundTimer, TheTwentiethStepInTheAirAsksForRemoval) {
  Build(1);
  game.Run(10, kStep);
  ASSERT_TRUE(driver->FRCol->isGrounded());
  int seen = 0;
  while (seen < 20) {
    seen = HoldAloft();
    EXPECT_EQ(driver->Delete, seen >= 20) << seen << " steps in the air";
    if (seen >= 1) {
      EXPECT_EQ(driver->FRCol->center, Vec3(0.0f, driver->FRCol->suspensionDistance, 0.0f));
    }
  }
}

TEST_F(GroundTimer, LandingAfterNineteenStepsKeepsTheCarGoing) {
  Build(1);
  game.Run(10, kStep);
  // The driver sees each step's ground contact in the next step: after 18 seen in the air, the
  // car put down now is seen in the air once more, the 19th time, and then on the ground.
  while (HoldAloft() < 18) {
  }
  // Down on the road again, low enough for the raised wheels to reach it.
  car->transform().SetPositionAndRotation(Vec3(laneX, -0.15f, 0.0f), kIdentity);
  body->SetVelocity(Vec3(0.0f));
  game.Run(1, kStep);
  EXPECT_NEAR(driver->groundTimer, 1.0f - 19 * 0.05f, 1e-4f);
  EXPECT_FALSE(driver->Delete);
  game.Run(1, kStep);
  EXPECT_EQ(driver->groundTimer, 1.0f);
  EXPECT_FALSE(driver->Delete);
  for (WheelCollider* w : {driver->FLCol, driver->FRCol, driver->RLCol, driver->RRCol})
    EXPECT_EQ(w->center, Vec3(0.0f));
}

// While the timer is below 1 the car keeps steering on its last measurement of the border.
TEST_F(GroundTimer, BorderDistanceIsNotMeasuredWhileTheTimerIsDown) {
  Build(1);
  game.Run(10, kStep);
  const float measured = driver->rightBorderDistance;
  driver->groundTimer = 0.5f;  // on the ground with the wheels down, nothing resets it
  car->transform().SetPosition(car->transform().position() + Vec3(1.0f, 0.0f, 0.0f));
  game.Run(1, kStep);
  EXPECT_EQ(driver->rightBorderDistance, measured);
  driver->groundTimer = 1.0f;
  game.Run(1, kStep);
  EXPECT_NEAR(driver->rightBorderDistance, measured - 1.0f, 0.1f);
}

}  // namespace
}  // namespace rv
