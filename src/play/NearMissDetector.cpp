#include "play/NearMissDetector.h"

#include <algorithm>
#include <cmath>

namespace rv {

bool NearMissDetector::IsBeside(const Body& player, const Body& car, float& along, float& gap) {
  const Vec3 offset = car.position - player.position;
  along = Dot(offset, player.forward);
  gap = std::fabs(Dot(offset, player.right)) - player.halfWidth - car.halfWidth;
  return std::fabs(along) < player.halfLength + car.halfLength;
}

bool NearMissDetector::WasTouched(const void* id) const {
  return std::find(touched_.begin(), touched_.end(), id) != touched_.end();
}

void NearMissDetector::Touched(const void* id) {
  if (!WasTouched(id)) touched_.push_back(id);
}

int NearMissDetector::Step(const Body& player, float speed, const std::vector<Traffic>& traffic) {
  int nearMisses = 0;
  std::vector<Beside> stillBeside;
  for (const Traffic& car : traffic) {
    float along = 0.0f, gap = 0.0f;
    const bool beside = IsBeside(player, car.body, along, gap);
    const auto known =
        std::find_if(beside_.begin(), beside_.end(), [&car](const Beside& b) { return b.id == car.id; });
    if (beside) {
      Beside b = known != beside_.end() ? *known : Beside{car.id, along > 0.0f, gap};
      b.narrowestGap = std::min(b.narrowestGap, gap);
      stillBeside.push_back(b);
    } else if (known != beside_.end()) {
      const bool passed = (along > 0.0f) != known->cameFromAhead;
      if (passed && known->narrowestGap <= kGap && speed >= kSpeed && !WasTouched(car.id)) ++nearMisses;
    }
  }
  beside_ = std::move(stillBeside);
  // A car gone from the road is forgotten, so that a new car made in its place starts afresh.
  std::erase_if(touched_, [&traffic](const void* id) {
    return std::none_of(traffic.begin(), traffic.end(), [id](const Traffic& t) { return t.id == id; });
  });
  return nearMisses;
}

}  // namespace rv
