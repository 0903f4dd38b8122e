// The autopilot's restart: after a crash or when stuck, it drives the level again from the start,
// takes over the new car and keeps counting over the restart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/Scenes.h"
#include "drivers/Autopilot.h"
#include "persistence/RunState.h"
#include "platform/physics/Rigidbody.h"
#include "support/HeadlessGame.h"
#include "vehicle/Tags.h"

namespace rv {
namespace {

constexpr int kFramesPerSecond = 60;

class AutopilotRestart : public ::testing::Test {
 protected:
  AutopilotRestart() {
    content::RegisterScenes(game.engine().scenes());
    game.engine().SetFrameScript([this](Engine& e) { pilot.Frame(e); });
    game.engine().scenes().LoadScene("summer2");
    Seconds(5.0f);  // under way
  }
  ~AutopilotRestart() override { game.engine().SetFrameScript(nullptr); }

  void Seconds(float s) { game.Run(static_cast<int>(s * kFramesPerSecond)); }
  // Runs until the autopilot has restarted the level, at most `limit` seconds; returns how long it took.
  float UntilRestart(float limit) {
    int frames = 0;
    while (Report()["restarts"] == 0 && frames < limit * kFramesPerSecond) {
      game.Run(1);
      ++frames;
    }
    EXPECT_EQ(Report()["restarts"], 1);
    return static_cast<float>(frames) / kFramesPerSecond;
  }
  GameObject* Car() { return game.scene().FindWithTag(kPlayerTag); }
  nlohmann::json Report() const {
    nlohmann::json r;
    pilot.Report(r);
    return r;
  }
  // The car has left its start behind it along its lane.
  void ExpectDrivingAway(GameObject* car, const Vec3& start) {
    Seconds(5.0f);
    EXPECT_GT(Dot(car->transform().position() - start, car->transform().forward()), 20.0f);
  }

  test::HeadlessGame game;
  drivers::Autopilot pilot;
};

TEST_F(AutopilotRestart, AfterACrashItDrivesTheNewCarAndCountsOn) {
  GameObject* first = Car();
  ASSERT_NE(first, nullptr);
  first->GetComponent<RunState>()->runState = RunState::kGameOver;
  EXPECT_LE(UntilRestart(1.0f), 0.1f) << "at once";
  Seconds(0.1f);  // the new level starts and the autopilot takes over
  GameObject* second = Car();
  ASSERT_NE(second, nullptr);
  const nlohmann::json r = Report();
  SCOPED_TRACE(r.dump());
  EXPECT_EQ(r["crashes"], 1);
  EXPECT_EQ(r["restarts"], 1);
  EXPECT_EQ(r["stalls"], 0);
  EXPECT_GT(r["distance_km"].get<double>(), 0.0) << "the first run's distance is kept";
  ExpectDrivingAway(second, second->transform().position());
}

TEST_F(AutopilotRestart, ACarThatMakesNoHeadwayIsRestarted) {
  Car()->GetComponent<Rigidbody>()->SetKinematic(true);  // stuck where it is
  // The car last made headway within the five seconds before it got stuck.
  EXPECT_GT(UntilRestart(drivers::Autopilot::kStallSeconds + 1.0f), drivers::Autopilot::kStallSeconds - 5.0f);
  Seconds(0.1f);
  const nlohmann::json r = Report();
  EXPECT_EQ(r["stalls"], 1);
  EXPECT_EQ(r["crashes"], 0);
  EXPECT_EQ(r["restarts"], 1);
  GameObject* car = Car();
  ASSERT_NE(car, nullptr);
  ExpectDrivingAway(car, car->transform().position());
}

}  // namespace
}  // namespace rv
