#pragma once
// The controls tab: every driving action with its two keys and its pad control. Tapping one waits
// for the next key (in a key's place) or pad button or axis pushed well past its rest (in the pad's
// place); Escape gives up waiting, Backspace empties the place. A control another action holds is
// swapped with it; a change that would leave an action with nothing bound is refused, said on the
// page. "defaults" brings back the keys and pad controls the game ships with. Every change is kept
// at once, and the levels drive with it.
#include <array>
#include <string>

#include "GarageTab.h"
#include "platform/core/Bindings.h"
#include "platform/core/Input.h"

namespace rv {
class Button;
class Text;
}  // namespace rv

namespace rv::garage {

struct menuControls {
  // One row per action: its name and its places.
  struct Row {
    Text* name = nullptr;
    std::array<Button*, Binding::kSlots> places{};
    std::array<Text*, Binding::kSlots> captions{};
  };
  Text* Title = nullptr;
  std::array<Text*, Binding::kSlots> Headers{};
  std::array<Row, kActionCount> Rows{};
  Button* Defaults = nullptr;
  Text* DefaultsText = nullptr;
  Text* Message = nullptr;  // what the page waits for, or why a change was refused
};

class ControlsTab : public GarageTab {
 public:
  // How far a pad's axis must move from where it stood when the page began waiting, 0..1 of its
  // travel, to be taken: a stick at rest or a trigger's resting pull does not bind itself.
  static constexpr float kCaptureTravel = 0.5f;

  using GarageTab::GarageTab;

  void Build(Scene& s, GameObject* canvas) override;
  void Layout(const GarageLayout& l) override;
  void Caption(bool russian) override;
  void Opened() override;
  void Closed() override { StopWaiting(); }
  // Once a frame, before anything else answers the back key: while a place waits, takes what the
  // player presses.
  void Frame(Input& input);

  // A tapped place waits for its key or pad control.
  bool waiting() const { return waitingAction_ >= 0; }

  menuControls ui;

 private:
  void Wait(Action action, int slot);
  void StopWaiting();
  // The pad control moved since the page began waiting, if one was.
  std::optional<PadControl> MovedPadControl(const Input& input, Action action) const;
  // Keeps a change the bindings allowed, or says why they refused it.
  void Take(Input& input, const Bindings& changed, std::optional<Action> refusedFor);
  void RestoreDefaults();
  void ShowBindings();

  bool russian_ = true;
  int waitingAction_ = -1;  // the Action whose place waits; -1 none
  int waitingSlot_ = 0;     // its key slot, or Binding::kPadSlot
  // The pad's readings when the page began waiting, by kind and index.
  std::array<std::array<float, PadControl::kMostOfAKind>, PadControl::kKinds> rest_{};
};

}  // namespace rv::garage
