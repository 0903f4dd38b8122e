#include "persistence/Keys.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace rv::keys {

int Read(const Store& store, const IntKey& key) { return store.GetInt(key.name, key.defaultValue); }
float Read(const Store& store, const FloatKey& key) { return store.GetFloat(key.name, key.defaultValue); }
namespace {
template <class T>
std::string Text(T value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

template <class T>
void WarnReplaced(const char* key, T stored, T first, T last, T used) {
  log::Warning("stored \"" + std::string(key) + "\" " + Text(stored) + " is outside " + Text(first) + ".." +
               Text(last) + "; using " + Text(used));
}
}  // namespace

int ReadChoice(const Store& store, const IntKey& key, IntRange range) {
  const int value = Read(store, key);
  if (value >= range.first && value <= range.last) return value;
  WarnReplaced(key.name, value, range.first, range.last, key.defaultValue);
  return key.defaultValue;
}

bool IsFrameCap(int value) {
  return std::find(std::begin(kFrameCaps), std::end(kFrameCaps), value) != std::end(kFrameCaps);
}

int ReadFrameCap(const Store& store) {
  const int value = Read(store, kFrameCap);
  if (IsFrameCap(value)) return value;
  log::Warning("stored \"" + std::string(kFrameCap.name) + "\" " + Text(value) +
               " is not 30, 45 or 60; using " + Text(kFrameCap.defaultValue));
  return kFrameCap.defaultValue;
}

int ReadClamped(const Store& store, const IntKey& key, IntRange range) {
  const int value = Read(store, key);
  const int used = std::clamp(value, range.first, range.last);
  if (used != value) WarnReplaced(key.name, value, range.first, range.last, used);
  return used;
}

float ReadFactor(const Store& store, const FloatKey& key, FloatRange range) {
  const float value = Read(store, key);
  const float used =
      std::isfinite(value) && value > 0.0f ? std::clamp(value, range.lo, range.hi) : key.defaultValue;
  if (used != value) WarnReplaced(key.name, value, range.lo, range.hi, used);
  return used;
}

void Write(Store& store, const IntKey& key, int value) { store.SetInt(key.name, value); }
void Write(Store& store, const FloatKey& key, float value) { store.SetFloat(key.name, value); }

std::optional<StoredValue> DefaultOf(const std::string& name) {
  for (const IntKey* key : kIntKeys)
    if (name == key->name) return key->defaultValue;
  for (const FloatKey* key : kFloatKeys)
    if (name == key->name) return key->defaultValue;
  if (name == kControls) return std::string();
  auto endsWith = [&name](const std::string& suffix) {
    return name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  if (endsWith(kMileageSuffix)) return 0.0f;
  if (endsWith(kColorBaseSuffix) || endsWith(kColorSpecSuffix)) return std::string();
  return std::nullopt;
}

std::optional<StoredValue> AsKindOf(const StoredValue& value, const StoredValue& kind) {
  if (value.index() == kind.index()) return value;
  // The int range's ends as floats: -2^31 is one, 2^31 the first float beyond it.
  constexpr float kIntLow = -2147483648.0f;
  constexpr float kIntBeyond = 2147483648.0f;
  const float* f = std::get_if<float>(&value);
  if (std::holds_alternative<int>(kind) && f && std::trunc(*f) == *f && *f >= kIntLow && *f < kIntBeyond)
    return static_cast<int>(*f);
  const int* i = std::get_if<int>(&value);
  if (std::holds_alternative<float>(kind) && i &&
      static_cast<double>(static_cast<float>(*i)) == static_cast<double>(*i))
    return static_cast<float>(*i);
  return std::nullopt;
}

const char* KindName(const StoredValue& value) {
  constexpr const char* kNames[] = {"an int", "a float", "a text"};
  return kNames[value.index()];
}

std::string Describe(const StoredValue& value) {
  if (const int* i = std::get_if<int>(&value)) return "the int " + std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) {
    char digits[32];
    std::string text(digits, std::to_chars(digits, digits + sizeof digits, *f).ptr);
    // 20000.0, not 20000: the message is about the kind.
    if (std::isfinite(*f) && text.find_first_of(".e") == std::string::npos) text += ".0";
    return "the float " + text;
  }
  // JSON's quoting keeps quotes and line breaks of the text from breaking the message's line.
  return "the text " + nlohmann::json(std::get<std::string>(value)).dump();
}

void MendKinds(Store& store) {
  store.Transaction([&store] {
    const nlohmann::json contents = store.Contents();
    for (const auto& entry : contents.items()) {
      const std::string& name = entry.key();
      const std::optional<StoredValue> kind = DefaultOf(name);
      const std::optional<StoredValue> stored = store.Get(name);
      if (!kind || !stored || stored->index() == kind->index()) continue;
      const std::string said = "stored \"" + name + "\" is " + Describe(*stored);
      if (const auto value = AsKindOf(*stored, *kind)) {
        store.Set(name, *value);
        log::Info(said + "; saved again as " + Describe(*value));
      } else {
        log::Warning(said + ", not " + KindName(*kind) + "; it reads as its default until it is saved again");
      }
    }
  });
}

}  // namespace rv::keys
