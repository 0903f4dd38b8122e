#include "persistence/ControlsRecord.h"

#include <optional>
#include <vector>

#include "persistence/Keys.h"
#include "platform/core/Log.h"
#include "platform/store/Json.h"
#include "platform/store/Store.h"

namespace rv {

namespace {

constexpr const char* kVersionMember = "version";
constexpr const char* kActionsMember = "actions";
constexpr const char* kKeysMember = "keys";
constexpr const char* kPadMember = "pad";
constexpr const char* kThresholdMember = "threshold";

// The record's bindings, and everything in it that could not be read.
struct Reading {
  Bindings bindings = Bindings::Defaults();
  std::vector<std::string> faults;
};

bool ReadKeys(const json::Value& keys, Binding& b, std::string& fault) {
  if (!keys.is_array() || keys.size() > Binding::kKeySlots) {
    fault = "\"keys\" is not a list of at most two key names";
    return false;
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    const Key key = keys[i].is_string() ? KeyFromName(keys[i].get<std::string>()) : Key::Unknown;
    if (key == Key::Unknown || b.HoldsKey(key)) {
      fault = "\"keys\" holds " + keys[i].dump() + ", which is no key or named twice";
      return false;
    }
    b.keys[i] = key;
  }
  return true;
}

bool ReadPad(const json::Value& entry, Binding& b, std::string& fault) {
  const auto pad = entry.find(kPadMember);
  const auto threshold = entry.find(kThresholdMember);
  if (pad != entry.end()) {
    const auto control = pad->is_string() ? PadControlFromName(pad->get<std::string>()) : std::nullopt;
    if (!control) {
      fault = "\"pad\" is " + pad->dump() + ", which is no pad control";
      return false;
    }
    b.pad = *control;
  }
  if (threshold == entry.end()) return true;
  const std::optional<float> share = json::AsFloat(*threshold);
  if (!b.pad.isAxis() || !share || !(*share > 0.0f && *share <= 1.0f)) {
    fault = "\"threshold\" is " + threshold->dump() + ", not a share of an axis's travel above 0 up to 1";
    return false;
  }
  b.pad.threshold = *share;
  return true;
}

// One action's entry, or empty with why it cannot be read.
std::optional<Binding> ReadBinding(const json::Value& entry, std::string& fault) {
  if (!entry.is_object()) {
    fault = "is not an object";
    return std::nullopt;
  }
  for (const auto& member : entry.items()) {
    const std::string& name = member.key();
    if (name != kKeysMember && name != kPadMember && name != kThresholdMember) {
      fault = "has a member " + json::Quoted(name) + " that a binding does not have";
      return std::nullopt;
    }
  }
  Binding b;
  const auto keys = entry.find(kKeysMember);
  if ((keys != entry.end() && !ReadKeys(*keys, b, fault)) || !ReadPad(entry, b, fault)) return std::nullopt;
  if (b.empty()) {
    fault = "binds nothing";
    return std::nullopt;
  }
  return b;
}

// The actions of a record of this version.
void ReadActions(const json::Value& record, Reading& r) {
  const auto actions = record.find(kActionsMember);
  if (actions == record.end() || !actions->is_object()) {
    r.faults.push_back("its \"actions\" is not an object");
    return;
  }
  for (const auto& entry : actions->items()) {
    const std::optional<Action> action = ActionFromName(entry.key());
    std::string why;
    if (!action) {
      r.faults.push_back(json::Quoted(entry.key()) + " is no action");
    } else if (const std::optional<Binding> b = ReadBinding(entry.value(), why)) {
      r.bindings.Set(*action, *b);
    } else {
      r.faults.push_back(json::Quoted(entry.key()) + " " + why);
    }
  }
}

Reading ReadRecord(const std::string& text) {
  Reading r;
  const json::Value record = json::Value::parse(text, nullptr, false);
  if (!record.is_object()) {
    r.faults.push_back(record.is_discarded() ? "it is not whole JSON" : "it is not a JSON object");
    return r;
  }
  const json::Value version = record.value(kVersionMember, json::Value());
  const std::optional<int> number = json::AsInt(version);
  if (!number || *number < 1 || *number > ControlsRecord::kVersion) {
    // A newer game's record may mean other things by the same names.
    r.faults.push_back("it is of version " + version.dump() + "; this game reads version " +
                       std::to_string(ControlsRecord::kVersion));
    return r;
  }
  for (const auto& member : record.items())
    if (member.key() != kVersionMember && member.key() != kActionsMember)
      r.faults.push_back("it has a member " + json::Quoted(member.key()) + " that the record does not have");
  ReadActions(record, r);
  return r;
}

}  // namespace

std::string ControlsRecord::Encode(const Bindings& bindings) {
  json::Value actions = json::Value::object();
  for (int i = 0; i < kActionCount; ++i) {
    const Binding& b = bindings[static_cast<Action>(i)];
    json::Value entry;
    entry[kKeysMember] = json::Value::array();
    for (Key k : b.keys)
      if (k != Key::Unknown) entry[kKeysMember].push_back(KeyName(k));
    if (b.pad.bound()) entry[kPadMember] = PadControlName(b.pad);
    if (b.pad.isAxis()) entry[kThresholdMember] = json::FloatValue(b.pad.threshold);
    actions[ActionName(static_cast<Action>(i))] = std::move(entry);
  }
  json::Value record;
  record[kVersionMember] = kVersion;
  record[kActionsMember] = std::move(actions);
  return json::Dump(record);
}

Bindings ControlsRecord::Decode(const std::string& text) {
  Reading r = ReadRecord(text);
  if (!r.faults.empty()) {
    std::string said;
    for (const std::string& f : r.faults) said += (said.empty() ? "" : "; ") + f;
    log::Warning("the controls record cannot be read in full (" + said +
                 "); what it could not give has its defaults, and the record stays until a binding changes");
  }
  return r.bindings;
}

std::string ControlsRecord::Fault(const std::string& text) {
  if (text.empty()) return "";
  const Reading r = ReadRecord(text);
  return r.faults.empty() ? "" : r.faults.front();
}

Bindings ControlsRecord::Read(const Store& store) {
  const std::string text = store.GetString(keys::kControls);
  return text.empty() ? Bindings::Defaults() : Decode(text);
}

void ControlsRecord::Write(Store& store, const Bindings& bindings) {
  store.SetString(keys::kControls, Encode(bindings));
}

}  // namespace rv
