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

// The fitted option must be one of the car's options, and a bought one: an index past its options
// would later index past them, and one not bought would fit it for nothing. Otherwise the first
// bought option is fitted, or the stock one when none is.
int FittedIndex(int index, const std::vector<int>& owned, const char* member, const std::string& key) {
  const bool named = index >= 0 && static_cast<size_t>(index) < owned.size();
  if ((named && owned[static_cast<size_t>(index)] == kBought) || (index == 0 && owned.empty())) return index;
  const auto first = std::find(owned.begin(), owned.end(), kBought);
  const int used = first == owned.end() ? static_cast<int>(kStock) : static_cast<int>(first - owned.begin());
  const std::string why =
      named ? " is not bought" : " is not one of the car's " + std::to_string(owned.size()) + " options";
  log::Warning("purchase record \"" + key + "\": " + member + " " + std::to_string(index) + why +
               "; using option " + std::to_string(used));
  return used;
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
  k.chosenWheel =
      FittedIndex(json::GetInt(*record, "memIndexWheel", 0), k.boughtWheels, "memIndexWheel", key);
  k.chosenStage =
      FittedIndex(json::GetInt(*record, "MemIndexStage", 0), k.boughtStages, "MemIndexStage", key);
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
