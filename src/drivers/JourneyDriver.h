#pragma once
// The journey (--drive journey): the whole game from a first start, played through the real
// widgets and GUI controls with the pointer, as a player's finger would. From the start scene into
// the garage, it accepts the agreement (unless it was accepted before), opens the level choice and starts
// level 1; there the autopilot drives fast until the run has earned enough for a paint, then crosses into the
// oncoming lane until it crashes; it presses "back" on the game-over screen, reads the garage's money and XP
// line, buys a paint picked on the palette, opens the bonus choice and starts the first bonus
// variant, which the bonus drive plays to the time limit; "back" again, and the garage once more.
// A full-screen ad that comes up on the way is closed with its button. Its report lists the scenes
// passed, every stored value each scene changed, the figures of each run that the stored values
// follow from, and the full-screen ads shown.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "drivers/Autopilot.h"
#include "drivers/BonusDriver.h"
#include "drivers/Driver.h"
#include "drivers/PointerTap.h"
#include "drivers/StepRunner.h"
#include "platform/core/Math.h"

namespace rv::drivers {

class JourneyDriver : public Driver {
 public:
  static constexpr float kCruiseKmh = 150.0f;        // fast: the run's money grows with speed²
  static constexpr float kMoneyBeforeCrash = 30.0f;  // what the first run earns before it crashes
  static constexpr double kStepSeconds = 300.0;      // s of game time any one step may take

  JourneyDriver();
  void Frame(Engine& engine) override;
  void Report(nlohmann::json& out) const override;
  bool finished() const override { return steps_.finished(); }
  std::string failure() const override { return steps_.error(); }

 private:
  // Pointer taps (see PointerTap). `offset` moves the press from the widget's middle, in shares of its size.
  bool TapWidget(Engine& engine, const std::string& name, const Vec2& offset = Vec2(0.0f));
  bool TapGuiButton(Engine& engine, const std::string& text);
  bool TapBack(Engine& engine);
  // A full-screen ad open: the journey presses its close button, as a player would, and goes on
  // once it has gone. False when there is none.
  bool CloseAd(Engine& engine);
  bool DriveToACrash(Engine& engine);
  bool DriveTheBonus(Engine& engine);
  bool ReadGarage(Engine& engine);
  // The scenes passed, and per scene what it changed in the store.
  void NoteScene(Engine& engine);
  void CloseLeg(Engine& engine);
  void NoteRun(Engine& engine);

  StepRunner steps_{kStepSeconds};
  PointerTap tap_;
  PointerTap adTap_;
  Autopilot autopilot_;
  BonusDriver bonus_;
  bool crossed_ = false;  // the autopilot keeps the oncoming lane

  std::vector<std::string> scenes_;
  bool started_ = false;
  bool legOpen_ = false;  // the last scene of scenes_ runs and its changes are not yet taken
  nlohmann::json stored_ = nlohmann::json::object();  // the store's contents when the last leg closed
  nlohmann::json legs_ = nlohmann::json::array();     // per scene passed: what it changed in the store
  nlohmann::json runs_ = nlohmann::json::array();     // per level run: its figures at the end
  std::vector<std::string> garageLines_;              // the garage's money and XP line on each return
  int interstitials_ = 0;                             // full-screen ads shown so far
};

}  // namespace rv::drivers
