// The tyre force model: the two Magic Formula curves, their peaks and the combined force.
#include <gtest/gtest.h>

#include <cmath>

#include "vehicle/Wheel.h"

namespace rv {
namespace {

// The tyre state the combined force reads, opened up for the test.
struct Tyre : Wheel {
  Tyre() { InitSlipMaxima(); }
  using Wheel::groundNormal;
  using Wheel::localVelo;
  using Wheel::maxAngle;
  using Wheel::maxSlip;
};

constexpr float kLoad = 4000.0f;  // N

TEST(TyreCurves, ValuesAtZeroSlip) {
  const Tyre t;
  EXPECT_EQ(t.CalcLongitudinalForce(kLoad, 0.0f), 0.0f) << "no horizontal shift in b";
  // The lateral curve's horizontal shift a9 F + a10 is negative.
  EXPECT_NEAR(t.CalcLateralForce(kLoad, 0.0f), -217.0f, 1.0f);
}

TEST(TyreCurves, TheLongitudinalCurveIsOddAndRisesTowardsItsPeakFactor) {
  const Tyre t;
  const float peak = kLoad * 0.001f * (-60.0f * 4.0f + 1588.0f);  // F D'
  float last = 0.0f;
  for (float slip : {0.01f, 0.02f, 0.05f, 0.08f, 0.2f, 0.5f}) {
    SCOPED_TRACE(slip);
    const float f = t.CalcLongitudinalForce(kLoad, slip);
    EXPECT_GT(f, last);
    EXPECT_LT(f, peak);
    EXPECT_EQ(t.CalcLongitudinalForce(kLoad, -slip), -f);
    last = f;
  }
  EXPECT_GT(t.CalcLongitudinalForce(kLoad, 0.08f), 0.9f * peak) << "most of the grip by 8% slip";
}

TEST(TyreCurves, NegativeSlipAnglesPushLeft) {
  const Tyre t;
  for (float angle : {0.02f, 0.1f, 0.5f}) {
    EXPECT_GT(t.CalcLateralForce(kLoad, angle), 0.0f) << angle;
    EXPECT_LT(t.CalcLateralForce(kLoad, -angle), 0.0f) << angle;
  }
}

TEST(TyreCurves, ThePeakSearchStopsWhereTheCurvesStopRising) {
  const Tyre t;
  // Both curves approach their limits without a true maximum, so the search stops where
  // successive single-precision values stop increasing.
  EXPECT_NEAR(t.maxSlip, 0.73f, 0.15f);
  EXPECT_NEAR(t.maxAngle, 1.45f, 0.2f);
  EXPECT_GE(t.CalcLongitudinalForce(kLoad, t.maxSlip), t.CalcLongitudinalForce(kLoad, t.maxSlip + 0.001f));
  EXPECT_LT(t.CalcLongitudinalForce(kLoad, t.maxSlip - 0.001f), t.CalcLongitudinalForce(kLoad, t.maxSlip));
  EXPECT_GE(t.CalcLateralForce(kLoad, t.maxAngle), t.CalcLateralForce(kLoad, t.maxAngle + 0.001f));
  EXPECT_LT(t.CalcLateralForce(kLoad, t.maxAngle - 0.001f), t.CalcLateralForce(kLoad, t.maxAngle));
}

TEST(TyreCurves, ACurveNotPositiveAtItsFirstStepHasNoPeak) {
  Tyre t;
  t.b[4] = -229.0f;  // negative stiffness: both curves start negative
  t.a[3] = -4140.0f;
  t.InitSlipMaxima();
  EXPECT_EQ(t.maxSlip, 0.0f);
  EXPECT_EQ(t.maxAngle, 0.0f);
}

TEST(TyreCurves, TheNormalisedVariantsBothUseTheLongitudinalCurve) {
  Tyre t;
  t.b[4] = 400.0f;  // make the two curves clearly different
  for (float load : {1500.0f, 4000.0f, 7000.0f}) {
    for (float s : {0.0f, 0.3f, 1.0f, 1.7f}) {
      SCOPED_TRACE(testing::Message() << load << " N, " << s);
      EXPECT_EQ(t.CalcLongitudinalForceUnit(load, s), t.CalcLongitudinalForce(load, s * t.maxSlip));
      EXPECT_EQ(t.CalcLateralForceUnit(load, s), t.CalcLongitudinalForce(load, s * t.maxAngle));
      if (s > 0.0f) {
        EXPECT_NE(t.CalcLateralForceUnit(load, s), t.CalcLateralForce(load, s * t.maxAngle));
      }
    }
  }
}

class CombinedForce : public ::testing::Test {
 protected:
  CombinedForce() {
    t.groundNormal = kUp;
    t.localVelo = Vec3(1.5f, 0.2f, 12.0f);
  }
  // The ground-plane decomposition, from the normalised curves.
  Vec3 GroundPlane(float slip, float angle) const {
    const float us = slip / t.maxSlip, ua = angle / t.maxAngle, p = std::sqrt(us * us + ua * ua);
    const Vec3 forward(0.0f, -t.groundNormal.z, t.groundNormal.y);
    return kRight * ua / p * t.CalcLateralForceUnit(kLoad, p) + forward * us / p * t.CalcLongitudinalForceUnit(kLoad, p);
  }
  Tyre t;
};

TEST_F(CombinedForce, NoSlipNoForce) { EXPECT_EQ(t.CombinedForce(kLoad, 0.0f, 0.0f), Vec3(0.0f)); }

TEST_F(CombinedForce, ALockedTyrePushesStraightAgainstItsMotion) {
  for (float angle : {0.0f, 0.1f, -0.3f}) {
    SCOPED_TRACE(angle);
    const Vec3 f = t.CombinedForce(kLoad, -0.81f, angle);
    const Vec3 against = -normalise(t.localVelo);
    EXPECT_GT(Magnitude(f), 1000.0f);
    EXPECT_NEAR(Dot(normalise(f), against), 1.0f, 1e-6f);
    EXPECT_LT(f.y, 0.0f) << "against the vertical part of the motion too";
  }
}

TEST_F(CombinedForce, AtTheBoundaryTheForceLiesInTheGroundPlane) {
  const Vec3 f = t.CombinedForce(kLoad, -0.8f, 0.1f);
  const Vec3 expected = GroundPlane(-0.8f, 0.1f);
  EXPECT_FLOAT_EQ(f.x, expected.x);
  EXPECT_FLOAT_EQ(f.y, 0.0f);
  EXPECT_FLOAT_EQ(f.z, expected.z);
  EXPECT_LT(f.z, 0.0f) << "braking";
  EXPECT_GT(f.x, 0.0f) << "a positive slip angle pushes right";
}

TEST_F(CombinedForce, OnLevelGroundPureSlipActsAlongTheWheel) {
  const Vec3 drive = t.CombinedForce(kLoad, 0.1f, 0.0f);
  EXPECT_EQ(drive.x, 0.0f);
  EXPECT_EQ(drive.y, 0.0f);
  EXPECT_GT(drive.z, 0.0f);
  const Vec3 brake = t.CombinedForce(kLoad, -0.1f, 0.0f);
  EXPECT_FLOAT_EQ(brake.z, -drive.z);
  const Vec3 side = t.CombinedForce(kLoad, 0.0f, -0.05f);
  EXPECT_LT(side.x, 0.0f);
  EXPECT_EQ(side.z, 0.0f);
}

TEST_F(CombinedForce, OnASlopeTheLongitudinalPartFollowsTheGround) {
  const float tilt = 0.2f;  // rad, nose up
  t.groundNormal = Vec3(0.0f, std::cos(tilt), -std::sin(tilt));
  const Vec3 f = t.CombinedForce(kLoad, 0.1f, 0.0f);
  EXPECT_NEAR(Dot(f, t.groundNormal), 0.0f, 1e-3f);
  EXPECT_GT(f.y, 0.0f) << "up the slope";
}

TEST(WheelSubSteps, TenAtRestFewerAsTheWheelSpinsFaster) {
  struct Case {
    float spin;
    int steps;
  };
  for (const Case& c : {Case{0.0f, 10}, Case{-5.0f, 9}, Case{10.0f, 9}, Case{45.0f, 5}, Case{-45.0f, 5},
                        Case{79.9f, 2}, Case{80.0f, 2}, Case{85.0f, 1}, Case{95.0f, 1}, Case{150.0f, 1},
                        Case{-400.0f, 1}}) {
    EXPECT_EQ(Wheel::SubStepCount(c.spin), c.steps) << c.spin << " rad/s";
  }
}

}  // namespace
}  // namespace rv
