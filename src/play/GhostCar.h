#pragma once
// The ghost of a level's best run: its car drawn translucent where that run drove at the same
// moment of level time, placed from the poses its replay kept. The ghost is only a picture: it has
// no body and no collider, so nothing on the road meets it. Its road is the live run's own, as the
// pieces follow from the run seed alone (RoadGenerator), and a world shift of either run moves
// nothing: the poses are kept on the road, not in the world.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "play/ReplayFile.h"

namespace rv {

class GameObject;
class RoadGenerator;

class GhostCar : public Component {
 public:
  std::vector<Template> bodies;  // the ghost's look of each car number: translucent, no colliders

  // Races the run of car `car` that drove `poses` (in the order of their level time).
  void Race(std::vector<GhostPose> poses, int car);
  bool racing() const { return !poses_.empty(); }
  // m of road the ghost is ahead of the live run at its road counter `km`; behind below 0.
  float GapTo(float km) const;

  void Start() override;
  void LateUpdate() override;

 private:
  GhostPose PoseAt(float levelTime) const;

  std::vector<GhostPose> poses_;
  int car_ = 0;
  GameObject* body_ = nullptr;
  const RoadGenerator* road_ = nullptr;
};

}  // namespace rv
