// Tyre smoke: emission, the particle limit, Stop letting live particles finish, child systems.
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

// The sparks object is a child of the wheel, so tests can watch a call on the parent reach down
// and a call on the child stay put. Both systems keep their default settings, and a test changes
// what it needs after loading.
class SmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.Load([this](Scene& s) {
      GameObject* wheel = s.CreateObject("wheel");
      smoke_ = wheel->AddComponent<ParticleSystem>();
      child_ = s.CreateObject("sparks", wheel)->AddComponent<ParticleSystem>();
    });
  }
  float Lifetime() const { return smoke_->startLifetime * 1.2f; }  // the longest a particle lives
  test::HeadlessGame game_;
  ParticleSystem* smoke_ = nullptr;
  ParticleSystem* child_ = nullptr;
};

TEST_F(SmokeTest, PlaysOnAwakeAtItsEmissionRate) {
  EXPECT_TRUE(smoke_->isEmitting());
  // The limit is moved out of the way so the count follows from the rate alone: 20/s for half a
  // second owes 10, with 2 either way for frame rounding. This holds only while no particle dies
  // within that half second.
  smoke_->maxParticles = 1000;
  game_.RunSeconds(0.5f);
  EXPECT_NEAR(smoke_->particleCount(), smoke_->emissionRate * 0.5f, 2.0f);
}

TEST_F(SmokeTest, NeverHoldsMoreThanItsLimit) {
  smoke_->maxParticles = 5;
  // Sixty frames make one second, in which 20/s would owe about 20 particles, so the limit of 5
  // must bite. Checking after each frame catches an overshoot that a check at the end would miss.
  for (int i = 0; i < 60; ++i) {
    game_.Run(1);
    ASSERT_LE(smoke_->particleCount(), 5);
  }
  EXPECT_EQ(smoke_->particleCount(), 5);
  // Lowering the limit keeps who is alive but lets no one new in until they are fewer.
  smoke_->maxParticles = 2;
  game_.Run(1);
  EXPECT_LE(smoke_->particleCount(), 5);
  // By now everything born under the old limit has died, so what is left was let in under the
  // limit of 2.
  game_.RunSeconds(Lifetime() + 0.1f);
  EXPECT_LE(smoke_->particleCount(), 2);
}

TEST_F(SmokeTest, StopLetsLiveParticlesFinishHereAndInChildren) {
  game_.RunSeconds(0.5f);
  const int alive = smoke_->particleCount();
  ASSERT_GT(alive, 0);
  ASSERT_GT(child_->particleCount(), 0);
  smoke_->Stop();
  EXPECT_FALSE(smoke_->isEmitting());
  EXPECT_FALSE(child_->isEmitting());
  game_.Run(1);
  EXPECT_GT(smoke_->particleCount(), 0) << "Stop must not clear the smoke already made";
  EXPECT_LE(smoke_->particleCount(), alive);
  EXPECT_TRUE(smoke_->isAlive());
  game_.RunSeconds(Lifetime() + 0.1f);
  EXPECT_EQ(smoke_->particleCount(), 0);
  EXPECT_EQ(child_->particleCount(), 0);
  EXPECT_FALSE(smoke_->isAlive());
  // Play on the parent must also restart the child that was stopped through it.
  smoke_->Play();
  EXPECT_TRUE(child_->isEmitting());
  game_.RunSeconds(0.2f);
  EXPECT_GT(smoke_->particleCount(), 0);
}

TEST_F(SmokeTest, StoppingAChildLeavesTheParentSmoking) {
  child_->Stop();
  EXPECT_TRUE(smoke_->isEmitting());
  EXPECT_FALSE(child_->isEmitting());
}

TEST_F(SmokeTest, SmokeStaysBehindAMovingEmitterAndRisesGrowsAndFades) {
  smoke_->spread = 0.0f;
  smoke_->shapeRadius = 0.0f;
  game_.Run(1);
  ASSERT_EQ(smoke_->particleCount(), 0);  // 20/s over one 1/60 s frame: none owed yet
  game_.RunSeconds(0.1f);
  ASSERT_GT(smoke_->particleCount(), 0);
  // A copy, because the particle in the system goes on ageing. Comparing it with `later` makes
  // sense only while the same particle stays at the front.
  const Particle first = smoke_->particles().front();
  // Smoke tied to the wheel would jump to about z = 10 with it, so a z below 1 tells the two
  // apart.
  smoke_->transform().SetPosition(Vec3(0, 0, 10));
  game_.RunSeconds(0.5f);
  const Particle later = smoke_->particles().front();
  EXPECT_LT(later.position.z, 1.0f) << "particles live in the world, not on the wheel";
  EXPECT_GT(later.position.y, first.position.y);
  EXPECT_GT(smoke_->SizeOf(later), smoke_->SizeOf(first));
  Particle old = later;
  old.age = old.lifetime * 0.99f;
  EXPECT_LT(smoke_->AlphaOf(old), smoke_->AlphaOf(later));
  Particle born = later;
  born.age = 0.0f;
  EXPECT_EQ(smoke_->AlphaOf(born), 0.0f) << "a new puff fades in instead of popping";
}

TEST_F(SmokeTest, PausedTimeFreezesTheSmoke) {
  game_.RunSeconds(0.3f);
  const int count = smoke_->particleCount();
  const float age = smoke_->particles().front().age;
  // If the smoke still noticed time, the next second would add about 20 particles and a second of
  // age. The ages are compared exactly because not even a tiny step may be added.
  game_.engine().time().timeScale = 0.0f;
  game_.RunSeconds(1.0f);
  EXPECT_EQ(smoke_->particleCount(), count);
  EXPECT_EQ(smoke_->particles().front().age, age);
}

TEST(Smoke, OffUntilPlayedWhenNotPlayingOnAwake) {
  test::HeadlessGame game;
  ParticleSystem* p = nullptr;
  game.Load([&](Scene& s) {
    p = s.CreateObject("wheel")->AddComponent<ParticleSystem>();
    // Set while the scene is being built, before the first frame runs.
    p->playOnAwake = false;
  });
  game.RunSeconds(0.5f);
  EXPECT_EQ(p->particleCount(), 0);
  p->Play();
  game.RunSeconds(0.5f);
  EXPECT_GT(p->particleCount(), 0);
}

}  // namespace
}  // namespace rv
