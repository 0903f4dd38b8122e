// Each level run has a seed of its own, so nothing before it changes its road or its traffic; its
// replay keeps that seed, and the ghost of the level's best run drives the road again on it.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "play/GhostCar.h"
#include "play/ReplayShelf.h"
#include "play/RunController.h"
#include "play/RunRecorder.h"
#include "support/HeadlessGame.h"
#include "world/TrafficSpawner.h"

namespace rv {
namespace {

constexpr int kDriveFrames = 900;  // 15 s at full throttle: traffic met, the road grown

struct RunSeen {
  uint32_t seed = 0;
  CarState car;
  size_t traffic = 0;
};

class LevelRuns {
 public:
  explicit LevelRuns(uint32_t processSeed) : game(processSeed) {
    content::RegisterScenes(game.engine().scenes());
    keys::Write(game.engine().store(), keys::kTrafficDensity, 3);
  }

  RunSeen Drive(int frames = kDriveFrames) {
    game.engine().scenes().LoadScene("summer1");
    game.engine().SetFrameScript([](Engine& e) { e.input().SetKey(Key::Up, true); });
    game.Run(frames);
    game.engine().SetFrameScript(nullptr);
    const auto* recorder = game.scene().FindObjectOfType<RunRecorder>();
    const auto* spawner = game.scene().FindObjectOfType<TrafficSpawner>();
    return {recorder->replay().seed, *recorder->CarNow(),
            spawner->sameWayTraffic.size() + spawner->oncomingTraffic.size()};
  }
  // The level goes, and its replay is saved.
  void BackToTheGarage() {
    game.engine().scenes().LoadScene(content::kGarageScene);
    game.Run(2);
  }

  test::HeadlessGame game;
};

TEST(RunSeed, ALevelRunDependsOnNothingThatCameBeforeIt) {
  LevelRuns first(5);
  const RunSeen plain = first.Drive();

  LevelRuns second(5);
  // The garage and a long run of draws before the level: before each run had its own seed, they
  // moved the level's road and traffic.
  second.BackToTheGarage();
  for (int i = 0; i < 1000; ++i) second.game.engine().random().Value();
  const RunSeen after = second.Drive();

  EXPECT_EQ(after.seed, plain.seed);
  EXPECT_EQ(after.car, plain.car);
  EXPECT_EQ(after.traffic, plain.traffic);
  EXPECT_GT(plain.traffic, 0u) << "a run with traffic that could have differed";
  EXPECT_NE(LevelRuns(6).Drive().seed, plain.seed) << "another --seed, another road";
}

TEST(Ghost, TheBestRunsGhostDrivesItsRoadAgainWithoutTouchingAnything) {
  LevelRuns runs(5);
  const RunSeen best = runs.Drive();
  runs.BackToTheGarage();
  ASSERT_TRUE(replay_shelf::Best(replay_shelf::FolderOf(runs.game.engine().store()), "summer1"));

  keys::Write(runs.game.engine().store(), keys::kGhost, 1);
  // Short of the best run's end, where the ghost stands still at its last pose.
  const RunSeen raced = runs.Drive(kDriveFrames - 60);
  EXPECT_EQ(raced.seed, best.seed) << "the ghost's seed, its road";
  const auto* ghost = runs.game.scene().FindObjectOfType<GhostCar>();
  ASSERT_TRUE(ghost && ghost->racing());
  const GameObject* body = runs.game.scene().Find("Kroha (ghost)");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetComponentInChildren<Collider>(), nullptr);
  EXPECT_EQ(body->GetComponentInChildren<Rigidbody>(), nullptr);
  // Driven the same way on the same seed, the car is where its ghost is.
  EXPECT_LT(Magnitude(body->transform().position() - raced.car.position), 0.5f);
  const auto gap = runs.game.scene().FindObjectOfType<RunController>()->GhostGap();
  ASSERT_TRUE(gap);
  EXPECT_NEAR(*gap, 0.0f, 0.5f);
}

TEST(Ghost, WithoutABestRunTheLevelRacesNoGhost) {
  LevelRuns runs(5);
  keys::Write(runs.game.engine().store(), keys::kGhost, 1);
  runs.Drive();
  EXPECT_FALSE(runs.game.scene().FindObjectOfType<GhostCar>()->racing());
  EXPECT_FALSE(runs.game.scene().FindObjectOfType<RunController>()->GhostGap());
}

}  // namespace
}  // namespace rv
