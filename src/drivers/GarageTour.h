#pragma once
// The garage tour (--drive garage-tour): from the start scene into the garage, it accepts the
// agreement, browses every car, buys the first one it can afford and does not own, selects it,
// opens the level choice and starts level 1, pressing the real buttons with the pointer the way a
// finger would; a button must take each tap as exactly one click, or the tour ends there. An
// agreement accepted before is not asked again, and the tour goes on past it. Its report names the
// scenes it passed, the cars it saw, the money left, the stored "select", every car's bought flag
// and the clicks its taps made.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drivers/Driver.h"
#include "drivers/PointerTap.h"
#include "drivers/StepRunner.h"
#include "platform/core/Math.h"

namespace rv {
class Component;
}  // namespace rv

namespace rv::drivers {

class GarageTour : public Driver {
 public:
  // The look tour (--drive garage-look) also opens the bonus choice and stays
  // `linger` frames on every screen, for screenshots.
  GarageTour();
  explicit GarageTour(int linger);
  // The quick-tap tour (--drive quick-taps): every button of the garage that keeps the game
  // running (not the agreement's refusal, the exit's yes, or the links that open a browser) once,
  // each with a tap whose press and lift come in one frame, then level 1 is started.
  static std::unique_ptr<GarageTour> QuickTaps();
  // The save tour (--drive save-tour): into the garage past the agreement, it opens the info tab,
  // writes the save to the file in the data folder and reads it back, which starts the garage over,
  // lingering `linger` frames on every screen.
  static std::unique_ptr<GarageTour> SaveTour(int linger);
  // The ghost race (--drive ghost-race): into the garage past the agreement, it switches the level
  // choice's ghost on and starts level 1, which must race the ghost of its best run (drive the level
  // once first); the car stands while the ghost drives off, for its picture.
  static std::unique_ptr<GarageTour> GhostRace();
  // Today's road (--drive todays-road): the level choice's "today's road", which must start level 1
  // on the day's seed.
  static std::unique_ptr<GarageTour> TodaysRoad();
  static constexpr int kGhostLeadFrames = 150;  // the ghost's start, and the picture's moment
  // The sound tab's look (--drive sound-tab): into the garage past the agreement, it opens the
  // sound tab, which also holds how the HUD looks, and stays there `linger` frames.
  static std::unique_ptr<GarageTour> SoundTab(int linger);

  void Frame(Engine& engine) override;
  void Report(nlohmann::json& out) const override;
  bool finished() const override { return runner_.finished(); }
  std::string failure() const override { return runner_.error(); }

 protected:
  // Accept: a click on the agreement's button, unless it was accepted before; Pick: a tap off the
  // widget's middle, where a paint is picked on the palette (kPalettePick).
  // GhostOn: a click on the ghost's switch, unless it is on already. Ghost, Today: the level started
  // races its best run's ghost, or is on today's seed.
  enum class Kind { WaitForScene, Accept, Click, Pick, Browse, BuyAffordable, Frames, GhostOn, Ghost, Today };
  struct Step {
    Kind kind;
    std::string target;  // a scene's or a button's object name
    int count = 0;
  };
  explicit GarageTour(const std::vector<Step>& steps, int linger = 0,
                      PointerTap::Pace pace = PointerTap::Pace::FrameApart);

 private:
  // The tour's steps; with `bonusChoice` it also opens the bonus choice and goes back.
  static std::vector<Step> TourSteps(bool bonusChoice);
  bool Do(Engine& engine, const Step& step);
  // Taps the widget `button`; a button must take the tap as exactly one click.
  bool Click(Engine& engine, const std::string& button, const Vec2& offset = Vec2(0.0f));
  bool TapDone(const std::string& button);
  bool BuyAffordable(Engine& engine);
  bool CheckRace(Engine& engine, Kind kind);
  void NoteScene(Engine& engine);

  StepRunner runner_;
  PointerTap tap_;
  std::weak_ptr<const Component> tapped_;  // the button of the tap under way, if it is one
  int clicksBefore_ = 0;
  int clicks_ = 0;  // taps that buttons took as clicks
  std::vector<std::string> scenes_;
  std::vector<std::string> browsed_;
  std::string bought_;
  std::string driving_;  // the player car in the level
  // Filled when the report is asked for, from the store.
  nlohmann::json stored_;
};

}  // namespace rv::drivers
