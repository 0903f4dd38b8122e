#include "platform/core/Input.h"

#include <algorithm>

namespace rv {

namespace {
struct KeyNameEntry {
  Key key;
  const char* name;
};
constexpr KeyNameEntry kNamed[] = {
    {Key::Up, "up"},
    {Key::Down, "down"},
    {Key::Left, "left"},
    {Key::Right, "right"},
    {Key::Space, "space"},
    {Key::Escape, "escape"},
    {Key::Enter, "return"},
    {Key::Backspace, "backspace"},
    {Key::Tab, "tab"},
    {Key::LeftShift, "left shift"},
    {Key::RightShift, "right shift"},
};
}  // namespace

Key KeyFromName(const std::string& name) {
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
  }
  for (const auto& e : kNamed)
    if (name == e.name) return e.key;
  return Key::Unknown;
}

const char* KeyName(Key key) {
  static const char* kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                   "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
  static const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  const int k = static_cast<int>(key);
  if (key >= Key::A && key <= Key::Z) return kLetters[k - static_cast<int>(Key::A)];
  if (key >= Key::Num0 && key <= Key::Num9) return kDigits[k - static_cast<int>(Key::Num0)];
  for (const auto& e : kNamed)
    if (key == e.key) return e.name;
  return "unknown";
}

void Input::BeginFrame() {
  pressed_.fill(false);
  released_.fill(false);
  backPressed_ = false;
  pointerPressed_ = false;
  pointerReleased_ = false;
  events_.clear();
  lastFrameTouches_ = touches_;
}

void Input::SetKey(Key key, bool down) {
  const size_t i = Index(key);
  if (key == Key::Unknown || held_[i] == down) return;
  held_[i] = down;
  (down ? pressed_ : released_)[i] = true;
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

static_assert(static_cast<size_t>(Key::Count) <= 64, "a frame keeps the keys as the bits of one word");

template <size_t N>
uint64_t Bits(const std::array<bool, N>& keys) {
  uint64_t bits = 0;
  for (size_t i = 0; i < N; ++i)
    if (keys[i]) bits |= uint64_t{1} << i;
  return bits;
}

template <size_t N>
void FromBits(uint64_t bits, std::array<bool, N>& keys) {
  for (size_t i = 0; i < N; ++i) keys[i] = (bits >> i & 1u) != 0;
}

}  // namespace

InputFrame Input::Capture() const {
  return {Bits(held_),     Bits(pressed_),   Bits(released_), BackPressed(), pointer_,     pointerHeld_,
          pointerPressed_, pointerReleased_, touches_,        events_,       acceleration_};
}

void Input::Restore(const InputFrame& frame) {
  FromBits(frame.held, held_);
  FromBits(frame.pressed, pressed_);
  FromBits(frame.released, released_);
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
