// The road generator: direction and facing, the four rows of road upkeep, the hand-over of the two
// lists when the car turns round, the bonus level's piece cycles and the 355 m gate.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Log.h"
#include "support/LogCapture.h"
#include "world/LevelFixture.h"

namespace rv::test {
namespace {

constexpr float kJustInside = 0.05f;  // m either side of a threshold

using RoadTest = LevelTest;

TEST_F(RoadTest, StartLaysTwoStraightsAndPlacesTheCarInTheOuterForwardLane) {
  LoadLevel({.lanes = 6});
  ASSERT_EQ(roadGenerator->forwardPieces.size(), 2u);
  ASSERT_EQ(roadGenerator->backwardPieces.size(), 2u);
  GameObject* a = roadGenerator->forwardPieces[0].Instantiated.get();
  GameObject* b = roadGenerator->forwardPieces[1].Instantiated.get();
  EXPECT_EQ(Pieces(roadGenerator->backwardPieces), (std::vector<GameObject*>{b, a}));
  EXPECT_EQ(a->tag, "Road0");
  EXPECT_EQ(b->tag, "Road0");
  EXPECT_NEAR(a->transform().position().z, -kSpacing, 1e-4f);
  EXPECT_NEAR(b->transform().position().z, 0.0f, 1e-4f);
  const Vec3 start = b->transform().GetChild(8)->position();  // child 2 + lanes
  EXPECT_NEAR(car->transform().position().x, start.x, 1e-4f);
  EXPECT_NEAR(car->transform().position().z, start.z, 1e-4f);
  EXPECT_EQ(spawner->oncomingSpawnIndex, 3);
  EXPECT_EQ(spawner->sameWaySpawnIndex, 6);
  EXPECT_EQ(spawner->sameWaySpawnPoint.get(), &b->transform().GetChild(8)->gameObject());
}

// A stored car number this level has no car for (a damaged or foreign store) places car 0 and
// says so once, instead of reading past the end of the list.
TEST_F(RoadTest, ACarNumberOutsideTheListPlacesCarZeroWithAMessage) {
  for (bool bonus : {false, true}) {
    SCOPED_TRACE(bonus ? "bonus" : "level");
    keys::Write(game.engine().store(), bonus ? keys::kBonusCar : keys::kSelect, 7);
    test::LogCapture log;
    LoadLevel({.bonus = bonus});
    const std::vector<std::string> warnings = log.At(log::Level::Warning);
    EXPECT_EQ(roadGenerator->car, 0);
    EXPECT_EQ(car->tag, "Player");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find('7'), std::string::npos);
  }
}

TEST_F(RoadTest, DirectionIsBackwardOnlyFromHalfAKilometrePerHourBackward) {
  struct Case {
    float kmh;       // along the car's facing
    float sideways;  // km/h across it
    int travelDirection;
  };
  const Case cases[] = {{0.0f, 0.0f, 1},    {-0.4f, 0.0f, 1}, {-0.6f, 0.0f, -1}, {30.0f, 0.0f, 1},
                        {-30.0f, 0.0f, -1}, {0.0f, 50.0f, 1}, {-0.6f, 50.0f, -1}};
  LoadLevel({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kmh);
    car->transform().SetPositionAndRotation(Vec3(0.0f), kIdentity);
    body->SetVelocity((kForward * c.kmh + kRight * c.sideways) / kMsToKmh);
    game.Run(1, Time::kDefaultFixedDeltaTime);
    EXPECT_EQ(roadGenerator->travelDirection, c.travelDirection);
  }
}

// The car's yaw against the yaw of the first piece of the forward list, both cut to whole degrees.
TEST_F(RoadTest, FacingIsBackwardForYawDifferencesFrom91To269Degrees) {
  struct Case {
    float carYaw;
    float pieceYaw;
    int orientation;
  };
  const Case cases[] = {{90.0f, 0.0f, 1},   {90.9f, 0.0f, 1},     {91.0f, 0.0f, -1},   {180.0f, 0.0f, -1},
                        {269.0f, 0.0f, -1}, {269.9f, 0.0f, -1},   {270.0f, 0.0f, 1},   {359.9f, 0.5f, 1},
                        {0.5f, 359.9f, 1},  {200.0f, 100.0f, -1}, {10.0f, 279.0f, -1}, {10.0f, 280.0f, 1}};
  LoadLevel({});
  GameObject* first = roadGenerator->forwardPieces.front().Instantiated.get();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.carYaw) + " against " + std::to_string(c.pieceYaw));
    roadGenerator->orientation = 0;
    first->transform().SetRotation(Euler(0.0f, c.pieceYaw, 0.0f));
    StepAtZ(0.0f, c.carYaw, 0.0f);
    EXPECT_EQ(roadGenerator->orientation, c.orientation);
  }
}

// One row of the upkeep table, as a straight road along z sees it.
struct Row {
  const char* name;
  float yaw;          // 0 faces the forward end (+z), 180 the backward end
  float kmh;          // along the facing
  bool growsForward;  // the forward list grows (toward +z), else the backward list (toward -z)
  float growWithin;   // m
  bool trimsForward;  // the forward list loses its first piece, else the backward list
  float trimBeyond;   // m
  float prepZ;        // where the car waits for the road to grow long enough to be trimmed
  size_t trimmable;   // entries the trimmed list has there
};
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }
const Row kRows[] = {
    {"FacingForwardDrivingForward", 0.0f, 20.0f, true, 310.0f, true, 124.0f, 20.0f, 7},
    {"FacingForwardReversing", 0.0f, -20.0f, false, 124.0f, false, 310.0f, -kSpacing, 4},
    {"FacingBackwardDrivingForward", 180.0f, 20.0f, false, 310.0f, false, 124.0f, -kSpacing - 20.0f, 7},
    {"FacingBackwardReversing", 180.0f, -20.0f, true, 124.0f, true, 310.0f, 0.0f, 4},
};

class UpkeepRow : public LevelTest, public ::testing::WithParamInterface<Row> {
 protected:
  // +1 when the car moves toward +z.
  float Motion() const { return (GetParam().yaw == 0.0f ? 1.0f : -1.0f) * sign(GetParam().kmh); }
  std::vector<RoadGenerated>& Grown() {
    return GetParam().growsForward ? roadGenerator->forwardPieces : roadGenerator->backwardPieces;
  }
  std::vector<RoadGenerated>& Other() {
    return GetParam().growsForward ? roadGenerator->backwardPieces : roadGenerator->forwardPieces;
  }
  std::vector<RoadGenerated>& Trimmed() {
    return GetParam().trimsForward ? roadGenerator->forwardPieces : roadGenerator->backwardPieces;
  }
};

TEST_P(UpkeepRow, GrowsOnlyWhenTheFrontierIsWithinItsDistance) {
  const Row& row = GetParam();
  for (bool inside : {true, false}) {
    SCOPED_TRACE(inside ? "just inside" : "just outside");
    LoadLevel({});
    const float frontier = Z(Grown().back());
    const auto other = Pieces(Other());
    const float z = frontier - Motion() * (row.growWithin + (inside ? -kJustInside : kJustInside));
    StepAtZ(z, row.yaw, row.kmh);
    ASSERT_EQ(Grown().size(), inside ? 3u : 2u);
    EXPECT_EQ(Pieces(Other()), other);  // at two entries the other list keeps both
    if (inside) {
      EXPECT_NEAR(Z(Grown().back()), frontier + Motion() * kSpacing, 1e-3f);
    }
  }
}

TEST_P(UpkeepRow, TrimsTheFirstPieceOnlyBeyondItsDistanceAndHandsOverTheRear) {
  const Row& row = GetParam();
  for (bool beyond : {true, false}) {
    SCOPED_TRACE(beyond ? "just beyond" : "just short");
    LoadLevel({});
    HoldAtZ(row.prepZ, row.yaw, row.kmh);
    ASSERT_EQ(Trimmed().size(), row.trimmable);
    const auto fwd = Pieces(roadGenerator->forwardPieces), back = Pieces(roadGenerator->backwardPieces);
    const auto& trimmedBefore = row.trimsForward ? fwd : back;
    const float first = Z(Trimmed().front());
    StepAtZ(first + Motion() * (row.trimBeyond + (beyond ? kJustInside : -kJustInside)), row.yaw, row.kmh);
    if (!beyond) {
      EXPECT_EQ(Trimmed().front().Instantiated.get(), trimmedBefore.front());
      continue;
    }
    // The rear of the road is now the trimmed list's next two pieces, and the other list holds them.
    const auto now = Pieces(Trimmed());
    EXPECT_EQ(
        std::vector<GameObject*>(now.begin(), now.begin() + static_cast<long>(trimmedBefore.size()) - 1),
        std::vector<GameObject*>(trimmedBefore.begin() + 1, trimmedBefore.end()));
    const auto& otherList = row.trimsForward ? roadGenerator->backwardPieces : roadGenerator->forwardPieces;
    ASSERT_GE(otherList.size(), 2u);
    EXPECT_EQ(otherList[0].Instantiated.get(), trimmedBefore[2]);
    EXPECT_EQ(otherList[1].Instantiated.get(), trimmedBefore[1]);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, UpkeepRow, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// After a long forward drive the car turns round: every piece laid behind it removes the farthest
// piece ahead until the forward list is back to two, and the road stays one joined chain.
TEST_F(RoadTest, TurningRoundHandsTheRoadOverPieceByPiece) {
  LoadLevel({});
  HoldAtZ(20.0f, 0.0f, 20.0f);
  ASSERT_EQ(roadGenerator->forwardPieces.size(), 7u);
  // Far enough back for the road behind to be trimmed too, short of the 355 m gate.
  GameObject* b = roadGenerator->backwardPieces.front().Instantiated.get();
  float z = 20.0f;
  for (int step = 0; z > -300.0f; ++step, z -= 5.0f) {
    const auto fwd = Pieces(roadGenerator->forwardPieces);
    const size_t backBefore = roadGenerator->backwardPieces.size();
    StepAtZ(z, 180.0f, 20.0f);
    ASSERT_EQ(roadGenerator->orientation, -1);
    const bool laidBehind = roadGenerator->backwardPieces.size() > backBefore;
    if (laidBehind && fwd.size() > 2) {
      // The forward list lost its last, farthest piece and nothing else.
      EXPECT_EQ(Pieces(roadGenerator->forwardPieces), std::vector<GameObject*>(fwd.begin(), fwd.end() - 1));
    }
    EXPECT_GE(roadGenerator->forwardPieces.size(), 2u);
    for (size_t i = 1; i < roadGenerator->forwardPieces.size(); ++i)
      EXPECT_NEAR(Z(roadGenerator->forwardPieces[i]) - Z(roadGenerator->forwardPieces[i - 1]), kSpacing,
                  1e-3f)
          << "step " << step;
    for (size_t i = 1; i < roadGenerator->backwardPieces.size(); ++i)
      EXPECT_NEAR(Z(roadGenerator->backwardPieces[i - 1]) - Z(roadGenerator->backwardPieces[i]), kSpacing,
                  1e-3f)
          << "step " << step;
  }
  ASSERT_EQ(roadGenerator->forwardPieces.size(), 2u);
  EXPECT_NE(roadGenerator->backwardPieces.front().Instantiated.get(), b);  // the backward road was trimmed
  EXPECT_EQ(roadGenerator->forwardPieces[0].Instantiated.get(),
            roadGenerator->backwardPieces[1].Instantiated.get());
  EXPECT_EQ(roadGenerator->forwardPieces[1].Instantiated.get(),
            roadGenerator->backwardPieces[0].Instantiated.get());
}

// In a bonus level the pieces follow the element order: the first five while turns are off, all of
// them while turns are on, upward when laid forward and downward when laid backward.
TEST_F(RoadTest, BonusLevelCyclesThroughItsElements) {
  struct Case {
    int turns;
    float kmh;                  // + drives forward, - reverses
    std::vector<int> elements;  // of the pieces laid, in order
  };
  const Case cases[] = {{1, 20.0f, {0, 1, 2, 3, 4, 0, 1, 2}},
                        {0, 20.0f, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1}},
                        {1, -20.0f, {0, 4, 3, 2, 1, 0, 4}},
                        {0, -20.0f, {0, 7, 6, 5, 4, 3, 2, 1, 0, 7}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("turns " + std::to_string(c.turns) + (c.kmh > 0 ? " forward" : " backward"));
    LoadLevel({.turns = c.turns, .bonus = true});
    ASSERT_TRUE(roadGenerator->bonus);
    auto& grown = c.kmh > 0 ? roadGenerator->forwardPieces : roadGenerator->backwardPieces;
    std::vector<std::string> tags;
    // Stay on the road near enough to the frontier for a piece to be due every step: within 310 m
    // driving forward, within 124 m reversing.
    const size_t behind = c.kmh > 0 ? 3 : 2;
    for (int step = 0; step < 200 && tags.size() < c.elements.size(); ++step) {
      const GameObject* last = grown.back().Instantiated.get();
      FollowRoad(grown, behind, c.kmh);
      if (grown.back().Instantiated.get() != last) tags.push_back(grown.back().Instantiated->tag);
    }
    ASSERT_EQ(tags.size(), c.elements.size());
    for (size_t i = 0; i < c.elements.size(); ++i)
      EXPECT_EQ(tags[i], roadGenerator->ElementRoad[c.elements[i]].tag) << "piece " << i;
    const int cycle = c.turns == 1 ? 5 : 8;
    EXPECT_EQ(roadGenerator->nextElement, (c.elements.back() + (c.kmh > 0 ? 1 : -1) + cycle) % cycle);
  }
}

TEST_F(RoadTest, StraightOnlyWhileTurnsAreOffAndAllPiecesWhileOn) {
  for (int turns : {1, 0}) {
    LoadLevel({.turns = turns});
    std::set<std::string> tags;
    for (int step = 0; step < 300; ++step) {
      FollowRoad(roadGenerator->forwardPieces, 3, 20.0f);
      tags.insert(roadGenerator->forwardPieces.back().Instantiated->tag);
    }
    if (turns == 1)
      EXPECT_EQ(tags, (std::set<std::string>{"Road0"}));
    else
      EXPECT_EQ(tags.size(), 5u);
  }
}

// Between 355 m and the shift distance from the origin the road neither grows nor shrinks.
TEST_F(RoadTest, NothingIsLaidOrRemovedFrom355Metres) {
  LoadLevel({});
  HoldAtZ(20.0f, 0.0f, 20.0f);
  const auto fwd = Pieces(roadGenerator->forwardPieces), back = Pieces(roadGenerator->backwardPieces);
  for (float z : {355.0f + kJustInside, 370.0f, 389.9f}) {
    StepAtZ(z, 0.0f, 20.0f);
    EXPECT_EQ(Pieces(roadGenerator->forwardPieces), fwd) << z;
    EXPECT_EQ(Pieces(roadGenerator->backwardPieces), back) << z;
  }
  StepAtZ(355.0f - kJustInside, 0.0f, 20.0f);
  // At most one piece laid and one removed in a step.
  EXPECT_EQ(roadGenerator->forwardPieces.size(), fwd.size());
  EXPECT_EQ(roadGenerator->forwardPieces.front().Instantiated.get(), fwd[1]);
  EXPECT_NEAR(Z(roadGenerator->forwardPieces.back()),
              Z(roadGenerator->forwardPieces[roadGenerator->forwardPieces.size() - 2]) + kSpacing, 1e-3f);
}

}  // namespace
}  // namespace rv::test
