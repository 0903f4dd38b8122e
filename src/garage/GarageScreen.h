#pragma once
// The garage's main screen: the car sheet with the main buttons, the level and bonus choice, the
// loading screen, the side bars of very wide screens, the agreement gate and the exit dialog. It
// makes the widgets, each button bound to the garage's operation and argument it stands for, lays
// them out and captions them, and shows what the garage tells it to.
#include <string>

namespace rv {

class Garage;
class GarageTabBar;
class GameObject;
class Image;
class Scene;
class Slider;
class Text;
class Widget;
struct GarageLayout;
struct GarageTexts;

// The car sheet and the main buttons.
struct carPanel {
  GameObject* ElementsPlayUI = nullptr;
  Text* TextPrice = nullptr;
  Text* TextMileage = nullptr;
  Text* TextMoney = nullptr;
  Text* TextMass = nullptr;
  Slider* SliderMass1 = nullptr;
  Slider* SliderMass2 = nullptr;
  Slider* SliderMass3 = nullptr;
  Text* TextSpeed = nullptr;
  Slider* SliderSpeed1 = nullptr;
  Slider* SliderSpeed2 = nullptr;
  Slider* SliderSpeed3 = nullptr;
  Text* TextAccel = nullptr;
  Slider* SliderAccel1 = nullptr;
  Slider* SliderAccel2 = nullptr;
  Slider* SliderAccel3 = nullptr;
  Text* TextBONUS = nullptr;
  Text* TextBack = nullptr;
  Image* ExitIndicator = nullptr;  // exit button's indicator
  Text* TextSelect = nullptr;
  Image* SelectIndicator = nullptr;  // select/buy button's indicator
  Text* TextNext = nullptr;
  Image* NextIndicator = nullptr;  // next button's indicator
  Image* Lock = nullptr;           // padlock over a car that cannot be bought yet
  Widget* NoticeColumn = nullptr;  // as wide as the sheet, over everything
  Image* NoticeBack = nullptr;     // what a purchase lacks, for a moment
  Text* Notice = nullptr;
};

struct menuExit {
  GameObject* ElementsExit = nullptr;
  Text* TextExit = nullptr;
  Text* yes = nullptr;
  Text* no = nullptr;
};

// Level choice, bonus choice and the loading screen.
struct levelChoice {
  GameObject* SelectLevel = nullptr;
  Widget* UISelectLevel = nullptr;
  Text* traffic = nullptr;
  Slider* SliderTraffic = nullptr;
  Text* no = nullptr;
  Text* low = nullptr;
  Text* medium = nullptr;
  Text* high = nullptr;
  Text* Level1Text = nullptr;
  Text* Level2Text = nullptr;
  Text* Level3Text = nullptr;
  Text* Level4Text = nullptr;
  Text* BackText = nullptr;   // the way back to the main screen
  Text* GhostText = nullptr;  // the ghost's switch, saying whether it is on
  Text* TodayText = nullptr;  // today's road, with the day's best when there is one
  GameObject* SelectBonus = nullptr;
  Widget* UISelectBonus = nullptr;
  Image* Lock2 = nullptr;
  Image* Lock5 = nullptr;
  Text* Xp2 = nullptr;
  Text* Xp5 = nullptr;
  Text* BonusBackText = nullptr;
  Widget* LoadingBackground1 = nullptr;
  Widget* LoadingBackground2 = nullptr;
  Widget* LoadingBackgroundBonus = nullptr;
  GameObject* Loading = nullptr;
  Image* Spinner = nullptr;
  Text* LoadText = nullptr;
};

struct menuAgree {
  GameObject* TransparentLock = nullptr;
  Widget* AgreementPanel = nullptr;
  Text* TextTitle = nullptr;
  Text* TextAgree = nullptr;
  Text* TextRefuse = nullptr;  // refuse
  Text* TextAccept = nullptr;  // accept
};

struct GarageUI {
  Widget* BlackFieldLeft = nullptr;
  Widget* BlackFieldRight = nullptr;
  carPanel CarPanel;
  menuExit MenuExit;
  levelChoice LoadLevel;
  menuAgree MenuAgree;
};

// One figure of the sheet: its base's value, the stage looked at's, and whether the stage is
// better (the base's overlay hidden) or worse (its bar red) than the base.
struct SheetFigure {
  float base, stage;
  bool better, worse;
};

class GarageScreen {
 public:
  enum class Choice { Levels, Bonus };

  explicit GarageScreen(Garage& garage) : garage_(garage) {}
  GarageScreen(const GarageScreen&) = delete;
  GarageScreen& operator=(const GarageScreen&) = delete;

  // Makes every widget under `canvas` for a screen `screenHeight` px high, with the tab row between
  // the sheet and the choice screens.
  void Build(Scene& s, GameObject* canvas, int screenHeight, GarageTabBar& tabRow);
  void Layout(const GarageLayout& l);
  void Caption(const GarageTexts& t);

  // The sheet.
  void ShowMoney(const std::string& xp, int money);
  // The bars of the three figures; with `tuning` off they show the bases alone.
  void ShowFigures(const SheetFigure& mass, const SheetFigure& speed, const SheetFigure& accel, bool tuning);
  void ShowFigureLines(const std::string& mass, const std::string& speed, const std::string& accel);
  // The price or mileage line and the select button, marked when the car on display is the one
  // that will be driven.
  void ShowPurchase(const std::string& price, const std::string& mileage, const std::string& selectCaption,
                    bool selected);
  void ShowLock(bool shown);
  void HighlightNext();
  void ShowSheet(bool shown);

  // The level and bonus choice.
  void ShowChoice(Choice choice, bool shown);
  bool choiceOpen() const;
  // The bonus variants the player's `xp` reaches lose their padlock and their need.
  void UnlockBonus(float xp);
  // The traffic slider of the level choice.
  void ShowTraffic(float traffic);
  // The ghost's switch as `on` says, and today's road with the day's best money (none yet: below 0).
  void ShowRaces(const GarageTexts& t, bool ghostOn, int todaysBest);
  // The loading screen with the backdrop of `level`, its spinner one step further each call.
  void ShowLoading(int level);

  // The exit dialog, with the exit button's indicator lit while it is open; Close leaves the
  // indicator as it is.
  bool exitOpen() const;
  void ShowExit(bool shown);
  void CloseExit();
  void ShowGate(bool shown);
  // A short notice over everything; hidden when empty.
  void ShowNotice(const std::string& text);

  const GarageUI& ui() const { return ui_; }

 private:
  Garage& garage_;
  GarageUI ui_;
};

}  // namespace rv
