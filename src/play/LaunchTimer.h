#pragma once
// The 0-100 km/h timer of the player car: it measures from the moment the car leaves a standstill
// until it reaches 100 km/h and shows the time for a few seconds, coloured against the reference
// time of the car's active engine stage: green when beaten, white when within a tenth, red when
// slower, and marked ✓ or ✗ as well for players who ask for it. The reference is read from the car's upgrades
// when it has stages, else it is the timer's own. It obeys the run's pause and the "0-100 times" setting.
#include <string>

#include "persistence/HudLook.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/gui/Rect.h"
#include "ui/LayoutArea.h"

namespace rv {

class CarUpgrades;
class Rigidbody;
class RunView;

class LaunchTimer : public Component {
 public:
  static constexpr float kStandingKmh = 0.8f;  // at or below: standing, armed
  static constexpr float kStartKmh = 1.8f;     // below (and above standing): the start band
  static constexpr float kFinishKmh = 100.0f;  // the finish band is 100..101 km/h
  static constexpr float kFinishBandKmh = 1.0f;
  static constexpr float kShowSeconds = 3.0f;               // show time of a finished result
  static constexpr float kTolerance = 0.1f;                 // s around the reference that still reads as even
  static constexpr float kFontShare = 0.05f;                // of the screen's height
  static constexpr Color kSlower{1.0f, 0.25f, 0.2f, 1.0f};  // the read-out's colour over the reference
  static constexpr Color kFaster{0.3f, 1.0f, 0.35f, 1.0f};  // and under it
  // With the colour-vision marks the verdict is written before the time as well.
  static constexpr const char* kFasterMark = "✓";
  static constexpr const char* kSlowerMark = "✗";

  const RunView* run = nullptr;  // the run controller: its state, time limit and texts
  Rigidbody* physicsBody = nullptr;
  CarUpgrades* upgrades = nullptr;  // the car's, looked up at the start; may be absent
  LayoutArea area;                  // the layout area of the last layout
  float launchTime = 0.0f;          // s, running or final
  float resultTimeLeft = 0.0f;      // s, remaining show time of a finished result
  float startTime = 0.0f;           // s of level time when the run-up started; 0: none
  float finishTime = 0.0f;          // s of level time when 100 km/h was reached; 0: not yet
  bool timingArmed = false;         // armed: a measurement may start or finish
  float referenceSeconds = 0.0f;    // s, the reference of a car without stages

  void Start() override;
  void Update() override;
  void OnGUI(GuiPass pass) override;

  void RectSize();
  // Where the read-out goes in `area`: under the speed, or in a level with a countdown under the
  // camera and pause buttons, clear of the countdown and of the turn signals below it.
  // `scale`: the HUD's size factor.
  static Rect ReadoutRect(const LayoutArea& area, bool countdown, float scale);
  // s, the time the read-out is coloured against: the active stage's 0-100 time.
  float reference() const;
  // The read-out's colour now.
  Color TextColor() const;
  // The read-out's text now: " " + the time in hundredths + the run's unit of seconds, after the
  // verdict's mark when the HUD has the colour-vision marks.
  std::string Text() const;
  // How the run's HUD looks; as the default before the run is found.
  HudLook look() const;
};

}  // namespace rv
