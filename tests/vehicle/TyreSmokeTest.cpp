// Tyre smoke and marks from a real locked-wheel stop on the test track: the smoke waits for the
// skid to last, keeps going a while after the tyre grips again, and follows the "smoke" setting.
#include <gtest/gtest.h>

#include <cmath>

#include "content/road/TestTrack.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "support/HeadlessGame.h"
#include "vehicle/CarController.h"
#include "vehicle/Skidmarks.h"
#include "vehicle/Tags.h"
#include "vehicle/Wheel.h"

namespace rv {
namespace {

constexpr float kStep = Time::kDefaultFixedDeltaTime;  // s: one physics step per frame
constexpr float kSkidSlip = 0.2f;
constexpr float kSpeed = 25.0f;  // m/s
// The hysteresis in steps: a little over Wheel::kSmokeDelay, as the timer starts just above it.
const int kDelaySteps = static_cast<int>(std::lround(Wheel::kSmokeDelay / kStep));

class Smoke : public ::testing::Test {
 protected:
  void Start(int smoke) {
    Store& store = game.engine().store();
    keys::Write(store, keys::kSmoke, smoke);
    keys::Write(store, keys::kSkid, 1);
    keys::Write(store, keys::kESP, 0);  // no anti-lock: the brake locks the wheels
    game.Load(content::BuildTestTrack);
    GameObject* car = game.scene().FindWithTag(kPlayerTag);
    controller = car->GetComponent<CarController>();
    controller->SetEnabled(false);  // the test works the brakes itself
    wheel = controller->wheels[0];
    smoke_ = wheel->gameObject().GetComponent<ParticleSystem>();
    game.RunSeconds(0.5f, kStep);  // settle on the springs
    car->GetComponent<Rigidbody>()->SetVelocity(car->transform().forward() * kSpeed);
    for (Wheel* w : controller->wheels) w->angularVelocity = kSpeed / w->radius;
    Steps(5);
  }
  void Brake(float b) {
    for (Wheel* w : controller->wheels) w->brake = b;
  }
  void Steps(int n) { game.Run(n, kStep); }
  bool Skidding() const { return std::fabs(wheel->slipRatio) > kSkidSlip; }
  // Steps while `condition` holds, at most `limit`; how many it took.
  template <class F>
  int StepsWhile(F condition, int limit) {
    int n = 0;
    while (condition() && n < limit) {
      Steps(1);
      ++n;
    }
    return n;
  }

  test::HeadlessGame game;
  CarController* controller = nullptr;
  Wheel* wheel = nullptr;
  ParticleSystem* smoke_ = nullptr;
};

TEST_F(Smoke, StartsAfterTheSkidHasLastedAndStopsAfterTheTyreHasGrippedAsLong) {
  Start(1);
  ASSERT_NE(smoke_, nullptr);
  ASSERT_FALSE(Skidding());
  ASSERT_FALSE(smoke_->isEmitting());
  Brake(1.0f);
  StepsWhile([&] { return !Skidding(); }, 50);
  ASSERT_TRUE(Skidding());
  const int skidSteps = 1 + StepsWhile([&] { return !smoke_->isEmitting() && Skidding(); }, 100);
  ASSERT_TRUE(Skidding()) << "the car must still slide for the test to mean anything";
  EXPECT_GE(skidSteps, kDelaySteps);
  EXPECT_LE(skidSteps, kDelaySteps + 2);
  EXPECT_EQ(smoke_->maxParticles, static_cast<int>(std::fabs(wheel->slipRatio) * wheel->MaxSmoke));

  Brake(0.0f);
  StepsWhile([&] { return Skidding(); }, 50);
  ASSERT_FALSE(Skidding());
  EXPECT_TRUE(smoke_->isEmitting()) << "the smoke outlasts the skid";
  const int gripSteps = 1 + StepsWhile([&] { return smoke_->isEmitting() && !Skidding(); }, 100);
  EXPECT_GE(gripSteps, kDelaySteps - 1);
  EXPECT_LE(gripSteps, kDelaySteps + 2);
  EXPECT_FALSE(smoke_->isEmitting());
}

TEST_F(Smoke, AShortSkidLeavesMarksButNoSmoke) {
  Start(1);
  Brake(1.0f);
  StepsWhile([&] { return !Skidding(); }, 50);
  Steps(kDelaySteps / 2);
  Brake(0.0f);
  StepsWhile([&] { return Skidding(); }, 50);
  Steps(kDelaySteps * 2);
  EXPECT_FALSE(smoke_->isEmitting());
  EXPECT_EQ(smoke_->particleCount(), 0);
  EXPECT_GT(game.scene().FindObjectOfType<Skidmarks>()->segmentCount(), 0)
      << "the skid still marked the road";
}

TEST_F(Smoke, WithTheSettingOffThereIsNoSmokeHoweverLongTheSkid) {
  Start(0);
  Brake(1.0f);
  Steps(2 * kDelaySteps);
  EXPECT_TRUE(Skidding());
  EXPECT_FALSE(smoke_->isEmitting());
  EXPECT_EQ(smoke_->particleCount(), 0);
}

}  // namespace
}  // namespace rv
