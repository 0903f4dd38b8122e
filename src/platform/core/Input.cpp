#include "platform/core/Input.h"

#include <algorithm>

namespace rv {

void Input::BeginFrame() {
  pressed_.fill(false);
  released_.fill(false);
  backPressed_ = false;
  backConsumed_ = false;
  lastFramePad_ = pad_;
  pointerPressed_ = false;
  pointerReleased_ = false;
  events_.clear();
  lastFrameTouches_ = touches_;
}

void Input::SetKey(Key key, bool down) {
  const size_t i = Index(key);
  // Repeating the current state makes no new edge. A press and a release within one frame leave
  // both edges set, with the key no longer held.
  if (key == Key::Unknown || held_[i] == down) return;
  held_[i] = down;
  (down ? pressed_ : released_)[i] = true;
}

int Input::PadSlot(PadControl::Kind kind, int index) {
  using Kind = PadControl::Kind;
  if (index < 0 || index >= PadControl::CountOf(kind)) return -1;
  int first = 0;
  for (Kind k : PadControl::kAllKinds) {
    if (k == kind) return first + index;
    first += PadControl::CountOf(k);
  }
  return -1;
}

void Input::SetPad(PadControl::Kind kind, int index, float value) {
  if (const int slot = PadSlot(kind, index); slot >= 0) pad_[slot] = value;
}

void Input::ReleasePad() { pad_.fill(0.0f); }

float Input::PadValue(PadControl::Kind kind, int index) const {
  const int slot = PadSlot(kind, index);
  return slot >= 0 ? pad_[slot] : 0.0f;
}

float Input::Along(const PadState& state, const PadControl& control) {
  const int slot = PadSlot(control.kind, control.index);
  if (slot < 0) return 0.0f;
  return control.isAxis() ? state[slot] * static_cast<float>(control.direction) : state[slot];
}

bool Input::PastThreshold(const PadState& state, const PadControl& control) {
  return control.bound() && Along(state, control) >= (control.isAxis() ? control.threshold : kButtonHeld);
}

bool Input::Held(Action action) const {
  const Binding& b = bindings_[action];
  for (Key k : b.keys)
    if (k != Key::Unknown && GetKey(k)) return true;
  return PastThreshold(pad_, b.pad);
}

bool Input::Pressed(Action action) const {
  const Binding& b = bindings_[action];
  for (Key k : b.keys)
    if (k != Key::Unknown && GetKeyDown(k)) return true;
  return PastThreshold(pad_, b.pad) && !PastThreshold(lastFramePad_, b.pad);
}

float Input::PadAmount(Action action) const {
  const PadControl& pad = bindings_[action].pad;
  return pad.isAxis() && PastThreshold(pad_, pad) ? std::min(Along(pad_, pad), 1.0f) : 0.0f;
}

void Input::SetPointer(const Vec2& position, bool down) {
  pointer_ = position;
  if (down == pointerHeld_) return;
  pointerHeld_ = down;
  (down ? pointerPressed_ : pointerReleased_) = true;
  events_.push_back({kMouseId, position, down});
}

void Input::SetTouches(std::vector<Touch> touches) {
  // The fingers' presses and lifts follow from the phases; set again, the frame's fingers count once.
  std::erase_if(events_, [](const PointerEvent& e) { return e.id != kMouseId; });
  for (const Touch& t : touches) {
    const bool wasDown =
        std::any_of(lastFrameTouches_.begin(), lastFrameTouches_.end(),
                    [&t](const Touch& last) { return last.id == t.id && last.phase != Touch::Phase::Ended; });
    if (!wasDown && (t.phase == Touch::Phase::Began || t.phase == Touch::Phase::Ended))
      events_.push_back({t.id, t.position, true});
    if (t.phase == Touch::Phase::Ended) events_.push_back({t.id, t.position, false});
  }
  touches_ = std::move(touches);
}

namespace {

static_assert(Input::kPadSlots <= 256, "a pad reading names its slot in one byte");

template <size_t N>
KeyBits Bits(const std::array<bool, N>& keys) {
  KeyBits bits{};
  for (size_t i = 0; i < N; ++i)
    if (keys[i]) bits[i / 64] |= uint64_t{1} << (i % 64);
  return bits;
}

template <size_t N>
void FromBits(const KeyBits& bits, std::array<bool, N>& keys) {
  for (size_t i = 0; i < N; ++i) keys[i] = (bits[i / 64] >> (i % 64) & 1u) != 0;
}

}  // namespace

InputFrame Input::Capture() const {
  InputFrame frame{Bits(held_),  Bits(pressed_),  Bits(released_),  {},       BackPressed(), pointer_,
                   pointerHeld_, pointerPressed_, pointerReleased_, touches_, events_,       acceleration_};
  for (size_t i = 0; i < pad_.size(); ++i)
    if (pad_[i] != 0.0f) frame.pad.push_back({static_cast<uint8_t>(i), pad_[i]});
  return frame;
}

void Input::Restore(const InputFrame& frame) {
  FromBits(frame.held, held_);
  FromBits(frame.pressed, pressed_);
  FromBits(frame.released, released_);
  pad_.fill(0.0f);
  for (const PadReading& r : frame.pad)
    if (r.slot < pad_.size()) pad_[r.slot] = r.value;
  backPressed_ = frame.back;
  pointer_ = frame.pointer;
  pointerHeld_ = frame.pointerHeld;
  pointerPressed_ = frame.pointerPressed;
  pointerReleased_ = frame.pointerReleased;
  touches_ = frame.touches;
  events_ = frame.events;
  acceleration_ = frame.acceleration;
}

}  // namespace rv
