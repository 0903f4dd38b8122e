#include "persistence/PurchaseRecord.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/store/Json.h"

namespace rv {

namespace {

constexpr int kBought = 1;
// The record's members, as stored.
constexpr const char* kBoughtWheels = "kuplenoWheel";
constexpr const char* kChosenWheel = "memIndexWheel";
constexpr const char* kBoughtStages = "kuplenoStage";
constexpr const char* kChosenStage = "MemIndexStage";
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
  CopyOwned(json::GetIntArray(*record, kBoughtWheels), k.boughtWheels);
  CopyOwned(json::GetIntArray(*record, kBoughtStages), k.boughtStages);
  k.chosenWheel = FittedIndex(json::GetInt(*record, kChosenWheel, 0), k.boughtWheels, kChosenWheel, key);
  k.chosenStage = FittedIndex(json::GetInt(*record, kChosenStage, 0), k.boughtStages, kChosenStage, key);
  return k;
}

namespace {
// Why the options `member` and the fitted index `chosen` are not a sound pair for `count` options.
std::string OptionsFault(const json::Value& record, const char* member, const char* chosen, size_t count) {
  const auto options = record.find(member);
  const auto index = record.find(chosen);
  if (options == record.end() || !options->is_array())
    return std::string("its \"") + member + "\" is not a list";
  if (options->size() > count)
    return std::string("its \"") + member + "\" lists " + std::to_string(options->size()) +
           " options of the car's " + std::to_string(count);
  for (const json::Value& entry : *options) {
    const std::optional<int> flag = json::AsInt(entry);
    if (!flag || (*flag != 0 && *flag != kBought))
      return std::string("its \"") + member + "\" holds " + entry.dump() + ", not 0 or 1";
  }
  const std::optional<int> fitted = index == record.end() ? std::nullopt : json::AsInt(*index);
  if (!fitted || *fitted < 0 || static_cast<size_t>(*fitted) >= options->size() ||
      json::AsInt((*options)[static_cast<size_t>(*fitted)]) != kBought)
    return std::string("its \"") + chosen + "\" is not a bought option";
  return "";
}
}  // namespace

std::string PurchaseRecord::Fault(const std::string& stored, size_t wheelSets, size_t stages) {
  if (stored.empty()) return "";
  const json::Value record = json::Value::parse(stored, nullptr, false);
  if (!record.is_object()) return "it is not a JSON object";
  for (const auto& member : record.items())
    if (member.key() != kBoughtWheels && member.key() != kChosenWheel && member.key() != kBoughtStages &&
        member.key() != kChosenStage)
      return "it has a member \"" + member.key() + "\" of no purchase record";
  const std::string wheels = OptionsFault(record, kBoughtWheels, kChosenWheel, wheelSets);
  return wheels.empty() ? OptionsFault(record, kBoughtStages, kChosenStage, stages) : wheels;
}

std::string PurchaseRecord::Encode() const {
  json::Value record;
  record[kBoughtWheels] = boughtWheels;
  record[kChosenWheel] = chosenWheel;
  record[kBoughtStages] = boughtStages;
  record[kChosenStage] = chosenStage;
  return json::Dump(record);
}

}  // namespace rv
