// Loading the purchase record of a car whose options may have changed since it was saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/PurchaseRecord.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"

namespace rv {
namespace {

using V = std::vector<int>;

struct LoadCase {
  const char* what;
  std::string stored;
  size_t wheelSets, stages;
  V wheels;
  int wheelIndex;
  V stageOwned;
  int stageIndex;
  size_t warnings;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

class PurchaseRecordLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(PurchaseRecordLoad, FollowsTheLoadingRules) {
  const LoadCase& c = GetParam();
  test::LogCapture log;
  const PurchaseRecord k = PurchaseRecord::Load(c.stored, c.wheelSets, c.stages, "car1");
  EXPECT_EQ(k.boughtWheels, c.wheels);
  EXPECT_EQ(k.chosenWheel, c.wheelIndex);
  EXPECT_EQ(k.boughtStages, c.stageOwned);
  EXPECT_EQ(k.chosenStage, c.stageIndex);
  EXPECT_EQ(log.At(log::Level::Warning).size(), c.warnings);
}

const LoadCase kLoadCases[] = {
    {"nothing stored: stock owned", "", 3, 2, V{1, 0, 0}, 0, V{1, 0}, 0, 0},
    {"same counts", R"({"kuplenoWheel":[1,0,1],"memIndexWheel":2,"kuplenoStage":[1,1],"MemIndexStage":1})", 3,
     2, V{1, 0, 1}, 2, V{1, 1}, 1, 0},
    {"saved with fewer wheel sets: new ones unbought",
     R"({"kuplenoWheel":[1,1],"memIndexWheel":1,"kuplenoStage":[1],"MemIndexStage":0})", 4, 3, V{1, 1, 0, 0},
     1, V{1, 0, 0}, 0, 0},
    {"saved with more stages: the extra ones dropped",
     R"({"kuplenoWheel":[1],"memIndexWheel":0,"kuplenoStage":[1,1,1,1],"MemIndexStage":1})", 1, 2, V{1}, 0,
     V{1, 1}, 1, 0},
    {"a stored record does not add the stock option",
     R"({"kuplenoWheel":[0,1],"memIndexWheel":1,"kuplenoStage":[0,1],"MemIndexStage":1})", 2, 2, V{0, 1}, 1,
     V{0, 1}, 1, 0},
    {"members in another order still read",
     R"({"MemIndexStage":1,"kuplenoStage":[1,1],"memIndexWheel":0,"kuplenoWheel":[1]})", 1, 2, V{1}, 0,
     V{1, 1}, 1, 0},
    {"an index past today's options falls back to stock",
     R"({"kuplenoWheel":[1,1,1],"memIndexWheel":2,"kuplenoStage":[1,1,1],"MemIndexStage":-1})", 2, 3, V{1, 1},
     0, V{1, 1, 1}, 0, 2},
    {"a fitted wheel set not bought falls back to the stock one",
     R"({"kuplenoWheel":[1,0,1],"memIndexWheel":1,"kuplenoStage":[1,0],"MemIndexStage":0})", 3, 2, V{1, 0, 1},
     0, V{1, 0}, 0, 1},
    {"an active stage not bought falls back to the first bought one when the stock one is not",
     R"({"kuplenoWheel":[1],"memIndexWheel":0,"kuplenoStage":[0,0,1],"MemIndexStage":1})", 1, 3, V{1}, 0,
     V{0, 0, 1}, 2, 1},
    {"nothing bought at all: the stock option",
     R"({"kuplenoWheel":[0,0],"memIndexWheel":1,"kuplenoStage":[0],"MemIndexStage":0})", 2, 1, V{0, 0}, 0,
     V{0}, 0, 2},
    {"broken text: stock owned, one message", R"({"kuplenoWheel":[1,1)", 2, 2, V{1, 0}, 0, V{1, 0}, 0, 1},
    {"not an object: stock owned, one message", "[1,1]", 2, 2, V{1, 0}, 0, V{1, 0}, 0, 1},
    {"a car without options", "", 0, 0, V{}, 0, V{}, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, PurchaseRecordLoad, ::testing::ValuesIn(kLoadCases), test::CaseName());

TEST(PurchaseRecord, EncodesTheFourMembersInOrder) {
  PurchaseRecord k;
  k.boughtWheels = {1, 0, 1};
  k.chosenWheel = 2;
  k.boughtStages = {1, 1};
  k.chosenStage = 1;
  EXPECT_EQ(k.Encode(),
            R"({"kuplenoWheel":[1,0,1],"memIndexWheel":2,"kuplenoStage":[1,1],"MemIndexStage":1})");
  const PurchaseRecord back = PurchaseRecord::Load(k.Encode(), 3, 2, "car1");
  EXPECT_EQ(back.boughtWheels, k.boughtWheels);
  EXPECT_EQ(back.chosenWheel, k.chosenWheel);
  EXPECT_EQ(back.boughtStages, k.boughtStages);
  EXPECT_EQ(back.chosenStage, k.chosenStage);
}

}  // namespace
}  // namespace rv
