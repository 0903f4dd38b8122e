#pragma once
// The in-level settings record: loaded from the store when a level starts, edited by the pause
// menu's settings page, saved by the run controller when the level is left.
#include "platform/core/Math.h"

namespace rv {

class Store;

struct LevelSettings {
  // The ends of the settings page's sensitivity slider, left and right.
  static constexpr float kLeastSensitive = 1.8f;
  static constexpr float kMostSensitive = 0.2f;
  // The phone upright in landscape, the pose tilt steering has always assumed.
  static constexpr Vec3 kUprightPose{0.0f, -1.0f, 0.0f};
  // A neutral pose rolled further than this leaves too little roll to steer by either way.
  static constexpr float kMostRolledPose = 60.0f;  // degrees

  int tiltSteering = 0;            // steering: 0 on-screen buttons, 1 tilting the phone
  float steerSensitivity = 0.0f;   // steering sensitivity factor 0.2..1.8; larger steers slower
  int roadTurns = 0;               // road turns: 0 on, 1 off
  int handbrakeButton = 0;         // handbrake button usable: 1 yes
  int turnSignals = 0;             // turn-signal buttons usable: 1 yes
  bool turnSignalsOn = false;      // settings-page toggle behind turnSignals
  bool handbrakeButtonOn = false;  // settings-page toggle behind handbrakeButton
  int cameraSway = 0;              // camera sway: 1 on
  int launchTimer = 0;             // acceleration timer shown: 1 yes
  bool cameraSwayOn = false;       // settings-page toggle behind cameraSway
  bool launchTimerOn = false;      // settings-page toggle behind launchTimer
  Vec3 tiltPose = kUprightPose;    // the gravity the phone feels held at rest, a unit vector
  int tiltDeadZone = 0;            // degrees of roll either way that steer nothing

  // `pose` can be the neutral pose: a unit vector not rolled past kMostRolledPose.
  static bool IsNeutralPose(const Vec3& pose);

  // The saved fields, from their keys.
  void Load(const Store& store);
  // The page's toggles from the saved ints: only exactly 1 counts as on.
  void SetUpToggles();
  // The saved ints from the page's toggles: 1 on, 0 off.
  void TakeToggles();
};

}  // namespace rv
