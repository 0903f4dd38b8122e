#include "persistence/PurchaseRecord.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/store/Json.h"

namespace rv {

namespace {

constexpr int kBought = 1;
constexpr size_t kStock = 0;  // the option every car comes with

void CopyOwned(const std::vector<int>& stored, std::vector<int>& owned) {
  std::copy_n(stored.begin(), std::min(owned.size(), stored.size()), owned.begin());
}

void OwnStock(PurchaseRecord& k) {
  if (!k.boughtWheels.empty()) k.boughtWheels[kStock] = kBought;
  if (!k.boughtStages.empty()) k.boughtStages[kStock] = kBought;
}

// An index that no longer names one of the car's options would later index past its options.
int CheckedIndex(int index, size_t count, const char* member, const std::string& key) {
  if (index == 0 || (index > 0 && static_cast<size_t>(index) < count)) return index;
  log::Warning("purchase record \"" + key + "\": " + member + " " + std::to_string(index) +
               " is not one of the car's " + std::to_string(count) + " options; using the stock one");
  return 0;
}

}  // namespace

PurchaseRecord PurchaseRecord::Load(const std::string& stored, size_t wheelSets, size_t stages,
                                    const std::string& key) {
  PurchaseRecord k;
  k.boughtWheels.assign(wheelSets, 0);
  k.boughtStages.assign(stages, 0);
  if (stored.empty()) {
    OwnStock(k);
    return k;
  }
  // Nothing can be read from a broken record: the car keeps what every car owns.
  const std::string consequence = "; the car keeps its stock wheels and stage";
  const auto record = json::Parse(stored, "the purchase record \"" + key + "\"" + consequence);
  if (!record || !record->is_object()) {
    if (record) log::Warning("the purchase record \"" + key + "\" is not a JSON object" + consequence);
    OwnStock(k);
    return k;
  }
  CopyOwned(json::GetIntArray(*record, "kuplenoWheel"), k.boughtWheels);
  CopyOwned(json::GetIntArray(*record, "kuplenoStage"), k.boughtStages);
  k.chosenWheel = CheckedIndex(json::GetInt(*record, "memIndexWheel", 0), wheelSets, "memIndexWheel", key);
  k.chosenStage = CheckedIndex(json::GetInt(*record, "MemIndexStage", 0), stages, "MemIndexStage", key);
  return k;
}

std::string PurchaseRecord::Encode() const {
  json::Value record;
  record["kuplenoWheel"] = boughtWheels;
  record["memIndexWheel"] = chosenWheel;
  record["kuplenoStage"] = boughtStages;
  record["MemIndexStage"] = chosenStage;
  return json::Dump(record);
}

}  // namespace rv
