#pragma once
// The purchase record of one car: which wheel sets and engine stages are bought and which are
// fitted. Stored as JSON text under the car's memory key.
#include <cstddef>
#include <string>
#include <vector>

namespace rv {

struct PurchaseRecord {
  std::vector<int> boughtWheels;  // per wheel set: 1 bought, 0 not
  int chosenWheel = 0;            // the fitted wheel set
  std::vector<int> boughtStages;  // per engine stage: 1 bought, 0 not
  int chosenStage = 0;            // the active stage

  // The record for a car that now has `wheelSets` wheel sets and `stages` stages, from the text
  // stored under `key`. Stored entries beyond today's counts are dropped and new options start
  // unbought; with nothing stored the stock wheels and stage (entry 0) are owned.
  static PurchaseRecord Load(const std::string& stored, size_t wheelSets, size_t stages,
                             const std::string& key);
  // The stored form: the four members in their order.
  std::string Encode() const;
  // What keeps `stored` from being a record this game writes for a car with these counts: the four
  // members and no other, each option 0 or 1, no more options than the car has, and each fitted one
  // bought. Empty when it is one, or when nothing is stored.
  static std::string Fault(const std::string& stored, size_t wheelSets, size_t stages);
};

}  // namespace rv
