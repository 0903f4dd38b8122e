#include "platform/core/Engine.h"

#include <utility>

namespace rv {

uint32_t Engine::NextRunSeed() { return MixSeed(processSeed_, runsSeeded_++); }

std::optional<uint32_t> Engine::TakeAskedRunSeed() { return std::exchange(askedRunSeed_, std::nullopt); }

}  // namespace rv
