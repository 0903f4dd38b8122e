#include "platform/core/Key.h"

#include <iterator>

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
    {Key::LeftCtrl, "left ctrl"},
    {Key::RightCtrl, "right ctrl"},
    {Key::LeftAlt, "left alt"},
    {Key::RightAlt, "right alt"},
    {Key::Comma, ","},
    {Key::Period, "."},
    {Key::Slash, "/"},
    {Key::Semicolon, ";"},
    {Key::Apostrophe, "'"},
    {Key::Minus, "-"},
    {Key::Equals, "="},
    {Key::LeftBracket, "["},
    {Key::RightBracket, "]"},
    {Key::Backslash, "\\"},
    {Key::Grave, "`"},
    {Key::Insert, "insert"},
    {Key::Delete, "delete"},
    {Key::Home, "home"},
    {Key::End, "end"},
    {Key::PageUp, "page up"},
    {Key::PageDown, "page down"},
    {Key::KeypadPlus, "keypad +"},
    {Key::KeypadMinus, "keypad -"},
    {Key::KeypadMultiply, "keypad *"},
    {Key::KeypadDivide, "keypad /"},
    {Key::KeypadPeriod, "keypad ."},
    {Key::KeypadEnter, "keypad enter"},
};
constexpr const char* kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr const char* kKeypadDigits[] = {"keypad 0", "keypad 1", "keypad 2", "keypad 3", "keypad 4",
                                         "keypad 5", "keypad 6", "keypad 7", "keypad 8", "keypad 9"};

// The key `offset` places after `first`.
Key After(Key first, int offset) { return static_cast<Key>(static_cast<int>(first) + offset); }
int Offset(Key key, Key first) { return static_cast<int>(key) - static_cast<int>(first); }
}  // namespace

Key KeyFromName(const std::string& name) {
  for (int i = 0; i < static_cast<int>(std::size(kLetters)); ++i)
    if (name == kLetters[i]) return After(Key::A, i);
  for (int i = 0; i < static_cast<int>(std::size(kDigits)); ++i) {
    if (name == kDigits[i]) return After(Key::Num0, i);
    if (name == kKeypadDigits[i]) return After(Key::Keypad0, i);
  }
  for (const auto& e : kNamed)
    if (name == e.name) return e.key;
  return Key::Unknown;
}

const char* KeyName(Key key) {
  if (key >= Key::A && key <= Key::Z) return kLetters[Offset(key, Key::A)];
  if (key >= Key::Num0 && key <= Key::Num9) return kDigits[Offset(key, Key::Num0)];
  if (key >= Key::Keypad0 && key <= Key::Keypad9) return kKeypadDigits[Offset(key, Key::Keypad0)];
  for (const auto& e : kNamed)
    if (key == e.key) return e.name;
  return "unknown";
}

}  // namespace rv
