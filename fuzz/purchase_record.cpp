// The purchase record as the garage reads it from the store: any text, for a car with any number of
// wheel sets and stages. What it reads must index the car's options, and read back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "persistence/PurchaseRecord.h"
#include "platform/core/Log.h"

namespace {
constexpr size_t kMaxOptions = 16;  // more than any car in the catalogue
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rv::log::SetListener([](rv::log::Level, const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t wheelSets = data[0] % kMaxOptions;
  const size_t stages = data[1] % kMaxOptions;
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  const rv::PurchaseRecord k = rv::PurchaseRecord::Load(text, wheelSets, stages, "car");
  if (k.boughtWheels.size() != wheelSets || k.boughtStages.size() != stages) std::abort();
  if (k.chosenWheel < 0 || (k.chosenWheel > 0 && static_cast<size_t>(k.chosenWheel) >= wheelSets))
    std::abort();
  if (k.chosenStage < 0 || (k.chosenStage > 0 && static_cast<size_t>(k.chosenStage) >= stages)) std::abort();
  const rv::PurchaseRecord again = rv::PurchaseRecord::Load(k.Encode(), wheelSets, stages, "car");
  if (again.boughtWheels != k.boughtWheels || again.boughtStages != k.boughtStages ||
      again.chosenWheel != k.chosenWheel || again.chosenStage != k.chosenStage)
    std::abort();
  return 0;
}
