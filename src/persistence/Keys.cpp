#include "persistence/Keys.h"

#include "platform/store/Store.h"

namespace rv::keys {

int Read(const Store& store, const IntKey& key) { return store.GetInt(key.name, key.defaultValue); }
float Read(const Store& store, const FloatKey& key) { return store.GetFloat(key.name, key.defaultValue); }
void Write(Store& store, const IntKey& key, int value) { store.SetInt(key.name, value); }
void Write(Store& store, const FloatKey& key, float value) { store.SetFloat(key.name, value); }

}  // namespace rv::keys
