#include "platform/core/PadControl.h"

#include <charconv>

namespace rv {

namespace {
static_assert(PadControl::kMostOfAKind >= PadControl::kButtons &&
              PadControl::kMostOfAKind >= PadControl::kAxes &&
              PadControl::kMostOfAKind >= PadControl::kJoystickAxes);

// In SDL's order of its game controller's buttons and axes, as the community mappings spell them.
constexpr const char* kButtonNames[PadControl::kButtons] = {"a",
                                                            "b",
                                                            "x",
                                                            "y",
                                                            "back",
                                                            "guide",
                                                            "start",
                                                            "leftstick",
                                                            "rightstick",
                                                            "leftshoulder",
                                                            "rightshoulder",
                                                            "dpup",
                                                            "dpdown",
                                                            "dpleft",
                                                            "dpright",
                                                            "misc1",
                                                            "paddle1",
                                                            "paddle2",
                                                            "paddle3",
                                                            "paddle4",
                                                            "touchpad"};
constexpr const char* kAxisNames[PadControl::kAxes] = {"leftx",  "lefty",       "rightx",
                                                       "righty", "lefttrigger", "righttrigger"};
constexpr const char* kJoystickButton = "button ";
constexpr const char* kJoystickAxis = "axis ";

const char* DirectionSign(int direction) { return direction < 0 ? "-" : "+"; }

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A whole number in 0..count-1 that is all of `digits`.
std::optional<int> Index(const std::string& digits, int count) {
  int value = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || value < 0 || value >= count)
    return std::nullopt;
  return value;
}
}  // namespace

bool PadControl::SameControl(const PadControl& other) const {
  return kind == other.kind && index == other.index && (!isAxis() || direction == other.direction);
}

int PadControl::CountOf(Kind kind) {
  switch (kind) {
    case Kind::Button:
      return kButtons;
    case Kind::Axis:
      return kAxes;
    case Kind::JoystickButton:
      return kJoystickButtons;
    case Kind::JoystickAxis:
      return kJoystickAxes;
    case Kind::None:
      break;
  }
  return 0;
}

std::string PadControlName(const PadControl& c) {
  const bool known = c.index >= 0 && c.index < PadControl::CountOf(c.kind);
  if (!known) return "";
  switch (c.kind) {
    case PadControl::Kind::Button:
      return kButtonNames[c.index];
    case PadControl::Kind::Axis:
      return std::string(kAxisNames[c.index]) + DirectionSign(c.direction);
    case PadControl::Kind::JoystickButton:
      return kJoystickButton + std::to_string(c.index);
    case PadControl::Kind::JoystickAxis:
      return kJoystickAxis + std::to_string(c.index) + DirectionSign(c.direction);
    case PadControl::Kind::None:
      break;
  }
  return "";
}

std::optional<PadControl> PadControlFromName(const std::string& name) {
  PadControl c;
  for (int i = 0; i < PadControl::kButtons; ++i)
    if (name == kButtonNames[i]) return PadControl{PadControl::Kind::Button, i};
  // An axis ends in the way it is pushed.
  const char last = name.empty() ? '\0' : name.back();
  const bool signed_ = last == '+' || last == '-';
  c.direction = last == '-' ? -1 : 1;
  const std::string axis = signed_ ? name.substr(0, name.size() - 1) : std::string();
  for (int i = 0; signed_ && i < PadControl::kAxes; ++i)
    if (axis == kAxisNames[i]) {
      c.kind = PadControl::Kind::Axis;
      c.index = i;
      return c;
    }
  if (StartsWith(name, kJoystickButton)) {
    const auto i = Index(name.substr(std::string(kJoystickButton).size()), PadControl::kJoystickButtons);
    if (i) return PadControl{PadControl::Kind::JoystickButton, *i};
  }
  if (signed_ && StartsWith(axis, kJoystickAxis)) {
    const auto i = Index(axis.substr(std::string(kJoystickAxis).size()), PadControl::kJoystickAxes);
    if (i) {
      c.kind = PadControl::Kind::JoystickAxis;
      c.index = *i;
      return c;
    }
  }
  return std::nullopt;
}

}  // namespace rv
