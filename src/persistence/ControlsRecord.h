#pragma once
// The controls record: the player's bindings as one JSON text under the store key "controls".
//   {"version": 1, "actions": {"accelerate": {"keys": ["up"], "pad": "righttrigger+",
//    "threshold": 0.3}, "handbrake": {"keys": ["space"], "pad": "a"}, ...}}
// An action's "keys" hold up to two key names, its "pad" one pad control (left out when it has
// none) and, for an axis, the share of its travel past which it counts.
#include <string>

#include "platform/core/Bindings.h"

namespace rv {

class Store;

struct ControlsRecord {
  static constexpr int kVersion = 1;

  static std::string Encode(const Bindings& bindings);
  // The bindings the text holds. What cannot be read (broken JSON, a member of the wrong kind, a
  // name of no action, key or pad control, a record of a newer game) gets its defaults, said in one
  // warning; an action the record leaves out gets its defaults silently.
  static Bindings Decode(const std::string& text);
  // What keeps `text` from being a record this game writes; empty when it is one, or when nothing is
  // stored.
  static std::string Fault(const std::string& text);

  // The store's record, or the defaults when there is none. Reading never writes: a damaged record
  // stays until the player changes a binding.
  static Bindings Read(const Store& store);
  static void Write(Store& store, const Bindings& bindings);
};

}  // namespace rv
