#pragma once
// The wheel sets a car can wear: rims and tyres that differ in size, spokes and finish, built in
// code on each wheel's model object, and the thumbnail the garage's wheel list shows for each.
#include <memory>

#include "platform/core/Color.h"

namespace rv {
class GameObject;
class Texture2D;
}  // namespace rv

namespace rv::content {

struct WheelStyle {
  const char* name;  // ends the name of the set's model objects
  float rimShare;    // rim radius over tyre radius: larger rims have lower tyre walls
  float tyreWidth;   // m
  int spokes;
  float spokeWidth;  // m, across a spoke
  Color rim;         // barrel and lip
  Color spoke;       // spokes and hub
  Color lip;         // the ring where rim meets tyre
};

inline constexpr WheelStyle kStockWheels{"Stock",
                                         0.62f,
                                         0.24f,
                                         5,
                                         0.045f,
                                         {0.75f, 0.75f, 0.78f, 1.0f},
                                         {0.3f, 0.3f, 0.32f, 1.0f},
                                         {0.6f, 0.6f, 0.62f, 1.0f}};
inline constexpr WheelStyle kSportWheels{"Sport",
                                         0.72f,
                                         0.26f,
                                         10,
                                         0.022f,
                                         {0.16f, 0.16f, 0.18f, 1.0f},
                                         {0.08f, 0.08f, 0.09f, 1.0f},
                                         {0.85f, 0.1f, 0.08f, 1.0f}};
inline constexpr WheelStyle kRacingWheels{"Racing",
                                          0.8f,
                                          0.28f,
                                          6,
                                          0.07f,
                                          {0.86f, 0.68f, 0.25f, 1.0f},
                                          {0.78f, 0.6f, 0.2f, 1.0f},
                                          {0.95f, 0.95f, 0.95f, 1.0f}};

// A child of `model` that carries the set's tyre and rim (spokes show the wheel turning); the
// wheel's model object turns and steers it with the others.
GameObject* WheelSetVisual(GameObject* model, float radius, const WheelStyle& style);
// The set seen from the side, as the wheel list shows it: transparent around the tyre.
std::shared_ptr<Texture2D> WheelThumbnail(const WheelStyle& style);

}  // namespace rv::content
