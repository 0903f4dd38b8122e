#include "persistence/Keys.h"

#include <algorithm>
#include <cmath>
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

}  // namespace rv::keys
