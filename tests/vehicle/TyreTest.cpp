// The tyre force model: the two Magic Formula curves, their peaks and the combined force.
#include <gtest/gtest.h>

#include <cmath>

#include "vehicle/TyreModel.h"
#include "vehicle/Wheel.h"

namespace rv {
namespace {

constexpr float kLoad = 4000.0f;  // N

TEST(TyreCurves, ValuesAtZeroSlip) {
  const TyreModel t;
  EXPECT_EQ(t.LongitudinalForce(kLoad, 0.0f), 0.0f) << "no horizontal shift in b";
  // The lateral curve's horizontal shift a9 F + a10 is negative.
  EXPECT_NEAR(t.LateralForce(kLoad, 0.0f), -217.0f, 1.0f);
}

TEST(TyreCurves, TheLongitudinalCurveIsOddAndRisesTowardsItsPeakFactor) {
  const TyreModel t;
  // The formula takes the load in kN, so this is 4 * (-60 * 4 + 1588) = 4 * 1348 = 5392 N. The
  // curve may come close but must stay below it, and the last check wants more than 4852.8 N at a
  // slip of 0.08.
  const float peak = kLoad * 0.001f * (-60.0f * 4.0f + 1588.0f);  // F D'
  float last = 0.0f;
  for (float slip : {0.01f, 0.02f, 0.05f, 0.08f, 0.2f, 0.5f}) {
    SCOPED_TRACE(slip);
    const float f = t.LongitudinalForce(kLoad, slip);
    // As last starts at zero, the first pass also proves that a positive slip gives a positive
    // force.
    EXPECT_GT(f, last);
    EXPECT_LT(f, peak);
    EXPECT_EQ(t.LongitudinalForce(kLoad, -slip), -f);
    last = f;
  }
  EXPECT_GT(t.LongitudinalForce(kLoad, 0.08f), 0.9f * peak) << "most of the grip by 8% slip";
}

TEST(TyreCurves, NegativeSlipAnglesPushLeft) {
  const TyreModel t;
  for (float angle : {0.02f, 0.1f, 0.5f}) {
    EXPECT_GT(t.LateralForce(kLoad, angle), 0.0f) << angle;
    EXPECT_LT(t.LateralForce(kLoad, -angle), 0.0f) << angle;
  }
}

TEST(TyreCurves, ThePeakSearchStopsWhereTheCurvesStopRising) {
  const TyreModel t;
  // Both curves approach their limits without a true maximum, so the search stops where
  // successive single-precision values stop increasing.
  EXPECT_NEAR(t.maxSlip(), 0.73f, 0.15f);
  EXPECT_NEAR(t.maxAngle(), 1.45f, 0.2f);
  // One thousandth below the point found the force must be strictly smaller, while one thousandth
  // above it may be equal, because the flattening curve can repeat the same float.
  EXPECT_GE(t.LongitudinalForce(kLoad, t.maxSlip()), t.LongitudinalForce(kLoad, t.maxSlip() + 0.001f));
  EXPECT_LT(t.LongitudinalForce(kLoad, t.maxSlip() - 0.001f), t.LongitudinalForce(kLoad, t.maxSlip()));
  EXPECT_GE(t.LateralForce(kLoad, t.maxAngle()), t.LateralForce(kLoad, t.maxAngle() + 0.001f));
  EXPECT_LT(t.LateralForce(kLoad, t.maxAngle() - 0.001f), t.LateralForce(kLoad, t.maxAngle()));
}

TEST(TyreCurves, ACurveNotPositiveAtItsFirstStepHasNoPeak) {
  // A peak of zero stands for "none found". WheelTest gives a wheel the same two coefficients, one
  // at a time, and expects either to keep it from running.
  std::vector<float> a = TyreModel::kDefaultLateral, b = TyreModel::kDefaultLongitudinal;
  b[4] = -229.0f;  // negative stiffness: both curves start negative
  a[3] = -4140.0f;
  const TyreModel t(a, b);
  EXPECT_EQ(t.maxSlip(), 0.0f);
  EXPECT_EQ(t.maxAngle(), 0.0f);
}

TEST(TyreCurves, CoefficientsTooShortToReadGiveNoPeaks) {
  EXPECT_FALSE(TyreModel::Readable(std::vector<float>(13, 1.0f), TyreModel::kDefaultLongitudinal));
  EXPECT_FALSE(TyreModel::Readable(TyreModel::kDefaultLateral, std::vector<float>(10, 1.0f)));
  // With both sets empty the constructor must leave the peaks at zero without reading an element.
  const TyreModel t({}, {});
  EXPECT_EQ(t.maxSlip(), 0.0f);
  EXPECT_EQ(t.maxAngle(), 0.0f);
}

TEST(TyreCurves, TheNormalisedVariantsBothUseTheLongitudinalCurve) {
  std::vector<float> b = TyreModel::kDefaultLongitudinal;
  b[4] = 400.0f;  // make the two curves clearly different
  const TyreModel t(TyreModel::kDefaultLateral, b);
  for (float load : {1500.0f, 4000.0f, 7000.0f}) {
    for (float s : {0.0f, 0.3f, 1.0f, 1.7f}) {
      SCOPED_TRACE(testing::Message() << load << " N, " << s);
      EXPECT_EQ(t.LongitudinalForceUnit(load, s), t.LongitudinalForce(load, s * t.maxSlip()));
      // The slip angle is scaled by maxAngle but then read off the longitudinal curve; the
      // inequality below fails if the lateral curve is used instead.
      EXPECT_EQ(t.LateralForceUnit(load, s), t.LongitudinalForce(load, s * t.maxAngle()));
      if (s > 0.0f) {
        EXPECT_NE(t.LateralForceUnit(load, s), t.LateralForce(load, s * t.maxAngle()));
      }
    }
  }
}

TEST(TyreCurves, TheWheelForwardsToTheModelOfItsCoefficients) {
  Wheel w;
  w.b[4] = 400.0f;
  // The coefficient was changed after the wheel was constructed, so the model has to be built from
  // the current a and b here, or the forces below would still be those of the old set.
  w.InitSlipMaxima();
  const TyreModel t(w.a, w.b);
  EXPECT_EQ(w.tyre().maxSlip(), t.maxSlip());
  EXPECT_EQ(w.CalcLongitudinalForce(kLoad, 0.1f), t.LongitudinalForce(kLoad, 0.1f));
  EXPECT_EQ(w.CalcLateralForceUnit(kLoad, 0.4f), t.LateralForceUnit(kLoad, 0.4f));
}

class CombinedForce : public ::testing::Test {
 protected:
  Vec3 Force(float slip, float angle) const {
    return t.CombinedForce(kLoad, slip, angle, localVelo, groundNormal);
  }
  // The ground-plane decomposition, from the normalised curves.
  Vec3 GroundPlane(float slip, float angle) const {
    // Each slip is measured in units of its own peak and p is the length of the two together. The
    // curves are read at p, and us / p and ua / p share the force between the directions. Both
    // slips at zero would give 0 / 0, so this helper needs at least one that is not zero.
    const float us = slip / t.maxSlip(), ua = angle / t.maxAngle(), p = std::sqrt(us * us + ua * ua);
    // This is kRight cross groundNormal: (0, 0, 1) on level ground, and tilted with the slope
    // otherwise. It has unit length as long as the normal is a unit vector without an x part.
    const Vec3 forward(0.0f, -groundNormal.z, groundNormal.y);
    return kRight * ua / p * t.LateralForceUnit(kLoad, p) +
           forward * us / p * t.LongitudinalForceUnit(kLoad, p);
  }
  const TyreModel t;
  Vec3 groundNormal = kUp;
  const Vec3 localVelo{1.5f, 0.2f, 12.0f};
};

// The zero is exact, although the lateral curve alone gives about -217 N at a zero angle.
TEST_F(CombinedForce, NoSlipNoForce) { EXPECT_EQ(Force(0.0f, 0.0f), Vec3(0.0f)); }

TEST_F(CombinedForce, ALockedTyrePushesStraightAgainstItsMotion) {
  for (float angle : {0.0f, 0.1f, -0.3f}) {
    SCOPED_TRACE(angle);
    // Just past -0.8 the direction comes from localVelo alone, so changing the slip angle must not
    // turn the force.
    const Vec3 f = Force(-0.81f, angle);
    const Vec3 against = -normalise(localVelo);
    EXPECT_GT(Magnitude(f), 1000.0f);
    EXPECT_NEAR(Dot(normalise(f), against), 1.0f, 1e-6f);
    EXPECT_LT(f.y, 0.0f) << "against the vertical part of the motion too";
  }
}

TEST_F(CombinedForce, AtTheBoundaryTheForceLiesInTheGroundPlane) {
  // A slip of exactly -0.8 still belongs to the ground-plane split, so the vertical part of
  // localVelo leaves no trace in the force.
  const Vec3 f = Force(-0.8f, 0.1f);
  const Vec3 expected = GroundPlane(-0.8f, 0.1f);
  EXPECT_FLOAT_EQ(f.x, expected.x);
  EXPECT_FLOAT_EQ(f.y, 0.0f);
  EXPECT_FLOAT_EQ(f.z, expected.z);
  EXPECT_LT(f.z, 0.0f) << "braking";
  EXPECT_GT(f.x, 0.0f) << "a positive slip angle pushes right";
}

TEST_F(CombinedForce, OnLevelGroundPureSlipActsAlongTheWheel) {
  const Vec3 drive = Force(0.1f, 0.0f);
  EXPECT_EQ(drive.x, 0.0f);
  EXPECT_EQ(drive.y, 0.0f);
  EXPECT_GT(drive.z, 0.0f);
  const Vec3 brake = Force(-0.1f, 0.0f);
  EXPECT_FLOAT_EQ(brake.z, -drive.z);
  const Vec3 side = Force(0.0f, -0.05f);
  EXPECT_LT(side.x, 0.0f);
  EXPECT_EQ(side.z, 0.0f);
}

TEST_F(CombinedForce, OnASlopeTheLongitudinalPartFollowsTheGround) {
  const float tilt = 0.2f;  // rad, nose up
  // The forward direction becomes (0, sin 0.2, cos 0.2), about (0, 0.199, 0.980), so a driving
  // force gains a positive y.
  groundNormal = Vec3(0.0f, std::cos(tilt), -std::sin(tilt));
  const Vec3 f = Force(0.1f, 0.0f);
  EXPECT_NEAR(Dot(f, groundNormal), 0.0f, 1e-3f);
  EXPECT_GT(f.y, 0.0f) << "up the slope";
}

TEST(WheelSubSteps, TenAtRestFewerAsTheWheelSpinsFaster) {
  struct Case {
    float spin;
    int steps;
  };
  // The cases fit ten less a tenth of the spin's size, cut to a whole number and held at one or
  // more: 45 gives 5.5 and so 5, 95 gives 0.5 and so 1. The sign of the spin makes no difference.
  for (const Case& c :
       {Case{0.0f, 10}, Case{-5.0f, 9}, Case{10.0f, 9}, Case{45.0f, 5}, Case{-45.0f, 5}, Case{79.9f, 2},
        Case{80.0f, 2}, Case{85.0f, 1}, Case{95.0f, 1}, Case{150.0f, 1}, Case{-400.0f, 1}}) {
    EXPECT_EQ(Wheel::SubStepCount(c.spin), c.steps) << c.spin << " rad/s";
  }
}

}  // namespace
}  // namespace rv
