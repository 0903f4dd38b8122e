#pragma once
// The device's tilt for tilt steering, in g: the sensor's accelerometer where the device has one;
// on the desktop the tilt actions (a gamepad's left stick, the q and e keys at first) lean a
// pretend phone instead.
#include "platform/core/Input.h"

struct _SDL_Sensor;

namespace rv {

class Accelerometer {
 public:
  static constexpr float kStandardGravity = 9.80665f;  // m/s² per g
  static constexpr float kKeyTiltRate = 2.0f;  // g/s, how fast the keys lean the device and let it back

  // Opens the first accelerometer SDL knows of, if any.
  Accelerometer();
  ~Accelerometer();
  Accelerometer(const Accelerometer&) = delete;
  Accelerometer& operator=(const Accelerometer&) = delete;

  bool hasSensor() const { return sensor_ != nullptr; }
  // Once a frame: the tilt into `input`. `dt` is the real time since the last frame, s.
  void Update(Input& input, float dt);

 private:
  _SDL_Sensor* sensor_ = nullptr;
  bool sensorSystem_ = false;
  float tiltX_ = 0.0f;  // g, -1..1, sideways gravity from the stick or the keys
};

}  // namespace rv
