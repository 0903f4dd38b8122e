#include "content/road/Pedestrian.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace rv::content {

namespace {
constexpr float kFaceTheRoad = -90.0f;  // degrees: the group stands on the right, the road is to -x
constexpr float kWaveFrom = 150.0f;     // degrees the hailing arm is raised from hanging down
constexpr float kWaveSwing = 25.0f;     // degrees either way
constexpr float kWavePeriod = 0.9f;     // s
constexpr int kRows = 2;
constexpr int kMiddleSlot = 2;  // the group spreads both ways from the point
}  // namespace

// The place follows the join order, so it is taken once the point has adopted the figure.
void Pedestrian::TakePlace() {
  const Transform* group = transform().parent();
  int index = 0;
  if (group)
    for (int i = 0; i < group->childCount(); ++i)
      if (group->GetChild(i) == &transform()) index = i;
  const int row = index % kRows, slot = index / kRows;
  const float along = (static_cast<float>(slot - kMiddleSlot) + 0.5f * static_cast<float>(row)) * kSpacing;
  transform().SetLocalPosition(stand + Vec3(static_cast<float>(row) * kRowDepth, 0.0f, along));
  facing_ = kFaceTheRoad + random().Range(-kTurnSpread, kTurnSpread);
  transform().SetLocalRotation(Euler(0.0f, facing_, 0.0f));
  phase_ = random().Range(0.0f, swayPeriod);
  placed_ = true;
}

void Pedestrian::Update() {
  if (!placed_) TakePlace();
  const float t = time().timeSinceLevelLoad + phase_;
  if (body)
    body->transform().SetLocalRotation(
        Euler(0.0f, 0.0f, swayDegrees * std::sin(2.0f * kPi * t / swayPeriod)));
  if (waveArm)
    waveArm->transform().SetLocalRotation(
        Euler(0.0f, 0.0f, kWaveFrom + kWaveSwing * std::sin(2.0f * kPi * t / kWavePeriod)));
}

}  // namespace rv::content
