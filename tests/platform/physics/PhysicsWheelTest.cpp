// A traffic-car-like body on four wheel colliders: it sits, drives, brakes and steers.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestScene.h"
#include "platform/physics/WheelCollider.h"

namespace rv::test {
namespace {

constexpr float kCarMass = 1200.0f;  // kg
const char* const kWheels[] = {"FL", "FR", "RL", "RR"};

// Body box from the wheel mounts up; wheels at the corners of a 2.6 m × 1.6 m rectangle.
void BuildCar(Scene& s, const Vec3& position, bool triggerUnderWheels = false) {
  MakeGround(s, "ground", 0.0f, 8, 50.0f);
  if (triggerUnderWheels) MakeBox(s, "zone", {0, 0.2f, 0}, {6, 0.4f, 8}, 0.0f, true);
  GameObject* car = s.CreateObject("car");
  car->transform().SetPosition(position);
  car->AddComponent<BoxCollider>()->Set({0, 0.4f, 0}, {1.8f, 0.8f, 4.2f});
  auto* body = car->AddComponent<Rigidbody>();
  body->SetMass(kCarMass);
  body->SetCenterOfMass({0, 0.1f, 0});
  const Vec3 mounts[] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
  for (int i = 0; i < 4; ++i) {
    GameObject* w = s.CreateObject(kWheels[i], car);
    w->transform().SetLocalPosition(mounts[i]);
    w->AddComponent<WheelCollider>();
  }
}

// The car in its scene, with the driver's three controls.
class Car {
 public:
  explicit Car(bool triggerUnderWheels = false)
      : t_([triggerUnderWheels](Scene& s) {
          BuildCar(s, {0, 0.6f, 0}, triggerUnderWheels);
        }) {}

  PhysicsTestScene& scene() { return t_; }
  WheelCollider& wheel(int i) { return *t_.Get<WheelCollider>(kWheels[i]); }
  Rigidbody& body() { return *t_.Get<Rigidbody>("car"); }
  Transform& transform() { return t_.Find("car")->transform(); }
  float forwardSpeed() { return Dot(body().velocity(), transform().forward()); }
  // Rear-wheel drive, brakes on all four, the front wheels steer.
  void Drive(float motor, float brake, float steer) {
    for (int i = 0; i < 4; ++i) {
      wheel(i).motorTorque = i >= 2 ? motor : 0.0f;
      wheel(i).brakeTorque = brake;
      wheel(i).steerAngle = i < 2 ? steer : 0.0f;
    }
  }

 private:
  PhysicsTestScene t_;
};

constexpr float kRestHeight =
    0.2f - 0.084f + 0.34f;  // m: travel left under a quarter of the weight, plus the radius

class CarTest : public ::testing::Test {
 protected:
  WheelCollider& wheel(int i) { return car_.wheel(i); }
  Rigidbody& body() { return car_.body(); }
  Transform& car() { return car_.transform(); }
  PhysicsTestScene& t() { return car_.scene(); }

  Car car_;
};

TEST_F(CarTest, SitsStillOnItsSprings) {
  t().Run(3.0f);
  const Vec3 settled = car().position();
  // Each spring carries a quarter of the weight: 2943 N / 35000 N/m = 0.084 m of 0.2 m used.
  EXPECT_NEAR(settled.y, kRestHeight, 0.03f);
  t().Run(2.0f);
  EXPECT_LT(glm::distance(car().position(), settled), 0.005f);
  EXPECT_LT(Magnitude(body().velocity()), 0.01f);
  EXPECT_LT(Magnitude(body().angularVelocity()), 0.01f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(wheel(i).isGrounded());
    EXPECT_NEAR(wheel(i).rpm(), 0.0f, 0.5f);
    Vec3 p;
    Quat q;
    wheel(i).GetWorldPose(p, q);
    EXPECT_NEAR(p.y, 0.34f, 0.03f);  // the wheel centre a radius above the road
  }
}

TEST(CarOverTrigger, WheelsLookThroughTriggersToTheGround) {
  Car car(true);
  car.scene().Run(3.0f);
  EXPECT_NEAR(car.transform().position().y, kRestHeight, 0.03f);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(car.wheel(i).isGrounded());
}

// A wheel stands only on the layers it is given: one told to leave out the ground's layer finds
// nothing below it, as a traffic car's wheel finds nothing on the top of a wall.
TEST(CarGroundLayers, WheelsStandOnlyOnTheirLayers) {
  constexpr int kWallLayer = 8;
  struct Case {
    uint32_t groundLayers;
    bool grounded;
  };
  for (const Case& c : {Case{kDefaultRaycastLayers, true}, Case{~LayerBit(kWallLayer), false}}) {
    PhysicsTestScene t([&](Scene& s) {
      BuildCar(s, {0, 0.6f, 0});
      s.Find("ground")->layer = kWallLayer;
      for (const char* name : kWheels)
        s.Find(name)->GetComponent<WheelCollider>()->groundLayers = c.groundLayers;
    });
    t.Run(3.0f);  // without ground under its wheels the car comes to rest on its body
    for (const char* name : kWheels) EXPECT_EQ(t.Get<WheelCollider>(name)->isGrounded(), c.grounded) << name;
  }
}

TEST_F(CarTest, DrivesThenBrakesToAStopWithoutReversing) {
  t().Run(1.0f);
  car_.Drive(500.0f, 0.0f, 0.0f);
  t().Run(4.0f);
  // Two rear wheels: 2 × 500 / 0.34 = 2941 N on 1200 kg, about 2.45 m/s².
  const float speed = car_.forwardSpeed();
  EXPECT_GT(speed, 8.0f);
  EXPECT_LT(speed, 11.0f);
  EXPECT_NEAR(car().position().x, 0.0f, 0.3f);
  EXPECT_NEAR(wheel(2).rpm(), speed / 0.34f * 60.0f / (2.0f * kPi), 5.0f);

  car_.Drive(0.0f, 1500.0f, 0.0f);
  // The brake only takes speed out: the car may rock back on its springs as it stops, but it
  // never rolls backwards.
  float furthest = car().position().z;
  float slowestWheel = 0.0f;
  for (int i = 0; i < 200; ++i) {
    t().Run(kStep);
    furthest = std::max(furthest, car().position().z);
    slowestWheel = std::min(slowestWheel, wheel(0).rpm());
  }
  EXPECT_NEAR(car_.forwardSpeed(), 0.0f, 0.01f);
  EXPECT_GT(car().position().z, furthest - 0.03f);
  EXPECT_GT(slowestWheel, -2.0f);
  EXPECT_LT(AngleBetween(car().up(), kUp), 2.0f);
}

TEST(CarSteering, TurnsTheWayOfTheAngle) {
  struct Case {
    float steer;  // degrees
    float side;   // +1 right, -1 left
  };
  for (const Case& c : {Case{15.0f, 1.0f}, Case{-15.0f, -1.0f}}) {
    SCOPED_TRACE(c.steer);
    Car car;
    car.scene().Run(1.0f);
    car.Drive(300.0f, 0.0f, c.steer);
    car.scene().Run(4.0f);
    const Transform& tr = car.transform();
    EXPECT_GT(tr.forward().x * c.side, 0.2f);
    EXPECT_GT(tr.position().x * c.side, 1.0f);
    EXPECT_LT(AngleBetween(tr.up(), kUp), 5.0f);
  }
}

TEST_F(CarTest, WheelInTheAirSpinsUpAndBrakesToExactlyZero) {
  t().physics().SetGravity(Vec3(0.0f));
  car().SetPosition({0, 20, 0});
  t().Run(kStep);
  ASSERT_FALSE(wheel(2).isGrounded());
  wheel(2).motorTorque = 50.0f;
  t().Run(0.5f);
  const float spinning = wheel(2).rpm();
  EXPECT_GT(spinning, 100.0f);
  wheel(2).motorTorque = 0.0f;
  wheel(2).brakeTorque = 20.0f;
  t().Run(2.0f);
  EXPECT_EQ(wheel(2).rpm(), 0.0f);
  Vec3 p;
  Quat q;
  wheel(2).GetWorldPose(p, q);
  EXPECT_NEAR(p.y, 20.0f - 0.2f, 1e-3f);  // hanging at full travel
}

}  // namespace
}  // namespace rv::test
