#pragma once
// The level's skid marks: wheels that slide hand in one section per physics step; the sections sit
// in a fixed ring, and after the frame's updates one mesh of dark quads that fade with the slip joins
// consecutive sections of each wheel's streak. The mesh holds world positions, so the object stays
// at the origin. Marks are drawn only with the "skid" setting on, and all vanish once the player car
// is far from the newest one.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace rv {

class GameObject;
class Mesh;

struct MarkSection {
  Vec3 pos{0.0f};          // m, world: the contact point lifted off the ground
  Vec3 normal{0.0f};       // ground normal
  Vec4 tangent{0.0f};      // xyz the unit sideways direction, w 1
  Vec3 leftEdge{0.0f};     // m, left edge
  Vec3 rightEdge{0.0f};    // m, right edge
  float intensity = 0.0f;  // 0..1, opacity
  int lastIndex = 0;       // running index of the previous section of the streak; -1 starts one
};

class Skidmarks : public Component {
 public:
  static constexpr float kEraseDistance = 34.0f;  // m from the newest mark beyond which all vanish

  int maxMarks = 1024;         // sections in the ring
  float markWidth = 0.275f;    // m
  float groundOffset = 0.02f;  // m, lift above the ground

  // Adds a section at `pos` linked to the section `lastIndex` (-1 starts a streak). Returns its
  // running index, or -1 for a negative intensity (nothing added). Intensities above 1 count as 1.
  int AddSkidMark(const Vec3& pos, const Vec3& normal, float intensity, int lastIndex);

  // The mesh the marks are built into.
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  int segmentCount() const { return segmentCount_; }
  int numMarks() const { return numMarks_; }
  const MarkSection& section(int runningIndex) const { return skidmarks_[Slot(runningIndex)]; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  int Slot(int runningIndex) const { return runningIndex % maxMarks; }
  void PlaceEdges(MarkSection& cur, MarkSection& last) const;
  bool Drawn(const MarkSection& s) const;
  void Rebuild();

  int skid_ = 0;                // the "skid" setting
  Handle<GameObject> PlayCar_;  // the player car
  float carDistance_ = 0.0f;    // m from the player car to the newest mark
  int segmentCount_ = 0;        // quads in the mesh
  int numMarks_ = 0;            // sections added since the last reset
  std::vector<MarkSection> skidmarks_;
  Vec3 posPub_{0.0f};     // m, world: the newest section
  bool updated_ = false;  // a section came since the last build
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace rv
