#pragma once
// The colour record: a paint colour stored as JSON text under a per-car key.
#include <array>
#include <optional>
#include <string>

namespace rv {

struct ColorRecord {
  float r = 0.0f;  // 0..1
  float g = 0.0f;  // 0..1
  float b = 0.0f;  // 0..1
  float a = 1.0f;  // 0..1

  // {"r":..,"g":..,"b":..,"a":..}, each number written so that it reads back as the same float.
  std::string Encode() const;
  // Empty, with one message, when the text is not a JSON object; a missing channel keeps its default.
  static std::optional<ColorRecord> Decode(const std::string& text);
  // A paint as stored under `key`: empty, with a message, unless all four channels are numbers;
  // a channel outside 0..1 is brought into it, with a message.
  static std::optional<ColorRecord> Load(const std::string& text, const std::string& key);
  // What keeps `text` from being a record this game writes: the four channels and nothing else,
  // each a number in 0..1. Empty when it is one, or when nothing is stored.
  static std::string Fault(const std::string& text);
};

}  // namespace rv
