#include "content/Scenes.h"

#include <memory>

#include "content/garage/GarageScene.h"
#include "content/road/LevelLook.h"
#include "content/road/Levels.h"
#include "content/road/TestTrack.h"
#include "content/screens/StartScreen.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace rv::content {

namespace {

// The driving levels as the garage's level choice shows them, each in its own look.
std::vector<LevelCard> LevelCards() {
  std::vector<LevelCard> cards;
  int winters = 0, summers = 0;
  for (const LevelSpec& level : kLevels) {
    if (level.bonus) continue;
    const bool winter = SeasonOf(level) == Season::Winter;
    cards.push_back({winter, winter ? ++winters : ++summers, level.lanes});
  }
  return cards;
}

}  // namespace

void RegisterScenes(SceneManager& scenes) {
  scenes.Register(kStartScene, "start", BuildStart);
  scenes.Register(kGarageScene, "garage", [](Scene& scene) { BuildGarage(scene, LevelCards()); });
  for (const LevelSpec& level : kLevels)
    scenes.Register(level.index, level.name, [level](Scene& scene) { BuildLevel(scene, level); });
  scenes.Register(kTestTrackScene, kTestTrackName, BuildTestTrack);
}

}  // namespace rv::content
