#include "persistence/kupleno.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace rv {

namespace {

constexpr int kBought = 1;
constexpr size_t kStock = 0;  // the option every car comes with

void CopyOwned(const nlohmann::json& stored, std::vector<int>& owned) {
  if (!stored.is_array()) return;
  const size_t n = std::min(owned.size(), stored.size());
  for (size_t i = 0; i < n; ++i)
    if (stored[i].is_number_integer()) owned[i] = stored[i].get<int>();
}

// An index that no longer names an option would be used to index the options later.
int CheckedIndex(const nlohmann::json& stored, size_t count, const char* member, const std::string& key) {
  if (!stored.is_number_integer()) return 0;
  const int index = stored.get<int>();
  if (index == 0 || (index > 0 && static_cast<size_t>(index) < count)) return index;
  log::Warning("purchase record \"" + key + "\": " + member + " " + std::to_string(index) +
               " is not one of the car's " + std::to_string(count) + " options; using the stock one");
  return 0;
}

void OwnStock(std::vector<int>& owned) {
  if (!owned.empty()) owned[kStock] = kBought;
}

}  // namespace

kupleno kupleno::Load(const std::string& stored, size_t wheelSets, size_t stages, const std::string& key) {
  kupleno k;
  k.kuplenoWheel.assign(wheelSets, 0);
  k.kuplenoStage.assign(stages, 0);
  if (stored.empty()) {
    OwnStock(k.kuplenoWheel);
    OwnStock(k.kuplenoStage);
    return k;
  }
  const nlohmann::json j = nlohmann::json::parse(stored, nullptr, false);
  if (!j.is_object()) {
    // Nothing can be read from it: the car keeps what every car owns.
    log::Warning("purchase record \"" + key + "\" is not a JSON object; keeping the stock wheels and stage");
    OwnStock(k.kuplenoWheel);
    OwnStock(k.kuplenoStage);
    return k;
  }
  CopyOwned(j.value("kuplenoWheel", nlohmann::json()), k.kuplenoWheel);
  CopyOwned(j.value("kuplenoStage", nlohmann::json()), k.kuplenoStage);
  k.memIndexWheel = CheckedIndex(j.value("memIndexWheel", nlohmann::json()), wheelSets, "memIndexWheel", key);
  k.MemIndexStage = CheckedIndex(j.value("MemIndexStage", nlohmann::json()), stages, "MemIndexStage", key);
  return k;
}

std::string kupleno::Encode() const {
  nlohmann::ordered_json j;
  j["kuplenoWheel"] = kuplenoWheel;
  j["memIndexWheel"] = memIndexWheel;
  j["kuplenoStage"] = kuplenoStage;
  j["MemIndexStage"] = MemIndexStage;
  return j.dump();
}

}  // namespace rv
