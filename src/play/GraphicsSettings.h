#pragma once
// Applies the player's graphics choice in the scene that carries it: the quality level, shadows,
// the sun-shaft effect on every main camera, and the frame-rate cap. The garage's instance applies the
// settings tabs at once; every level carries one that applies the stored choice when it starts.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

class GameObject;

class GraphicsSettings : public Component {
 public:
  static constexpr int kOn = 1;  // "shadow" and "shaft": 1 on, anything else off
  int graphic = 0;               // quality level 0 (very low) .. 4 (very high)
  // Frames a second the window keeps to (its own pacing stays the upper bound, so that earnings
  // per second match a phone's).
  int frameCap = 60;
  int shadow = 0;
  int shaft = 0;
  std::vector<Handle<GameObject>> Cam;  // every object tagged "MainCamera"
  Handle<GameObject> Sun;               // the object tagged "Sun"; may be absent

  void Awake() override;
  void Start() override;
  // A camera made after the scene started still gets the sun shafts.
  void Update() override;
  void SetGraphics();

 private:
  void FindCameras();
};

}  // namespace rv
