// The run controller's shared state and the in-level settings it loads when the level starts.
#include <gtest/gtest.h>

#include "persistence/Keys.h"
#include "play/LevelRules.h"
#include "play/RunController.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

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

// A pose the phone cannot steer from, or a dead zone the page has no place for, would steer the car
// by itself or not at all: each is back to its default with one line, and the rest of the record
// is kept.
TEST_F(RunStateTest, ADamagedTiltCalibrationIsBackToItsDefaultWithOneLineAndNothingElseLost) {
  struct Case {
    const char* what;
    Vec3 pose;
    int deadZone;
    Vec3 posePlayed;
    int deadZonePlayed;
  };
  const Vec3 reclined(0.0f, -0.866025f, -0.5f);
  const Vec3 upright = LevelSettings::kUprightPose;
  const Case cases[] = {
      {"a sound reclined pose", reclined, 7, reclined, 7},
      {"not a unit vector", Vec3(0.0f, -0.5f, 0.0f), 7, upright, 7},
      {"all zero", Vec3(0.0f), 0, upright, 0},
      {"half a pose", Vec3(0.3f, -0.3f, 0.3f), 0, upright, 0},
      {"rolled onto its end", Vec3(0.9f, -0.43589f, 0.0f), 0, upright, 0},
      {"a dead zone below the page's", reclined, -1, reclined, 0},
      {"a dead zone past the page's", reclined, 16, reclined, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys::Write(store, keys::kTiltPoseX, c.pose.x);
    keys::Write(store, keys::kTiltPoseY, c.pose.y);
    keys::Write(store, keys::kTiltPoseZ, c.pose.z);
    keys::Write(store, keys::kTiltDeadZone, c.deadZone);
    keys::Write(store, keys::kSteerSensitivity, 0.7f);
    keys::Write(store, keys::kTiltSteering, 1);
    test::LogCapture log;
    const LevelSettings& m = Start().levelSettings;
    EXPECT_EQ(m.tiltPose, c.posePlayed);
    EXPECT_EQ(m.tiltDeadZone, c.deadZonePlayed);
    EXPECT_EQ(m.steerSensitivity, 0.7f);
    EXPECT_EQ(m.tiltSteering, 1);
    const bool damaged = c.pose != c.posePlayed || c.deadZone != c.deadZonePlayed;
    EXPECT_EQ(log.At(log::Level::Warning).size(), damaged ? 1u : 0u);
  }
}

// A part of the pose kept as another kind (a text where the float goes) reads as its default, which
// leaves the rest no pose: upright, said once.
TEST_F(RunStateTest, APosePartStoredAsTextLeavesThePhoneUpright) {
  keys::Write(store, keys::kTiltPoseY, -0.866025f);
  store.SetString(keys::kTiltPoseZ.name, "-0.5");
  test::LogCapture log;
  EXPECT_EQ(Start().levelSettings.tiltPose, LevelSettings::kUprightPose);
  EXPECT_EQ(log.At(log::Level::Warning).size(), 1u);
}

}  // namespace
}  // namespace rv
