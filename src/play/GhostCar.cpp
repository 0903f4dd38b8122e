#include "play/GhostCar.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "vehicle/Tags.h"
#include "world/RoadGenerator.h"

namespace rv {

void GhostCar::Race(std::vector<GhostPose> poses, int car) {
  poses_ = std::move(poses);
  car_ = car;
}

void GhostCar::Start() {
  if (!racing()) return;
  if (car_ < 0 || car_ >= static_cast<int>(bodies.size())) {
    poses_.clear();  // a car this level does not have: no ghost rather than a wrong one
    return;
  }
  const GhostPose& first = poses_.front();
  body_ = scene().Instantiate(bodies[static_cast<size_t>(car_)], first.roadPosition, first.rotation);
  if (GameObject* road = scene().FindWithTag(kRoadGeneratorTag)) road_ = road->GetComponent<RoadGenerator>();
}

GhostPose GhostCar::PoseAt(float levelTime) const {
  const auto after = std::upper_bound(poses_.begin(), poses_.end(), levelTime,
                                      [](float t, const GhostPose& p) { return t < p.levelTime; });
  if (after == poses_.begin()) return poses_.front();
  if (after == poses_.end()) return poses_.back();
  const GhostPose& a = *(after - 1);
  const GhostPose& b = *after;
  const float span = b.levelTime - a.levelTime;
  const float s = span > 0.0f ? (levelTime - a.levelTime) / span : 0.0f;
  return {levelTime, glm::mix(a.roadPosition, b.roadPosition, s), glm::slerp(a.rotation, b.rotation, s),
          a.km + (b.km - a.km) * s};
}

float GhostCar::GapTo(float km) const {
  if (!racing()) return 0.0f;
  return (PoseAt(time().timeSinceLevelLoad).km - km) / RoadGenerator::kKmPerMetre;
}

void GhostCar::LateUpdate() {
  if (!body_ || !road_) return;
  const GhostPose pose = PoseAt(time().timeSinceLevelLoad);
  body_->transform().SetPositionAndRotation(pose.roadPosition - road_->shiftedBy, pose.rotation);
}

}  // namespace rv
