#pragma once
// The garage's tab row: its buttons, which open one tab at a time (the car tabs only for a car the
// player owns), and the nine tabs it owns, which it builds, lays out and captions together.
#include <memory>

namespace rv {

class Garage;
class GameObject;
class Image;
class Scene;
class Text;
struct GarageLayout;

namespace garage {
struct GarageTabs;
}

// The tab row's buttons, in the row's order.
struct settingsTabBar {
  GameObject* ElementsSettingsTabBar = nullptr;
  Image* graph = nullptr;
  Image* sound = nullptr;
  Image* lang = nullptr;
  Image* info = nullptr;
  Image* mode = nullptr;
  Image* color = nullptr;
  Image* wheel = nullptr;
  Image* tuning = nullptr;
  Image* controls = nullptr;
  Text* graphText = nullptr;
  Text* soundText = nullptr;
  Text* langText = nullptr;
  Text* infoText = nullptr;
  Text* modeText = nullptr;
  Text* colorText = nullptr;
  Text* wheelText = nullptr;
  Text* tuningText = nullptr;
  Text* controlsText = nullptr;
};

class GarageTabBar {
 public:
  explicit GarageTabBar(Garage& garage);
  ~GarageTabBar();
  GarageTabBar(const GarageTabBar&) = delete;
  GarageTabBar& operator=(const GarageTabBar&) = delete;

  // Makes the row's buttons under `canvas`, each pressing Garage::ButtonSets, then every tab.
  void Build(Scene& s, GameObject* canvas);
  void Layout(const GarageLayout& l);
  // The row's captions and every tab's, for a known language code; nothing for another.
  void Caption(int languageCode);
  // Opens tab `set` (Garage::kGraphicsTab..kControlsTab) unless it is open or is a car tab of a car
  // the player does not own, and closes the others; false when it was such a car tab.
  bool Open(int set, bool carOwned);
  void CloseAll();
  // The settings tabs show the garage's loaded settings, and the graphics take effect.
  void ShowSettings();
  // The row hides while the level or bonus choice is open.
  void ShowRow(bool shown);

  garage::GarageTabs& tabs() { return *tabs_; }
  const garage::GarageTabs& tabs() const { return *tabs_; }
  const settingsTabBar& ui() const { return ui_; }

 private:
  Garage& garage_;
  settingsTabBar ui_;
  std::unique_ptr<garage::GarageTabs> tabs_;
};

}  // namespace rv
