#include "platform/device/Accelerometer.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/Math.h"
#include "platform/device/Gamepad.h"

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

void Accelerometer::Update(Input& input, const Gamepad& pad, float dt) {
  if (sensor_) {
    float v[3] = {0.0f, 0.0f, 0.0f};  // m/s², the device's own axes (portrait)
    if (SDL_SensorGetData(sensor_, v, 3) == 0) {
      // Held in landscape, the phone's long side (its y) runs across the screen.
      const Vec3 g(-v[1], v[0], v[2]);
      if (IsFinite(g)) input.SetAcceleration(g / kStandardGravity);
      return;
    }
  }
  if (pad.connected()) {
    tiltX_ = pad.stickX();
  } else {
    const float target =
        (input.GetKey(kTiltRightKey) ? 1.0f : 0.0f) - (input.GetKey(kTiltLeftKey) ? 1.0f : 0.0f);
    tiltX_ = MoveTowards(tiltX_, target, kKeyTiltRate * dt);
  }
  // A phone in landscape rolled about its long axis: gravity moves from -y into x.
  input.SetAcceleration(Vec3(tiltX_, -std::sqrt(1.0f - tiltX_ * tiltX_), 0.0f));
}

}  // namespace rv
