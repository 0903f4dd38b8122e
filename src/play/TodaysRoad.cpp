#include "play/TodaysRoad.h"

#include <ctime>

#include "platform/core/Random.h"

namespace rv::todays_road {

namespace {
// Keeps the day's seeds apart from the seeds a session derives from --seed.
constexpr uint32_t kDailyStream = 0x44415931u;
constexpr int kYearBase = 1900;
}  // namespace

int LocalDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return (local.tm_year + kYearBase) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

uint32_t SeedOf(int day) { return MixSeed(kDailyStream, static_cast<uint32_t>(day)); }

}  // namespace rv::todays_road
