#pragma once
// The graphics quality: five levels, 0 very low to 4 very high, and shadows on or off. The renderer
// reads them every frame, so a change takes effect at once, shadow-map size included.
#include <array>

namespace rv {

struct QualityLevel {
  const char* name;
  int shadowMapSize;     // texels along each side of the sun's shadow map
  float shadowDistance;  // m from the camera within which shadows are drawn
  int shadowFilterTaps;  // 1 hard edges; 4 filtered samples for soft shadows
  // Texels between the filtered samples: wider is softer. Each sample compares and blends four
  // texels in the texture unit, so four samples 1.5 texels apart soften as widely as a 3x3 grid
  // of them would, for less than half the samples.
  float shadowFilterWidth;
  int pixelLightCount;  // point lights lighting each pixel, nearest to the camera first
};

class Quality {
 public:
  static constexpr int kLevelCount = 5;
  static constexpr int kDefaultLevel = 2;
  static const std::array<QualityLevel, kLevelCount>& Levels();

  int level() const { return level_; }
  // Out-of-range levels are clamped to 0..4.
  void SetLevel(int level);
  const QualityLevel& current() const { return Levels()[level_]; }

  // All kinds of shadows, or none.
  bool shadows() const { return shadows_; }
  void SetShadows(bool on) { shadows_ = on; }

 private:
  int level_ = kDefaultLevel;
  bool shadows_ = true;
};

}  // namespace rv
