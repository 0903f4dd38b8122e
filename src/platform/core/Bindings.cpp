#include "platform/core/Bindings.h"

#include <algorithm>

namespace rv {

namespace {

constexpr const char* kActionNames[kActionCount] = {"accelerate", "brake",     "steer left", "steer right",
                                                    "handbrake",  "shift up",  "shift down", "next camera",
                                                    "pause",      "tilt left", "tilt right"};

// How far a pad's axes must travel to count, 0..1 of full travel: the triggers hold their pedals
// past a light squeeze, the stick steers only when pushed with intent, and tilts a pretend phone
// once it leaves its dead zone.
constexpr float kTriggerPressed = 0.3f;
constexpr float kStickSteer = 0.35f;
constexpr float kStickDeadZone = 0.15f;

// In SDL's order, as PadControl counts them.
enum PadButton { kA = 0, kY = 3, kStart = 6, kLeftShoulder = 9, kRightShoulder = 10 };
enum PadAxis { kLeftX = 0, kLeftTrigger = 4, kRightTrigger = 5 };

PadControl Button(int index) { return {PadControl::Kind::Button, index}; }
PadControl Axis(int index, int direction, float threshold) {
  return {PadControl::Kind::Axis, index, direction, threshold};
}

bool IsSteering(Action a) { return a == Action::SteerLeft || a == Action::SteerRight; }
bool IsTilt(Action a) { return a == Action::TiltLeft || a == Action::TiltRight; }

}  // namespace

Action ActionAt(int i) { return static_cast<Action>(i); }

const char* ActionName(Action action) {
  const int i = static_cast<int>(action);
  return i >= 0 && i < kActionCount ? kActionNames[i] : "";
}

std::optional<Action> ActionFromName(const std::string& name) {
  for (int i = 0; i < kActionCount; ++i)
    if (name == kActionNames[i]) return ActionAt(i);
  return std::nullopt;
}

bool Binding::empty() const {
  return !pad.bound() && std::all_of(keys.begin(), keys.end(), [](Key k) { return k == Key::Unknown; });
}

bool Binding::HoldsKey(Key key) const {
  return key != Key::Unknown && std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool ReadTogether(Action a, Action b) {
  return !(IsSteering(a) && IsTilt(b)) && !(IsTilt(a) && IsSteering(b));
}

Bindings Bindings::Defaults() {
  Bindings b;
  const auto set = [&b](Action a, Key key, PadControl pad) { b.Set(a, Binding{{key, Key::Unknown}, pad}); };
  set(Action::Accelerate, Key::Up, Axis(kRightTrigger, 1, kTriggerPressed));
  set(Action::Brake, Key::Down, Axis(kLeftTrigger, 1, kTriggerPressed));
  set(Action::SteerLeft, Key::Left, Axis(kLeftX, -1, kStickSteer));
  set(Action::SteerRight, Key::Right, Axis(kLeftX, 1, kStickSteer));
  set(Action::Handbrake, Key::Space, Button(kA));
  set(Action::ShiftUp, Key::Z, Button(kRightShoulder));
  set(Action::ShiftDown, Key::X, Button(kLeftShoulder));
  set(Action::NextCamera, Key::C, Button(kY));
  set(Action::Back, Key::Escape, Button(kStart));
  set(Action::TiltLeft, Key::Q, Axis(kLeftX, -1, kStickDeadZone));
  set(Action::TiltRight, Key::E, Axis(kLeftX, 1, kStickDeadZone));
  return b;
}

std::optional<Action> Bindings::BindKey(Action action, int slot, Key key) {
  Bindings changed = *this;
  Binding& own = changed.all_[static_cast<size_t>(action)];
  const Key givenUp = own.keys[slot];
  own.keys[slot] = Key::Unknown;
  for (int i = 0; i < kActionCount && key != Key::Unknown; ++i) {
    if (!ReadTogether(action, ActionAt(i))) continue;
    Binding& other = changed.all_[i];
    for (Key& k : other.keys)
      if (k == key) k = other.HoldsKey(givenUp) ? Key::Unknown : givenUp;
  }
  own.keys[slot] = key;
  if (const auto unbound = changed.Unbound()) return unbound;
  *this = changed;
  return std::nullopt;
}

std::optional<Action> Bindings::BindPad(Action action, const PadControl& control) {
  Bindings changed = *this;
  const PadControl givenUp = all_[static_cast<size_t>(action)].pad;
  for (int i = 0; i < kActionCount && control.bound(); ++i) {
    PadControl& other = changed.all_[i].pad;
    if (ActionAt(i) != action && ReadTogether(action, ActionAt(i)) && other.SameControl(control))
      other = givenUp;
  }
  changed.all_[static_cast<size_t>(action)].pad = control;
  if (const auto unbound = changed.Unbound()) return unbound;
  *this = changed;
  return std::nullopt;
}

std::optional<Action> Bindings::Unbound() const {
  for (int i = 0; i < kActionCount; ++i)
    if (all_[i].empty()) return ActionAt(i);
  return std::nullopt;
}

bool Bindings::operator==(const Bindings& other) const {
  for (int i = 0; i < kActionCount; ++i) {
    const Binding& a = all_[i];
    const Binding& b = other.all_[i];
    if (a.keys != b.keys || a.pad.kind != b.pad.kind ||
        (a.pad.bound() && (!a.pad.SameControl(b.pad) || a.pad.threshold != b.pad.threshold)))
      return false;
  }
  return true;
}

}  // namespace rv
