#include "persistence/SaveFile.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "persistence/ColorRecord.h"
#include "persistence/ControlsRecord.h"
#include "persistence/Keys.h"
#include "persistence/LevelSettings.h"
#include "persistence/PurchaseRecord.h"
#include "platform/core/Log.h"
#include "platform/core/Quality.h"
#include "platform/store/Json.h"
#include "platform/store/Store.h"

namespace rv::save_file {

namespace {

namespace fs = std::filesystem;

constexpr const char* kGameMember = "game";
constexpr const char* kGameName = "roadvane";
constexpr const char* kVersionMember = "version";
constexpr const char* kKeysMember = "keys";
constexpr const char* kKindMember = "kind";
constexpr const char* kValueMember = "value";
// By the index of the kind in StoredValue.
constexpr const char* kKindNames[] = {"int", "float", "text"};

constexpr keys::IntRange kCount{0, INT_MAX};
constexpr keys::IntRange kDriveModes{0, 2};   // comfort, sport, manual
constexpr keys::IntRange kCameraViews{1, 3};  // driver's, follow, far

// The values each fixed int key can hold: the ends of the control that sets it.
struct IntRule {
  const keys::IntKey* key;
  keys::IntRange range;
};
constexpr IntRule kIntRules[] = {
    {&keys::kMoney, kCount},
    {&keys::kXp, kCount},
    {&keys::kBonusCar, {0, keys::kBonusVariants - 1}},
    {&keys::kGraphic, {0, Quality::kLevelCount - 1}},
    {&keys::kShadow, keys::kSwitch},
    {&keys::kShaft, keys::kSwitch},
    {&keys::kSkid, keys::kSwitch},
    {&keys::kSmoke, keys::kSwitch},
    {&keys::kSound, keys::kSwitch},
    {&keys::kLanguage, {0, keys::kEnglish}},
    {&keys::kMode, kDriveModes},
    {&keys::kGearbox, keys::kGearboxModes},
    {&keys::kESP, keys::kAidLevels},
    {&keys::kTrafficDensity, keys::kTrafficDensities},
    {&keys::kUserAgreement, {0, keys::kAgreementAccepted}},
    {&keys::kCamera, kCameraViews},
    {&keys::kTiltSteering, keys::kSwitch},
    {&keys::kTurnSignals, keys::kSwitch},
    {&keys::kHandbrakeButton, keys::kSwitch},
    {&keys::kTurns, keys::kSwitch},
    {&keys::kCameraSway, keys::kSwitch},
    {&keys::kAccelTimer, keys::kSwitch},
    {&keys::kWindowWidth, kCount},
    {&keys::kWindowHeight, kCount},
    {&keys::kAdInterval, keys::kAdIntervals},
    {&keys::kGles, keys::kGlesChoices},
    {&keys::kReplayCap, keys::kReplayCaps},
    {&keys::kGhost, keys::kSwitch},
    {&keys::kDailyRoad, keys::kSwitch},
    {&keys::kDailyDay, kCount},
    {&keys::kDailyBest, kCount},
    {&keys::kTiltDeadZone, keys::kTiltDeadZones},
    {&keys::kHudScale, keys::kHudScales},
    {&keys::kColourVision, keys::kSwitch},
    {&keys::kSafeArea, keys::kSafeAreas},
};

struct FloatRule {
  const keys::FloatKey* key;
  keys::FloatRange range;
};
constexpr FloatRule kFloatRules[] = {
    {&keys::kAccel, keys::kPedalSensitivities},
    {&keys::kBrake, keys::kPedalSensitivities},
    {&keys::kSteerSensitivity, {LevelSettings::kMostSensitive, LevelSettings::kLeastSensitive}},
    {&keys::kTiltPoseX, keys::kTiltPoseComponents},
    {&keys::kTiltPoseY, keys::kTiltPoseComponents},
    {&keys::kTiltPoseZ, keys::kTiltPoseComponents},
};

// What a known key must hold: its kind, and why a value of that kind will not do (empty when it will).
struct Rule {
  StoredValue kind;
  std::function<std::string(const StoredValue&)> fault;
};

std::string Shortest(float f) {
  char digits[32];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, f).ptr);
}

std::string OutsideInts(int v, keys::IntRange r) {
  if (v >= r.first && v <= r.last) return "";
  return std::to_string(v) + " is outside " + std::to_string(r.first) + ".." + std::to_string(r.last);
}

Rule IntRuleOf(keys::IntRange range) {
  return {0, [range](const StoredValue& v) { return OutsideInts(std::get<int>(v), range); }};
}

Rule FloatRuleOf(keys::FloatRange range) {
  return {0.0f, [range](const StoredValue& v) {
            const float f = std::get<float>(v);
            if (f >= range.lo && f <= range.hi) return std::string();
            return keys::Describe(v) + " is outside " + Shortest(range.lo) + ".." + Shortest(range.hi);
          }};
}

Rule TextRuleOf(std::function<std::string(const std::string&)> fault) {
  return {std::string(), [fault](const StoredValue& v) { return fault(std::get<std::string>(v)); }};
}

// The frame cap is one of a few rates, not a range.
Rule FrameCapRule() {
  return {0, [](const StoredValue& v) {
            const int cap = std::get<int>(v);
            return keys::IsFrameCap(cap) ? std::string() : std::to_string(cap) + " is not 30, 45 or 60";
          }};
}

// The rule of the key `name`; empty for a key the game does not know.
std::optional<Rule> RuleOf(const std::string& name, const SavedCars& cars) {
  if (name == keys::kSelect.name) return IntRuleOf({0, static_cast<int>(cars.boughtFlags.size()) - 1});
  if (name == keys::kFrameCap.name) return FrameCapRule();
  if (name == keys::kControls) return TextRuleOf(ControlsRecord::Fault);
  for (const IntRule& r : kIntRules)
    if (name == r.key->name) return IntRuleOf(r.range);
  for (const FloatRule& r : kFloatRules)
    if (name == r.key->name) return FloatRuleOf(r.range);
  for (const std::string& flag : cars.boughtFlags)
    if (name == flag) return IntRuleOf(keys::kSwitch);
  for (const SavedCars::Tuning& t : cars.tunings) {
    if (name == t.key)
      return TextRuleOf(
          [t](const std::string& s) { return PurchaseRecord::Fault(s, t.wheelSets, t.stages); });
    if (name == t.key + keys::kMileageSuffix) return FloatRuleOf({0.0f, FLT_MAX});
    if (name == t.key + keys::kColorBaseSuffix || name == t.key + keys::kColorSpecSuffix)
      return TextRuleOf(ColorRecord::Fault);
  }
  return std::nullopt;
}

// Why `value` cannot be stored as `name`; empty when it can.
std::string EntryFault(const std::string& name, const StoredValue& value, const SavedCars& cars) {
  const std::optional<Rule> rule = RuleOf(name, cars);
  if (!rule) return "the key " + json::Quoted(name) + " is none the game keeps";
  if (rule->kind.index() != value.index())
    return json::Quoted(name) + " is " + keys::KindName(value) + " here; the game keeps " +
           keys::KindName(rule->kind);
  const std::string fault = rule->fault(value);
  return fault.empty() ? "" : json::Quoted(name) + ": " + fault;
}

// The entry's value in the kind it names, or why it has none.
std::optional<StoredValue> EntryValue(const json::Value& entry, std::string& fault) {
  const auto kind = entry.find(kKindMember);
  const auto value = entry.find(kValueMember);
  if (!entry.is_object() || entry.size() != 2 || kind == entry.end() || value == entry.end()) {
    fault = "is not {\"kind\": ..., \"value\": ...}";
    return std::nullopt;
  }
  const std::string kindName = kind->is_string() ? kind->get<std::string>() : kind->dump();
  if (kindName == kKindNames[0]) {
    if (const auto i = json::AsInt(*value)) return *i;
  } else if (kindName == kKindNames[1]) {
    if (const auto f = json::AsFloat(*value)) return *f;
  } else if (kindName == kKindNames[2]) {
    if (value->is_string()) return value->get<std::string>();
  } else {
    fault = "has the kind " + kindName + ", none of int, float and text";
    return std::nullopt;
  }
  fault =
      "holds " + value->dump() + ", which is not " + (kindName == kKindNames[0] ? "an " : "a ") + kindName;
  return std::nullopt;
}

// The file's entries, checked whole, or the first fault.
std::optional<std::vector<std::pair<std::string, StoredValue>>> ReadEntries(const std::string& text,
                                                                            const SavedCars& cars,
                                                                            std::string& fault) {
  json::Value file;
  try {
    file = json::Value::parse(text);
  } catch (const json::Value::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 3 ...": the part after the tag.
    const std::string what = e.what();
    fault = "it is not whole JSON (" + what.substr(what.find(']') + 2) + ")";
    return std::nullopt;
  }
  if (!file.is_object() || file.value(kGameMember, json::Value()) != kGameName) {
    fault = "it is not a Roadvane save (no \"game\": \"roadvane\")";
    return std::nullopt;
  }
  const json::Value version = file.value(kVersionMember, json::Value());
  if (json::AsInt(version) != kVersion) {
    fault =
        "it is a save of version " + version.dump() + "; this game reads version " + std::to_string(kVersion);
    return std::nullopt;
  }
  for (const auto& member : file.items()) {
    if (member.key() != kGameMember && member.key() != kVersionMember && member.key() != kKeysMember) {
      fault = "it has a member " + json::Quoted(member.key()) + " that a save does not have";
      return std::nullopt;
    }
  }
  const auto keysMember = file.find(kKeysMember);
  if (keysMember == file.end() || !keysMember->is_object()) {
    fault = "its \"keys\" is not an object";
    return std::nullopt;
  }
  std::vector<std::pair<std::string, StoredValue>> entries;
  for (const auto& entry : keysMember->items()) {
    std::string why;
    std::optional<StoredValue> value = EntryValue(entry.value(), why);
    if (!value) {
      fault = json::Quoted(entry.key()) + " " + why;
      return std::nullopt;
    }
    if (std::string bad = EntryFault(entry.key(), *value, cars); !bad.empty()) {
      fault = std::move(bad);
      return std::nullopt;
    }
    entries.emplace_back(entry.key(), std::move(*value));
  }
  return entries;
}

// The file's text, or empty with the reason in `fault`.
std::optional<std::string> ReadWhole(const std::string& path, std::string& fault) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fault = "it cannot be read";
    return std::nullopt;
  }
  std::string text;
  text.resize(kMaxBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxBytes) {
    fault = "it is larger than 1 MB, which no save is";
    return std::nullopt;
  }
  if (in.bad()) {
    fault = "it cannot be read";
    return std::nullopt;
  }
  return text;
}

}  // namespace

int Export(const Store& store, const SavedCars& cars, const std::string& path, std::string& error) {
  json::Value entries = json::Value::object();
  const nlohmann::json contents = store.Contents();  // sorted by key
  for (const auto& item : contents.items()) {
    const std::optional<StoredValue> value = store.Get(item.key());
    if (!value) continue;
    if (const std::string fault = EntryFault(item.key(), *value, cars); !fault.empty()) {
      log::Warning("the save file leaves out " + keys::Describe(*value) + " stored as " +
                   json::Quoted(item.key()) + ": " + fault);
      continue;
    }
    json::Value v = std::visit(
        [](const auto& x) {
          if constexpr (std::is_same_v<std::decay_t<decltype(x)>, float>)
            return json::FloatValue(x);
          else
            return json::Value(x);
        },
        *value);
    entries[item.key()] = {{kKindMember, kKindNames[value->index()]}, {kValueMember, std::move(v)}};
  }
  const json::Value file = {{kGameMember, kGameName}, {kVersionMember, kVersion}, {kKeysMember, entries}};
  // Written beside the file and moved over it whole, so a full disk never leaves half a save.
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << file.dump(2, ' ', false, json::Value::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) {
      error = "cannot write " + partial;
      std::error_code ec;
      fs::remove(partial, ec);
      return -1;
    }
  }
  std::error_code ec;
  fs::rename(partial, path, ec);
  if (ec) {
    error = "cannot write " + path + " (" + ec.message() + ")";
    fs::remove(partial, ec);
    return -1;
  }
  return static_cast<int>(entries.size());
}

int Import(Store& store, const SavedCars& cars, const std::string& path, std::string& error) {
  std::string fault;
  std::optional<std::string> text = ReadWhole(path, fault);
  const auto entries = text ? ReadEntries(*text, cars, fault) : std::nullopt;
  if (!entries) {
    error = path + ": " + fault + "; nothing was changed";
    return -1;
  }
  store.BackUp();
  const bool saved = store.Transaction([&] {
    store.DeleteAll();
    for (const auto& [name, value] : *entries) store.Set(name, value);
  });
  if (!saved) {
    error = "the store could not take " + path + " (the log says why); nothing was changed";
    return -1;
  }
  return static_cast<int>(entries->size());
}

}  // namespace rv::save_file
