#pragma once
// Tags by which components of different folders find each other's objects.
namespace rv {

inline constexpr const char* kPlayerTag = "Player";  // the player car

}  // namespace rv
