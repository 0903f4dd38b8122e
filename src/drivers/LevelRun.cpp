#include "drivers/LevelRun.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "play/RunController.h"

namespace rv::drivers {

RunController* RunOf(Engine& engine) {
  return engine.scene() ? engine.scene()->FindObjectOfType<RunController>() : nullptr;
}

}  // namespace rv::drivers
