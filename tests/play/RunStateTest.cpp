// The run controller's shared state and the in-level settings it loads when the level starts.
#include <gtest/gtest.h>

#include "persistence/Keys.h"
#include "play/LevelRules.h"
#include "play/RunController.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

class RunStateTest : public ::testing::Test {
 protected:
  // A level with the run controller on its car, started after the store holds what the test wrote.
  RunController& Start() {
    RunController* run = nullptr;
    game.Load([&run](Scene& s) { run = s.CreateObject("car")->AddComponent<RunController>(); });
    return *run;
  }
  test::HeadlessGame game;
  Store& store = game.engine().store();
};

TEST_F(RunStateTest, AnEmptyStoreStartsARunWithTheDefaults) {
  const RunController& run = Start();
  EXPECT_EQ(run.runState, RunState::kRunning);
  EXPECT_EQ(run.rules().TimeLimit(), 0.0f) << "a normal level's rules";
  EXPECT_EQ(run.BonusMoney, 0);
  const LevelSettings& m = run.levelSettings;
  EXPECT_EQ(m.tiltSteering, 0) << "arrow-button steering";
  EXPECT_EQ(m.steerSensitivity, 1.0f);
  EXPECT_EQ(m.roadTurns, 0) << "road turns on";
  EXPECT_EQ(m.handbrakeButton, 0);
  EXPECT_EQ(m.turnSignals, 0);
  EXPECT_EQ(m.cameraSway, 0);
  EXPECT_EQ(m.launchTimer, 1) << "the acceleration timer is shown";
  EXPECT_FALSE(m.handbrakeButtonOn);
  EXPECT_FALSE(m.turnSignalsOn);
  EXPECT_FALSE(m.cameraSwayOn);
  EXPECT_TRUE(m.launchTimerOn);
}

TEST_F(RunStateTest, TheRecordLoadsEverySavedFieldFromItsKey) {
  keys::Write(store, keys::kTiltSteering, 1);
  keys::Write(store, keys::kSteerSensitivity, 1.6f);
  keys::Write(store, keys::kTurns, 1);
  keys::Write(store, keys::kHandbrakeButton, 1);
  keys::Write(store, keys::kTurnSignals, 1);
  keys::Write(store, keys::kCameraSway, 1);
  keys::Write(store, keys::kAccelTimer, 0);
  const LevelSettings& m = Start().levelSettings;
  EXPECT_EQ(m.tiltSteering, 1);
  EXPECT_EQ(m.steerSensitivity, 1.6f);
  EXPECT_EQ(m.roadTurns, 1);
  EXPECT_EQ(m.handbrakeButton, 1);
  EXPECT_EQ(m.turnSignals, 1);
  EXPECT_EQ(m.cameraSway, 1);
  EXPECT_EQ(m.launchTimer, 0);
  EXPECT_TRUE(m.handbrakeButtonOn);
  EXPECT_TRUE(m.turnSignalsOn);
  EXPECT_TRUE(m.cameraSwayOn);
  EXPECT_FALSE(m.launchTimerOn);
}

TEST_F(RunStateTest, OnlyExactlyOneSwitchesAToggleOnAndTheIntKeepsItsValue) {
  keys::Write(store, keys::kTurnSignals, 2);
  keys::Write(store, keys::kHandbrakeButton, -1);
  keys::Write(store, keys::kCameraSway, 5);
  keys::Write(store, keys::kAccelTimer, 3);
  const LevelSettings& m = Start().levelSettings;
  EXPECT_FALSE(m.turnSignalsOn);
  EXPECT_FALSE(m.handbrakeButtonOn);
  EXPECT_FALSE(m.cameraSwayOn);
  EXPECT_FALSE(m.launchTimerOn);
  EXPECT_EQ(m.turnSignals, 2);
  EXPECT_EQ(m.handbrakeButton, -1);
  EXPECT_EQ(m.cameraSway, 5);
  EXPECT_EQ(m.launchTimer, 3);
}

TEST_F(RunStateTest, TheCarReachesTheRunStateThroughItsOwnType) {
  RunController& run = Start();
  EXPECT_EQ(run.gameObject().GetComponent<RunState>(), &run);
}

}  // namespace
}  // namespace rv
