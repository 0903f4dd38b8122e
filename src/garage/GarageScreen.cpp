#include "garage/GarageScreen.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "garage/Garage.h"
#include "garage/GarageLayout.h"
#include "garage/GarageLook.h"
#include "garage/GarageTabBar.h"
#include "garage/GarageTexts.h"
#include "garage/GarageWidgets.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "ui/ScreenKit.h"
#include "ui/Sprites.h"

namespace rv {

using namespace garage;

namespace {

// The sheet's bars span these ranges.
constexpr float kMassScale = 2500.0f;  // kg
constexpr float kSpeedScale = 400.0f;  // km/h
constexpr float kAccelScale = 15.0f;   // s
constexpr int kFewLanes = 4;           // up to it Russian counts lanes with "полосы"

const Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
const Color kSheetBack{0.0f, 0.0f, 0.0f, 0.35f};
const Color kArrow{0.95f, 0.95f, 0.95f, 0.85f};
const Color kBaseBar{0.92f, 0.5f, 0.1f, 1.0f};
const Color kStageBar{0.3f, 0.85f, 0.35f, 1.0f};
const Color kSummer{0.25f, 0.55f, 0.25f, 1.0f};
const Color kWinter{0.45f, 0.6f, 0.8f, 1.0f};
const Color kBonusColor{0.6f, 0.3f, 0.55f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// The sheet's columns, as shares of its width: the arrow's inner edge, the sheet's left edge just
// beyond it, where its texts start and where it ends, short of the car on the turntable.
constexpr float kArrowEdge = GarageLayout::kBrowseArrow;
constexpr float kSheetLeft = kArrowEdge + 0.005f;
constexpr float kSheetText = 0.08f;
constexpr float kSheetRight = 0.34f;

// The screen's design height; fixed pixel sizes below scale with the real height.
constexpr float kDesignHeight = 720.0f;

// The main screen's widgets, each bound to the garage's operation and argument it stands for.
struct Builder {
  Scene& s;
  Garage& g;
  GarageUI& screen;
  float scale;  // px per design px

  GameObject* ObjectOf(Widget* w) { return &w->gameObject(); }
  float px(float designPx) const { return designPx * scale; }

  // A button whose caption the garage sets, with an indicator stripe under the caption.
  Button* MainButton(GameObject* parent, const char* name, const Place& p, std::function<void()> click,
                     Text** caption, Image** indicator) {
    Button* b = PushButton(s, parent, name, p, kButton, std::move(click), caption);
    if (indicator)
      *indicator = Picture(s, &b->gameObject(), "Indicator", Span(0.15f, 0.08f, 0.85f, 0.16f), kWhite);
    return b;
  }

  void FigureRow(GameObject* parent, float y, Text** text, Slider** s1, Slider** s2, Slider** s3,
                 float scaleMax) {
    *text = Label(s, parent, "Figure", Span(kSheetText, y, kSheetRight, y + 0.065f), kWhite, TextAlign::Left);
    const Place bar = Span(kSheetText, y - 0.012f, kSheetRight - 0.015f, y + 0.004f);
    *s1 = Gauge(s, parent, "Base", bar, scaleMax, kBaseBar, true);
    *s2 = Gauge(s, parent, "Stage", bar, scaleMax, kStageBar, false);
    *s3 = Gauge(s, parent, "BaseOver", bar, scaleMax, kBaseBar, false);
  }

  void MainScreen(GameObject* canvas) {
    carPanel& ui = screen.CarPanel;
    GameObject* root = ObjectOf(Group(s, canvas, "ElementsPlayUI", Column(0.0f, 1.0f)));
    ui.ElementsPlayUI = root;
    // A dark backing keeps the sheet readable over a light turntable; it ends short of the car.
    Picture(s, root, "SheetBack", Span(kSheetLeft, 0.24f, kSheetRight, 0.88f), kSheetBack)->raycastTarget =
        false;
    ui.TextMoney =
        Label(s, root, "TextMoney", Span(kSheetText, 0.78f, kSheetRight, 0.86f), kGold, TextAlign::Left);
    ui.TextMoney->richText = true;
    ui.TextPrice =
        Label(s, root, "TextPrice", Span(kSheetText, 0.71f, kSheetRight, 0.78f), kWhite, TextAlign::Left);
    ui.TextMileage =
        Label(s, root, "TextProbeg", Span(kSheetText, 0.64f, kSheetRight, 0.71f), kWhite, TextAlign::Left);
    FigureRow(root, 0.47f, &ui.TextMass, &ui.SliderMass1, &ui.SliderMass2, &ui.SliderMass3, kMassScale);
    FigureRow(root, 0.38f, &ui.TextSpeed, &ui.SliderSpeed1, &ui.SliderSpeed2, &ui.SliderSpeed3, kSpeedScale);
    FigureRow(root, 0.29f, &ui.TextAccel, &ui.SliderAccel1, &ui.SliderAccel2, &ui.SliderAccel3, kAccelScale);

    Garage* garage = &g;
    MainButton(
        root, "Exit", Span(0.02f, 0.03f, 0.24f, 0.15f), [garage] { garage->PressExit(Garage::kExitButton); },
        &ui.TextBack, &ui.ExitIndicator);
    MainButton(
        root, "Sell", Span(0.36f, 0.03f, 0.64f, 0.15f), [garage] { garage->Sell(); }, &ui.TextSelect,
        &ui.SelectIndicator);
    MainButton(
        root, "Next", Span(0.74f, 0.03f, 0.98f, 0.15f), [garage] { garage->PressNext(Garage::kNextLevels); },
        &ui.TextNext, &ui.NextIndicator);
    PushButton(
        s, root, "Bonus", Span(0.74f, 0.17f, 0.98f, 0.29f), kBonusColor,
        [garage] { garage->PressNext(Garage::kNextBonus); }, &ui.TextBONUS);
    PushButton(s, root, "Previous", Span(0.0f, 0.42f, kArrowEdge, 0.58f), kArrow, [garage] {
      garage->ShiftCar(-1);
    })->sprite = ArrowSprite(false);
    PushButton(s, root, "Following", Span(1.0f - kArrowEdge, 0.42f, 1.0f, 0.58f), kArrow, [garage] {
      garage->ShiftCar(1);
    })->sprite = ArrowSprite(true);
    // Over the car's roof, where it hides none of the body.
    ui.Lock = Picture(s, root, "Lock", Column(0.69f, 0.85f), kWhite, PadlockSprite());
    ui.Lock->raycastTarget = false;
    ui.Lock->SetShown(false);
  }

  // A dimmed screen holding a panel and its way back, hidden until chosen; the panel is returned.
  GameObject* Choice(GameObject* canvas, const char* rootName, const char* panelName, GameObject** root,
                     Widget** panel, Text** back) {
    *root = ObjectOf(Picture(s, canvas, rootName, Column(0.0f, 1.0f), kDim));
    *panel = Picture(s, *root, panelName, Column(0.08f, 0.92f), kPanel);
    Garage* garage = &g;
    PushButton(
        s, ObjectOf(*panel), "Back", Span(0.38f, 0.04f, 0.62f, 0.15f), kButton, [garage] { garage->Back(); },
        back);
    (*root)->SetActive(false);
    return ObjectOf(*panel);
  }

  void LevelChoice(GameObject* canvas) {
    levelChoice& ui = screen.LoadLevel;
    GameObject* panel =
        Choice(canvas, "SelectLevel", "UISelectLevel", &ui.SelectLevel, &ui.UISelectLevel, &ui.BackText);
    ui.traffic = Label(s, panel, "traffic", Span(0.05f, 0.84f, 0.95f, 0.96f), kAccent);
    Garage* garage = &g;
    ui.SliderTraffic = DragSlider(s, panel, "SliderTraff", Span(0.2f, 0.72f, 0.8f, 0.77f),
                                  static_cast<float>(keys::kTrafficDensities.first),
                                  static_cast<float>(keys::kTrafficDensities.last), kAccent);
    ui.SliderTraffic->onValueChanged = [garage](float v) { garage->settings.traffic = std::round(v); };
    Text** labels[] = {&ui.no, &ui.low, &ui.medium, &ui.high};
    for (int i = 0; i < 4; ++i) {
      const float x = 0.2f + 0.6f * static_cast<float>(i) / static_cast<float>(keys::kTrafficDensities.last);
      *labels[i] = Label(s, panel, "TrafficLabel", Span(x - 0.09f, 0.61f, x + 0.09f, 0.7f), kWhite);
    }
    PushButton(
        s, panel, "Ghost", Span(0.04f, 0.04f, 0.34f, 0.15f), kButton, [garage] { garage->ToggleGhost(); },
        &ui.GhostText);
    PushButton(
        s, panel, "Today", Span(0.66f, 0.04f, 0.96f, 0.15f), kButton, [garage] { garage->LoadTodaysRoad(); },
        &ui.TodayText);
    Text** captions[] = {&ui.Level1Text, &ui.Level2Text, &ui.Level3Text, &ui.Level4Text};
    for (int i = 0; i < Garage::kLevels; ++i) {
      const float x0 = 0.04f + 0.24f * static_cast<float>(i);
      const LevelCard card = g.levelCard(i + 1);
      // The card: its road's own look inside its edges, over a band naming the road and its lanes.
      Button* b = PushButton(s, panel, "Level", Span(x0, 0.18f, x0 + 0.2f, 0.58f),
                             card.winter ? kWinter : kSummer, [garage, i] { garage->LoadLevel(i + 1); });
      GameObject* o = &b->gameObject();
      Picture(s, o, "Road", Span(0.05f, 0.34f, 0.95f, 0.96f), kWhite,
              BackdropSprite(card.winter ? Backdrop::Winter : Backdrop::Summer, card.lanes))
          ->raycastTarget = false;
      *captions[i] = Label(s, o, "LevelCaption", Span(0.02f, 0.02f, 0.98f, 0.32f), kWhite);
    }
  }

  void BonusChoice(GameObject* canvas) {
    levelChoice& ui = screen.LoadLevel;
    GameObject* panel =
        Choice(canvas, "SelectBon", "UISelectBon", &ui.SelectBonus, &ui.UISelectBonus, &ui.BonusBackText);
    Garage* garage = &g;
    Image** locks[] = {nullptr, &ui.Lock2, &ui.Lock5};
    Text** needs[] = {nullptr, &ui.Xp2, &ui.Xp5};
    const char* needTexts[] = {"", "XP: 2", "XP: 5"};
    for (int i = 0; i < 3; ++i) {
      const float x0 = 0.06f + 0.31f * static_cast<float>(i);
      Text* caption = nullptr;
      Button* b = PushButton(
          s, panel, "Bonus", Span(x0, 0.25f, x0 + 0.26f, 0.85f), kWhite,
          [garage, i] { garage->LoadBonus(i + 1); }, &caption);
      b->sprite = BackdropSprite(Backdrop::Bonus);
      caption->text = std::to_string(i + 1);
      caption->fontSize = static_cast<int>(px(60.0f));
      if (!locks[i]) continue;
      *locks[i] =
          Picture(s, &b->gameObject(), "Lock", Span(0.3f, 0.35f, 0.7f, 0.75f), kWhite, PadlockSprite());
      (*locks[i])->raycastTarget = false;
      *needs[i] = Label(s, &b->gameObject(), "Xp", Span(0.0f, 0.05f, 1.0f, 0.3f), kGold);
      (*needs[i])->text = needTexts[i];
    }
  }

  void LoadingScreen(GameObject* canvas) {
    levelChoice& ui = screen.LoadLevel;
    Widget* root = Picture(s, canvas, "Loading", Column(0.0f, 1.0f), kBlack);
    ui.Loading = ObjectOf(root);
    ui.LoadingBackground1 = Picture(s, ObjectOf(root), "LoadingFon1", Column(0.0f, 1.0f), kWhite,
                                    BackdropSprite(Backdrop::Summer));
    ui.LoadingBackground2 = Picture(s, ObjectOf(root), "LoadingFon2", Column(0.0f, 1.0f), kWhite,
                                    BackdropSprite(Backdrop::Winter));
    ui.LoadingBackgroundBonus = Picture(s, ObjectOf(root), "LoadingFonBon", Column(0.0f, 1.0f), kWhite,
                                        BackdropSprite(Backdrop::Bonus));
    for (Widget* w : {ui.LoadingBackground1, ui.LoadingBackground2, ui.LoadingBackgroundBonus})
      w->SetShown(false);
    ui.Spinner = Picture(s, ObjectOf(root), "Indi", Place{Vec2(0.5f), Vec2(0.5f), Vec2(px(90.0f))}, kWhite,
                         SpinnerSprite());
    ui.Spinner->anchoredPosition = Vec2(0.0f, px(30.0f));
    ui.LoadText = Label(s, ObjectOf(root), "LoadText", Span(0.0f, 0.3f, 1.0f, 0.4f), kWhite);
    root->SetShown(false);
  }

  void Notice(GameObject* canvas) {
    carPanel& ui = screen.CarPanel;
    ui.NoticeColumn = Group(s, canvas, "NoticeColumn", Column(0.0f, 1.0f));
    // Between the sheet and the BONUS button, and between the choice screens' cards and their way back.
    ui.NoticeBack =
        Picture(s, ObjectOf(ui.NoticeColumn), "NoticeBack", Span(0.36f, 0.215f, 0.72f, 0.28f), kPanel);
    ui.NoticeBack->raycastTarget = false;
    ui.Notice = Label(s, &ui.NoticeBack->gameObject(), "Notice", Span(0.0f, 0.0f, 1.0f, 1.0f), kGold);
    ui.NoticeBack->SetShown(false);
  }

  void SideBars(GameObject* canvas) {
    screen.BlackFieldLeft =
        Picture(s, canvas, "BlackFeeldLeft",
                Place{Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f), Vec2(0.0f), Vec2(0.0f, 0.5f)}, kBlack);
    screen.BlackFieldRight =
        Picture(s, canvas, "BlackFeeldRight",
                Place{Vec2(1.0f, 0.0f), Vec2(1.0f, 1.0f), Vec2(0.0f), Vec2(1.0f, 0.5f)}, kBlack);
  }

  void Agreement(GameObject* canvas) {
    menuAgree& ui = screen.MenuAgree;
    Image* blocker = Picture(s, canvas, "TransparentLock", Span(0.0f, 0.0f, 1.0f, 1.0f), kDim);
    ui.TransparentLock = ObjectOf(blocker);
    ui.AgreementPanel = Picture(s, ObjectOf(blocker), "UsAgree", Column(0.04f, 0.96f), kPanel);
    GameObject* panel = ObjectOf(ui.AgreementPanel);
    ui.TextTitle = Label(s, panel, "TextTitle", Span(0.04f, 0.88f, 0.96f, 0.97f), kAccent);
    ui.TextAgree = Label(s, panel, "TextAgree", Span(0.05f, 0.2f, 0.95f, 0.86f), kWhite, TextAlign::Left);
    ui.TextAgree->wrap = true;
    Garage* garage = &g;
    PushButton(
        s, panel, "Refuse", Span(0.04f, 0.04f, 0.48f, 0.16f), kButton,
        [garage] { garage->Information(Garage::kRefuse); }, &ui.TextRefuse);
    PushButton(
        s, panel, "Accept", Span(0.52f, 0.04f, 0.96f, 0.16f), kAccent,
        [garage] { garage->Information(Garage::kAccept); }, &ui.TextAccept);
    blocker->SetShown(false);
  }

  void ExitDialog(GameObject* canvas) {
    menuExit& ui = screen.MenuExit;
    Widget* dialog = Picture(s, canvas, "ElementsExitNew", Column(0.32f, 0.68f), kPanel);
    ui.ElementsExit = ObjectOf(dialog);
    ui.TextExit = Label(s, ObjectOf(dialog), "TextExit", Span(0.05f, 0.55f, 0.95f, 0.92f), kWhite);
    Garage* garage = &g;
    PushButton(
        s, ObjectOf(dialog), "Yes", Span(0.08f, 0.1f, 0.45f, 0.45f), kButton,
        [garage] { garage->PressExit(Garage::kExitYes); }, &ui.yes);
    PushButton(
        s, ObjectOf(dialog), "No", Span(0.55f, 0.1f, 0.92f, 0.45f), kAccent,
        [garage] { garage->PressExit(Garage::kExitNo); }, &ui.no);
    dialog->SetShown(false);
  }
};

void ShowFigure(const SheetFigure& f, bool tuning, Slider* s1, Slider* s2, Slider* s3) {
  const float shown = tuning && f.stage != f.base ? f.stage : f.base;
  SetValue(s1, f.base);
  SetValue(s2, shown);
  SetValue(s3, f.base);
  TintFill(s3, tuning && f.better ? kClear : kWhite);
  TintFill(s2, tuning && f.worse ? kRed : kWhite);
}

}  // namespace

void GarageScreen::Build(Scene& s, GameObject* canvas, int screenHeight, GarageTabBar& tabRow) {
  Builder b{s, garage_, ui_, static_cast<float>(screenHeight) / kDesignHeight};
  // Drawn in this order, the last on top: the exit dialog stays reachable behind the agreement.
  b.MainScreen(canvas);
  tabRow.Build(s, canvas);
  b.LevelChoice(canvas);
  b.BonusChoice(canvas);
  b.LoadingScreen(canvas);
  b.SideBars(canvas);
  b.Agreement(canvas);
  b.ExitDialog(canvas);
  b.Notice(canvas);
}

void GarageScreen::Layout(const GarageLayout& l) {
  Show(ui_.BlackFieldLeft, l.sideBars);
  Show(ui_.BlackFieldRight, l.sideBars);
  Width(ui_.BlackFieldLeft, l.sideBarWidth);
  Width(ui_.BlackFieldRight, l.sideBarWidth);

  const carPanel& main = ui_.CarPanel;
  Width(Root(main.ElementsPlayUI), l.playUI);
  Width(main.NoticeColumn, l.playUI);
  Width(main.Lock, l.lock);
  for (Text* t : {main.TextPrice, main.TextMileage, main.TextMoney}) Font(t, l.sheetLine);
  for (Text* t : {main.TextMass, main.TextSpeed, main.TextAccel}) Font(t, l.figures);
  Font(main.TextBONUS, l.bonus);
  for (Text* t : {main.TextBack, main.TextSelect, main.TextNext}) Font(t, l.mainButtons);
  Font(main.Notice, l.sheetLine);

  const levelChoice& levels = ui_.LoadLevel;
  for (Widget* w : {levels.LoadingBackground1, levels.LoadingBackground2, levels.LoadingBackgroundBonus})
    Width(w, l.loadingBackground);
  for (Widget* w : {levels.UISelectLevel, levels.UISelectBonus}) Width(w, l.selectPanel);
  for (GameObject* o : {levels.SelectLevel, levels.Loading}) Width(Root(o), l.selectRoot);

  const menuExit& exit = ui_.MenuExit;
  Width(Root(exit.ElementsExit), l.exitDialog);
  for (Text* t : {exit.TextExit, exit.yes, exit.no}) Font(t, l.exitTexts);
  Font(levels.traffic, l.traffic);
  Font(levels.no, l.trafficNo);
  for (Text* t :
       {levels.low, levels.medium, levels.high, levels.Level1Text, levels.Level2Text, levels.Level3Text,
        levels.Level4Text, levels.BackText, levels.BonusBackText, levels.GhostText, levels.TodayText})
    Font(t, l.levelLabels);
  Font(levels.LoadText, l.loadText);
  for (Text* t : {levels.Xp2, levels.Xp5}) Font(t, l.xpNeed);
  const menuAgree& agree = ui_.MenuAgree;
  Width(agree.AgreementPanel, l.agreement);
  Font(agree.TextTitle, l.agreeTitle);
  Font(agree.TextAgree, l.agreeText);
  for (Text* t : {agree.TextRefuse, agree.TextAccept}) Font(t, l.agreeButtons);
}

void GarageScreen::Caption(const GarageTexts& t) {
  const carPanel& main = ui_.CarPanel;
  const menuExit& exit = ui_.MenuExit;
  const levelChoice& levels = ui_.LoadLevel;
  const menuAgree& agree = ui_.MenuAgree;
  Text* const levelCaptions[] = {levels.Level1Text, levels.Level2Text, levels.Level3Text, levels.Level4Text};
  for (int i = 0; i < Garage::kLevels; ++i) {
    const LevelCard card = garage_.levelCard(i + 1);
    SetText(levelCaptions[i], std::string(card.winter ? t.winter : t.summer) + " " +
                                  std::to_string(card.number) + "\n" + std::to_string(card.lanes) +
                                  (card.lanes <= kFewLanes ? t.lanesFew : t.lanesMany));
  }
  const std::pair<Text*, const char*> captions[] = {
      {main.TextBONUS, t.bonus},
      {main.TextBack, t.back},
      {main.TextNext, t.next},
      {exit.TextExit, t.exitQuestion},
      {exit.yes, t.yes},
      {exit.no, t.no},
      {levels.traffic, t.traffic},
      {levels.no, t.trafficNo},
      {levels.low, t.trafficLow},
      {levels.medium, t.trafficMedium},
      {levels.high, t.trafficHigh},
      {levels.LoadText, t.loading},
      {levels.BackText, t.choiceBack},
      {levels.BonusBackText, t.choiceBack},
      {agree.TextTitle, t.agreeTitle},
      {agree.TextAgree, t.agreeText},
      {agree.TextRefuse, t.refuse},
      {agree.TextAccept, t.accept},
  };
  for (const auto& [text, caption] : captions) SetText(text, caption);
}

void GarageScreen::ShowMoney(const std::string& xp, int money) {
  SetText(ui_.CarPanel.TextMoney,
          "<color=white>XP: " + xp + "</color>       $ " + std::to_string(money) + " ");
}

void GarageScreen::ShowFigures(const SheetFigure& mass, const SheetFigure& speed, const SheetFigure& accel,
                               bool tuning) {
  const carPanel& ui = ui_.CarPanel;
  ShowFigure(mass, tuning, ui.SliderMass1, ui.SliderMass2, ui.SliderMass3);
  ShowFigure(speed, tuning, ui.SliderSpeed1, ui.SliderSpeed2, ui.SliderSpeed3);
  ShowFigure(accel, tuning, ui.SliderAccel1, ui.SliderAccel2, ui.SliderAccel3);
}

void GarageScreen::ShowFigureLines(const std::string& mass, const std::string& speed,
                                   const std::string& accel) {
  SetText(ui_.CarPanel.TextMass, mass);
  SetText(ui_.CarPanel.TextSpeed, speed);
  SetText(ui_.CarPanel.TextAccel, accel);
}

void GarageScreen::ShowPurchase(const std::string& price, const std::string& mileage,
                                const std::string& selectCaption, bool selected) {
  const carPanel& ui = ui_.CarPanel;
  SetText(ui.TextPrice, price);
  SetText(ui.TextMileage, mileage);
  SetText(ui.TextSelect, selectCaption);
  Tint(ui.SelectIndicator, selected ? kGreen : kWhite);
}

void GarageScreen::ShowLock(bool shown) { Show(ui_.CarPanel.Lock, shown); }

void GarageScreen::HighlightNext() { Tint(ui_.CarPanel.NextIndicator, kGreen); }

void GarageScreen::ShowSheet(bool shown) { Show(ui_.CarPanel.ElementsPlayUI, shown); }

void GarageScreen::ShowChoice(Choice choice, bool shown) {
  Show(choice == Choice::Levels ? ui_.LoadLevel.SelectLevel : ui_.LoadLevel.SelectBonus, shown);
}

bool GarageScreen::choiceOpen() const {
  return Shown(ui_.LoadLevel.SelectLevel) || Shown(ui_.LoadLevel.SelectBonus);
}

void GarageScreen::UnlockBonus(float xp) {
  const levelChoice& ui = ui_.LoadLevel;
  if (xp >= Garage::kBonus2Xp) {
    Show(ui.Lock2, false);
    SetText(ui.Xp2, "");
  }
  if (xp >= Garage::kBonus3Xp) {
    Show(ui.Lock5, false);
    SetText(ui.Xp5, "");
  }
}

void GarageScreen::ShowLoading(int level) {
  const levelChoice& ui = ui_.LoadLevel;
  Show(ui.Loading, true);
  if (ui.Spinner) ui.Spinner->rotation += Garage::kSpinStep;
  // The level's own season.
  const bool road = level >= 1 && level <= Garage::kLevels;
  const bool winter = garage_.levelCard(level).winter;
  Show(ui.LoadingBackground1, road && !winter);
  Show(ui.LoadingBackground2, road && winter);
  Show(ui.LoadingBackgroundBonus, level == Garage::kBonusLevel);
}

void GarageScreen::ShowTraffic(float traffic) { SetValue(ui_.LoadLevel.SliderTraffic, traffic); }

void GarageScreen::ShowRaces(const GarageTexts& t, bool ghostOn, int todaysBest) {
  SetText(ui_.LoadLevel.GhostText, ghostOn ? t.ghostOn : t.ghostOff);
  SetText(ui_.LoadLevel.TodayText,
          todaysBest < 0 ? std::string(t.todaysRoad)
                         : std::string(t.todaysRoad) + "\n" + t.todaysBest + std::to_string(todaysBest));
}

bool GarageScreen::exitOpen() const { return Shown(ui_.MenuExit.ElementsExit); }

void GarageScreen::ShowExit(bool shown) {
  Tint(ui_.CarPanel.ExitIndicator, shown ? kGreen : kWhite);
  Show(ui_.MenuExit.ElementsExit, shown);
}

void GarageScreen::CloseExit() { Show(ui_.MenuExit.ElementsExit, false); }

void GarageScreen::ShowNotice(const std::string& text) {
  SetText(ui_.CarPanel.Notice, text);
  Show(ui_.CarPanel.NoticeBack, !text.empty());
}

void GarageScreen::ShowGate(bool shown) { Show(ui_.MenuAgree.TransparentLock, shown); }

}  // namespace rv
