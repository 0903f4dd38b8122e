#pragma once
// What the player drives with: each driving action bound to up to two keys and one gamepad
// control. The defaults are the keys and pad controls the game has always answered to. A change
// never loses a control: the action that held it gets the one given up in its place, and a change
// that would leave an action with nothing bound is refused.
#include <array>
#include <optional>
#include <string>

#include "platform/core/Key.h"
#include "platform/core/PadControl.h"

namespace rv {

enum class Action {
  Accelerate,
  Brake,  // and reverse
  SteerLeft,
  SteerRight,
  Handbrake,
  ShiftUp,
  ShiftDown,
  NextCamera,
  Back,  // pauses a run, leaves a garage page
  TiltLeft,
  TiltRight,
  Count
};
inline constexpr int kActionCount = static_cast<int>(Action::Count);

// "accelerate", "steer left", "pause" ... as the actions are named in the stored record.
const char* ActionName(Action action);
// The action of index `i`, 0 .. kActionCount - 1, in the order the actions are listed.
Action ActionAt(int i);
std::optional<Action> ActionFromName(const std::string& name);

struct Binding {
  static constexpr int kKeySlots = 2;
  static constexpr int kPadSlot = kKeySlots;  // the slots are the keys', then the pad's
  static constexpr int kSlots = kKeySlots + 1;

  std::array<Key, kKeySlots> keys{Key::Unknown, Key::Unknown};
  PadControl pad;

  bool empty() const;
  bool HoldsKey(Key key) const;
};

class Bindings {
 public:
  // Today's keys and pad controls.
  static Bindings Defaults();

  const Binding& operator[](Action a) const { return all_[static_cast<size_t>(a)]; }
  // As read from a stored record, without the rules of a change.
  void Set(Action a, const Binding& binding) { all_[static_cast<size_t>(a)] = binding; }

  // Puts `key` in key slot `slot` of `action` (Key::Unknown empties it), or `control` in its pad
  // slot (Kind::None empties it). Every other action that holds it gets in its place what this slot
  // gave up. Refused, with nothing changed, when that would leave an action with nothing bound: the
  // result names that action.
  std::optional<Action> BindKey(Action action, int slot, Key key);
  std::optional<Action> BindPad(Action action, const PadControl& control);

  bool operator==(const Bindings& other) const;

 private:
  // The action left with nothing bound, if one is.
  std::optional<Action> Unbound() const;

  std::array<Binding, kActionCount> all_;
};

// Steering by buttons and by tilt are never read at once, so the two may share a control (the
// defaults share the left stick).
bool ReadTogether(Action a, Action b);

}  // namespace rv
