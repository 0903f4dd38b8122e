#include "content/Scenes.h"

#include <memory>

#include "content/garage/GarageScene.h"
#include "content/road/Levels.h"
#include "content/road/TestTrack.h"
#include "content/screens/StartScreen.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace rv::content {

void RegisterScenes(SceneManager& scenes) {
  scenes.Register(kStartScene, "start", BuildStart);
  scenes.Register(kGarageScene, "garage", BuildGarage);
  for (const LevelSpec& level : kLevels)
    scenes.Register(level.index, level.name, [level](Scene& scene) { BuildLevel(scene, level); });
  scenes.Register(kTestTrackScene, kTestTrackName, BuildTestTrack);
}

}  // namespace rv::content
