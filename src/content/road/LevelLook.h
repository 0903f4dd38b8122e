#pragma once
// The look of a driving level: summer or winter. It lights the scene (the sun with its shadows, the
// sky, the ambient light and the fog), holds the materials every road piece of the level shares, so
// the renderer draws a run of equal pieces at once.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace rv::content {

struct LevelSpec;

enum class Season { Summer, Winter };

// One material per kind of surface beside and on the road; the vertex colours of the merged meshes
// tint the white ones.
struct RoadMaterials {
  std::shared_ptr<Material> asphalt;   // noise texture with wear, tiled per lane
  std::shared_ptr<Material> marking;   // lane lines
  std::shared_ptr<Material> roadside;  // kerbs, guard rails, posts, poles: white, tinted per vertex
  std::shared_ptr<Material> ground;    // grass or snow
  std::shared_ptr<Material> fir;       // conifer crowns
  std::shared_ptr<Material> crown;     // broad-leaved crowns
  std::shared_ptr<Material> trunk;     // tree trunks
  std::shared_ptr<Material> hill;      // distant hills
};

class LevelLook : public Component {
 public:
  // One repeat of the asphalt texture: lanes across, metres along.
  static constexpr float kLanesPerTile = 2.0f;
  static constexpr float kAsphaltTileLength = 16.0f;
  static constexpr float kGroundTile = 6.0f;  // m of ground one repeat of its texture covers

  // Lights the scene for `season` (the sun is the object tagged "Sun") and makes the materials.
  void Set(Season season);
  Season season() const { return season_; }
  const RoadMaterials& materials() const { return materials_; }

 private:
  Season season_ = Season::Summer;
  RoadMaterials materials_;
};

// Grip of a level's asphalt (a factor on the tyre force, SurfaceGrip) at a place given as the road's
// texture places it: lane widths across from the centre line, metres along. Summer asphalt grips
// fully everywhere; in winter, where the texture shows packed snow it grips kPackedSnowGrip, on
// the polished wheel tracks kPolishedTrackGrip, and fully on the bare asphalt between.
inline constexpr float kPackedSnowGrip = 0.35f;
inline constexpr float kPolishedTrackGrip = 0.8f;
float AsphaltGrip(Season season, float lanesAcross, float metresAlong);

// The winter levels are the ones named so; every other level, the bonus one included, is summer.
Season SeasonOf(const LevelSpec& level);
// Gives the level being built its look.
LevelLook* AddLevelLook(Scene& scene, const LevelSpec& level);

}  // namespace rv::content
