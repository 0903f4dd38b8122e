#include "drivers/RunFigures.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "play/RunController.h"
#include "world/RoadGenerator.h"

namespace rv::drivers {

RunController* RunOf(Engine& engine) {
  return engine.scene() ? engine.scene()->FindObjectOfType<RunController>() : nullptr;
}

RunFigures FiguresOf(const RunController& run) {
  RunFigures f;
  f.runState = run.runState;
  f.plusMoney = run.PlusMoney;
  f.runDistance = run.runDistance;
  f.trafficDensity = run.TrafficDensity();
  f.lanes = run.roadGenerator ? run.roadGenerator->laneCount : 0;
  f.bonus = run.roadGenerator && run.roadGenerator->bonus;
  f.money = run.money;
  f.experience = run.experience;
  return f;
}

}  // namespace rv::drivers
