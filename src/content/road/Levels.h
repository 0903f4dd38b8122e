#pragma once
// The driving levels and the bonus level: an endless road laid by the road generator, the cars the
// player may drive there, and the traffic.
#include "platform/core/Scene.h"

namespace rv::content {

struct LevelSpec {
  int index;         // scene index
  const char* name;  // scene name, also what a restart reloads
  int lanes;         // 2, 4 or 6
  bool bonus;        // the bonus level: passengers, a time limit, pieces in a fixed cycle
};

// Summer and winter levels differ in their look and in the grip of their roads (AsphaltGrip).
inline constexpr LevelSpec kLevels[] = {
    {2, "summer1", 4, false}, {3, "summer2", 6, false}, {4, "winter1", 2, false},
    {5, "winter2", 4, false}, {6, "bonus", 4, true},
};

void BuildLevel(Scene& scene, const LevelSpec& level);

}  // namespace rv::content
