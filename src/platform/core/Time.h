#pragma once
// The clocks of the game loop.

namespace rv {

struct Time {
  static constexpr float kDefaultFixedDeltaTime = 0.02f;    // s
  static constexpr int kMaxFixedStepsPerFrame = 8;          // beyond this a slow frame drops time
  static constexpr double kHeadlessFrameStep = 1.0 / 60.0;  // s, the frame of runs without a window

  float deltaTime = 0.0f;                         // s, scaled frame step; the fixed step inside one
  float unscaledDeltaTime = 0.0f;                 // s, the same before time scale (0 while suspended)
  float fixedDeltaTime = kDefaultFixedDeltaTime;  // s, physics step length
  float timeSinceLevelLoad = 0.0f;                // s, scaled time since the scene loaded
  float realtimeSinceStartup = 0.0f;              // s, wall or simulated real time
  float timeScale = 1.0f;                         // 0 stops fixed steps and scaled time
  long frameCount = 0;
  long fixedStepCount = 0;
};

}  // namespace rv
