#pragma once
// A long, flat, static strip of ground with the player car at rest at its near end, facing along
// it (+z). It needs no window: the car can be driven and measured headless.
namespace rv {
class Scene;
}

namespace rv::content {

inline constexpr int kTestTrackScene = 7;
inline constexpr const char* kTestTrackName = "testtrack";
// m of ground ahead of the car's start: room for the fastest car to reach its top speed.
inline constexpr float kTestTrackAhead = 11800.0f;

void BuildTestTrack(Scene& scene);

}  // namespace rv::content
