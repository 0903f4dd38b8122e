#include "platform/device/Accelerometer.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/Math.h"

namespace rv {

namespace {
// Moves `value` towards `target` by at most `maxStep`.
float MoveTowards(float value, float target, float maxStep) {
  if (std::fabs(target - value) <= maxStep) return target;
  return value + (target > value ? maxStep : -maxStep);
}
}  // namespace

Accelerometer::Accelerometer() {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
  sensorSystem_ = true;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    sensor_ = SDL_SensorOpen(i);
    if (sensor_) break;
  }
}

Accelerometer::~Accelerometer() {
  if (sensor_) SDL_SensorClose(sensor_);
  if (sensorSystem_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void Accelerometer::Update(Input& input, float dt) {
  if (sensor_) {
    float v[3] = {0.0f, 0.0f, 0.0f};  // m/s², the device's own axes (portrait)
    if (SDL_SensorGetData(sensor_, v, 3) == 0) {
      // Held in landscape, the phone's long side (its y) runs across the screen.
      const Vec3 g(-v[1], v[0], v[2]);
      if (IsFinite(g)) input.SetAcceleration(g / kStandardGravity);
      return;
    }
  }
  // A stick leans the phone as far as it is pushed; keys and buttons lean it at a steady rate.
  const float stick = input.PadAmount(Action::TiltRight) - input.PadAmount(Action::TiltLeft);
  if (stick != 0.0f) {
    tiltX_ = stick;
  } else {
    const float target =
        (input.Held(Action::TiltRight) ? 1.0f : 0.0f) - (input.Held(Action::TiltLeft) ? 1.0f : 0.0f);
    tiltX_ = MoveTowards(tiltX_, target, kKeyTiltRate * dt);
  }
  // A phone in landscape rolled about its long axis: gravity moves from -y into x.
  input.SetAcceleration(Vec3(tiltX_, -std::sqrt(1.0f - tiltX_ * tiltX_), 0.0f));
}

}  // namespace rv
