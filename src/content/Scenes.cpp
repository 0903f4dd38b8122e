#include "content/Scenes.h"

#include <memory>

#include "content/LaunchDriver.h"
#include "content/TestTrack.h"
#include "platform/Driver.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

namespace rv::content {

namespace {
// Scenes whose content is still to come: an empty stage under their final index and name.
struct StandIn {
  int index;
  const char* name;
};
constexpr StandIn kStandIns[] = {
    {kStartScene, "start"},   {kGarageScene, "garage"},    {2, "summer1"}, {3, "summer2"},
    {4, "winter1"},           {5, "winter2"},              {kBonusScene, "bonus"},
};
}  // namespace

void RegisterScenes(SceneManager& scenes) {
  for (const auto& s : kStandIns) scenes.Register(s.index, s.name, [](Scene&) {});
  scenes.Register(kTestTrackScene, kTestTrackName, BuildTestTrack);
}

void RegisterDrivers(DriverRegistry& drivers) {
  drivers.Register("launch", [] { return std::make_unique<LaunchDriver>(); });
}

}  // namespace rv::content
