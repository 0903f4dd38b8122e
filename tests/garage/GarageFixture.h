#pragma once
// The real garage scene, headless: the showroom, the catalogue, the controller and its widgets,
// built after the test has written the store. Buttons are pressed through the pointer, as a finger
// presses them.
#include <functional>
#include <string>

#include "content/Scenes.h"
#include "garage/Garage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gui/Widget.h"
#include "support/HeadlessGame.h"
#include "vehicle/Tags.h"

namespace rv::test {

class GarageFixture {
 public:
  explicit GarageFixture(const std::function<void(Store&)>& setup = nullptr) {
    if (setup) setup(store());
    content::RegisterScenes(game.engine().scenes());
    game.engine().scenes().LoadScene(content::kGarageScene);
    game.engine().ApplyPendingLoad();
    garage = game.scene().FindObjectOfType<Garage>();
    game.Run(1);  // the first layout
  }

  Store& store() { return game.engine().store(); }
  Scene& scene() { return game.scene(); }

  // Presses and releases the shown widget named `name` at its middle; false when it is not shown.
  bool Press(const std::string& name) {
    GameObject* o = scene().Find(name);
    const Widget* w = o ? o->GetComponent<Widget>() : nullptr;
    if (!w || !w->shown()) return false;
    Input& in = game.engine().input();
    const Vec2 at = w->rect().center();
    in.SetPointer(at, true);
    game.Run(1);
    in.SetPointer(at, false);
    game.Run(2);  // the click lands in the garage's frame, whose texts show it the frame after
    return true;
  }
  // The device's back key, pressed in the next frame (a press lasts the frame it is polled in).
  void BackKey() {
    game.engine().SetFrameScript([](Engine& e) { e.input().SetBackPressed(); });
    game.Run(1);
    game.engine().SetFrameScript(nullptr);
  }
  static bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
  static bool Shown(const Widget* w) { return w && w->shown(); }
  std::string ShownCar() {
    GameObject* car = scene().FindWithTag(kGarageTag);
    return car ? car->name : std::string();
  }

  HeadlessGame game;
  Garage* garage = nullptr;
};

}  // namespace rv::test
