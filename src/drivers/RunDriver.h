#pragma once
// What the crash and pause drives share: a list of steps played one after another, the level's run
// controller, the GUI's controls pressed with the pointer at their rectangles as a finger would,
// the back key pressed and let go, and what the store holds once the level is left.
#include <functional>
#include <string>

#include "drivers/Autopilot.h"
#include "drivers/Driver.h"
#include "drivers/PointerTap.h"
#include "drivers/StepRunner.h"
#include "platform/core/Handle.h"
#include "platform/gui/GuiContext.h"
#include "play/LevelTexts.h"

namespace rv {
class RunController;
}

namespace rv::drivers {

class RunDriver : public Driver {
 public:
  void Frame(Engine& engine) override;
  bool finished() const override { return steps_.finished(); }
  std::string failure() const override { return steps_.error(); }
  void Report(nlohmann::json& out) const override;
  // With --screenshot, the picture is of the game-over screen once it has settled (or of the
  // moment a drive asks for, pictureAfterFrames after the run ended).
  bool screenshotDue() const override { return gameOverFrames_ >= pictureAfterFrames; }

 protected:
  using Step = StepRunner::Named;
  // Numbers the step in its name.
  void AddStep(Step step);
  // Ends the drive now, short of its end, with `why` as its reason.
  void Fail(std::string why) { steps_.Fail(std::move(why)); }

  // Frames a page is left on screen, for a player's eye or a screenshot.
  static constexpr int kShowFrames = 240;
  // The same where the page's first frame depends on the traffic (and on a window's frame rate).
  static constexpr int kLongShowFrames = 1200;
  // Frames after the run has ended when its picture is taken: the crash has been felt.
  static constexpr int kGameOverPictureFrames = 90;
  int pictureAfterFrames = kGameOverPictureFrames;

  // Steps.
  // Does nothing for `frames` frames.
  Step Hold(int frames = kShowFrames) { return steps_.Hold(frames); }
  // Drives with the autopilot for `seconds` of level time (or until the run is not running).
  Step DriveFor(float seconds);
  // Presses the first control drawn with `text`, and lets go in the next frame.
  Step Tap(std::function<std::string()> text, GuiControl kind = GuiControl::Button);
  // Drags the slider's thumb to its far right or left end.
  Step DragSlider(bool toRight);
  Step PressBack();
  // Waits until the garage scene runs, then notes what the store holds.
  Step ArriveInGarage();
  // Notes what `what` says about the run once it is attached.
  Step Note(std::function<void(RunController&, nlohmann::json&)> what);

  RunController* run() const { return run_.get(); }
  // A text of the level's screens, read when the step runs.
  std::function<std::string()> Text(std::string LevelTexts::*field) const;

  Autopilot autopilot_;
  nlohmann::json seen_ = nlohmann::json::object();  // what the steps noted, added to the report

 private:
  bool Attach(Engine& engine);

  // s of game time any one step may take: well beyond the longest drive a step makes, so that only
  // a control that never comes or a scene that never loads runs into it.
  static constexpr double kStepSeconds = 300.0;

  StepRunner steps_{kStepSeconds};
  int added_ = 0;  // steps so far
  Handle<RunController> run_;
  std::string mileageKey_;  // the car's mileage key, noted while the level runs
  int moneyBefore_ = 0;
  int xpBefore_ = 0;
  int gameOverFrames_ = 0;  // frames the run has been over
  // The GUI's controls release as the finger lifts; the next step sees what the press did.
  PointerTap tap_{PointerTap::Done::WithTheLift};
};

}  // namespace rv::drivers
