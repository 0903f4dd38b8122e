// Near misses: passes of a traffic car by the player's car, close or far, fast or slow, touching
// or not, and cars that are not passed at all.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "play/NearMissDetector.h"
#include "support/CaseName.h"

namespace rv::test {
namespace {

constexpr float kPlayerHalfWidth = 0.9f, kPlayerHalfLength = 2.2f;
constexpr float kCarHalfWidth = 0.85f, kCarHalfLength = 2.0f;
constexpr float kStep = 0.4f;  // m the cars move against each other in a step

struct Pass {
  const char* what;
  float gap;       // m between the sides
  float kmh;       // the player's car
  float from, to;  // m, where the traffic car starts and ends along the player's car
  bool touched;    // it touched the player's car on the way
  int nearMisses;
};

const Pass kPasses[] = {
    {"CloseAndFast", 0.6f, 100.0f, 12.0f, -12.0f, false, 1},
    {"AtTheGapExactly", NearMissDetector::kGap - 0.01f, 100.0f, 12.0f, -12.0f, false, 1},
    {"CloseAndSlow", 0.6f, 40.0f, 12.0f, -12.0f, false, 0},
    {"FarAndFast", 1.9f, 100.0f, 12.0f, -12.0f, false, 0},
    {"CloseFastAndTouching", 0.6f, 100.0f, 12.0f, -12.0f, true, 0},
    {"OvertakenCloseAndFast", 0.6f, 100.0f, -12.0f, 12.0f, false, 1},
    {"DroppedBackBeforePassing", 0.6f, 100.0f, 12.0f, 1.0f, false, 0},
    {"CameAlongsideAndFellBehindAgain", 0.6f, 100.0f, -12.0f, -1.0f, false, 0},
};

void PrintTo(const Pass& p, std::ostream* os) { *os << p.what; }

class NearMisses : public ::testing::TestWithParam<Pass> {};

TEST_P(NearMisses, APassIsANearMissOnlyCloseFastAndUntouched) {
  const Pass& p = GetParam();
  NearMissDetector detector;
  NearMissDetector::Body player;
  player.halfWidth = kPlayerHalfWidth;
  player.halfLength = kPlayerHalfLength;
  NearMissDetector::Traffic car;
  static int anyCar;
  car.id = &anyCar;
  car.body.halfWidth = kCarHalfWidth;
  car.body.halfLength = kCarHalfLength;
  car.body.position.x = kPlayerHalfWidth + kCarHalfWidth + p.gap;
  const float speed = p.kmh / kMsToKmh;
  auto step = [&](float along) {
    car.body.position.z = along;
    return detector.Step(player, speed, {car});
  };
  const float direction = p.to > p.from ? 1.0f : -1.0f;
  int found = 0;
  for (float along = p.from; (p.to - along) * direction > 0.0f; along += direction * kStep) {
    if (p.touched && std::fabs(along) < 0.5f) detector.Touched(car.id);
    found += step(along);
  }
  // The car goes on to where it ends, and stays there.
  for (int i = 0; i < 5; ++i) found += step(p.to);
  EXPECT_EQ(found, p.nearMisses);
}
INSTANTIATE_TEST_SUITE_P(Passes, NearMisses, ::testing::ValuesIn(kPasses), CaseName());

// A car gone from the road is forgotten: the one made next in its place, with the same object,
// is a car of its own, untouched.
TEST(NearMissDetector, ACarThatTouchedAndLeftTheRoadLeavesNoMarkOnTheNext) {
  NearMissDetector detector;
  NearMissDetector::Body player;
  player.halfWidth = kPlayerHalfWidth;
  player.halfLength = kPlayerHalfLength;
  static int slot;
  NearMissDetector::Traffic car{&slot, {}};
  car.body.halfWidth = kCarHalfWidth;
  car.body.halfLength = kCarHalfLength;
  car.body.position = Vec3(kPlayerHalfWidth + kCarHalfWidth + 0.5f, 0.0f, 12.0f);
  detector.Touched(&slot);
  detector.Step(player, 30.0f, {car});
  detector.Step(player, 30.0f, {});  // removed
  int found = 0;
  for (float along = 12.0f; along > -12.0f; along -= kStep) {
    car.body.position.z = along;
    found += detector.Step(player, 30.0f, {car});
  }
  EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace rv::test
