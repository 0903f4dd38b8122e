#pragma once
// One tab of the garage screen, a panel under the tab row: it builds its own widgets with the ui
// kit, lays them out for the screen size, captions them in the chosen language and answers them.
#include <functional>

namespace rv {
class GameObject;
class Garage;
class Scene;
class Slider;
class Text;
struct GarageLayout;
struct Place;
}  // namespace rv

namespace rv::garage {

class GarageTab {
 public:
  explicit GarageTab(Garage& garage) : garage_(garage) {}
  virtual ~GarageTab() = default;
  GarageTab(const GarageTab&) = delete;
  GarageTab& operator=(const GarageTab&) = delete;

  // Makes the tab's panel under `canvas`, hidden, with every widget in it bound to the tab.
  virtual void Build(Scene& s, GameObject* canvas) = 0;
  // Sizes the tab's widgets for the screen.
  virtual void Layout(const GarageLayout&) {}
  // Captions the tab's widgets in Russian or, when not `russian`, in English.
  virtual void Caption(bool /*russian*/) {}
  // Its button opened it.
  virtual void Opened() {}
  // The tab row closed it, or kept it closed, when a tab button was pressed.
  virtual void Closed() {}
  // It changes the car on display, so only a car the player owns opens it.
  virtual bool forOwnedCar() const { return false; }

  GameObject* root() const { return root_; }
  bool open() const;
  void Show(bool shown);

 protected:
  static constexpr float kTabBottom = 0.31f;  // of the screen's height: a tab's lower edge
  static constexpr float kListBottom = 0.5f;  // that of the wheel and stage lists
  // The tab's panel, hanging under the tab row down to `bottom`, hidden until its button opens it.
  void MakePanel(Scene& s, GameObject* canvas, const char* name, float bottom = kTabBottom);
  // A slider the player drags; its changes (in whole steps where `whole`) go to `changed`.
  static Slider* Setting(Scene& s, GameObject* parent, const char* name, const Place& place, float lo,
                         float hi, bool whole, std::function<void(float)> changed);
  // Label `index` of `count` under a slider's scale from `x0` to `x1` (shares of the panel), between
  // heights y0 and y1: centred on its step, the end ones aligned to the scale's ends so that they
  // stay inside the panel.
  static Text* ScaleLabel(Scene& s, GameObject* parent, float x0, float x1, float y0, float y1, int index,
                          int count);

  Garage& garage_;
  GameObject* root_ = nullptr;
};

}  // namespace rv::garage
