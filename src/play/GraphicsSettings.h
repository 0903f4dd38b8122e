#pragma once
// Applies the player's graphics choice in the scene that carries it: the quality level, shadows,
// and the sun-shaft effect on every main camera. The garage's instance applies the settings
// tabs at once; every level carries one that applies the stored choice when it starts.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

class GameObject;

class GraphicsSettings : public Component {
 public:
  static constexpr int kOn = 1;  // "shadow" and "shaft": 1 on, anything else off
  // As fast as the device will go: the window's own pacing (vsync, or its cap without vsync)
  // still holds the frame rate, so that earnings per second match a phone's.
  static constexpr int kTargetFrameRate = 300;

  int graphic = 0;  // quality level 0 (very low) .. 4 (very high)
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
