#pragma once
// One control of a gamepad that an action can be bound to: a button, or one direction of an axis,
// either of a pad SDL knows the layout of (named as the community mappings name them: "a",
// "leftx-", "righttrigger+") or of a plain joystick without a mapping, by number ("button 3",
// "axis 2+").
#include <cstdint>
#include <optional>
#include <string>

namespace rv {

struct PadControl {
  enum class Kind : std::uint8_t { None, Button, Axis, JoystickButton, JoystickAxis };
  // How many of each kind the game follows: a mapped pad's, in SDL's order, and a plain joystick's.
  static constexpr int kButtons = 21;
  static constexpr int kAxes = 6;
  static constexpr int kJoystickButtons = 32;
  static constexpr int kJoystickAxes = 16;
  static constexpr int kKinds = 4;  // the kinds above None
  // The kinds above None, in the order the input's table of pad controls keeps them.
  static constexpr Kind kAllKinds[kKinds] = {Kind::Button, Kind::Axis, Kind::JoystickButton,
                                             Kind::JoystickAxis};
  static constexpr int kMostOfAKind = kJoystickButtons;  // no kind has more
  static constexpr float kDefaultThreshold = 0.5f;       // 0..1 of an axis's travel

  Kind kind = Kind::None;
  int index = 0;
  int direction = 1;                    // +1 or -1, which way an axis is pushed
  float threshold = kDefaultThreshold;  // 0..1 of full travel past which an axis counts as held

  bool bound() const { return kind != Kind::None; }
  bool isAxis() const { return kind == Kind::Axis || kind == Kind::JoystickAxis; }
  // The same physical control and direction, whatever the threshold.
  bool SameControl(const PadControl& other) const;
  // How many controls `kind` has.
  static int CountOf(Kind kind);
};

// "a", "leftx-", "button 3", "axis 2+"; "" for none.
std::string PadControlName(const PadControl& control);
// The control `name` names, with the default threshold; empty for a name of none.
std::optional<PadControl> PadControlFromName(const std::string& name);

}  // namespace rv
