// The garage's main screen: the car sheet with the main buttons, the level and bonus choice, the
// loading screen, the side bars of very wide screens, the agreement gate and the exit dialog, with
// the tab row and its tabs between the sheet and the choice screens.
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "garage/Garage.h"
#include "garage/GarageLook.h"
#include "platform/core/Engine.h"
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
constexpr float kMassScale = 2500.0f;   // kg
constexpr float kSpeedScale = 400.0f;   // km/h
constexpr float kAccelScale = 15.0f;    // s
constexpr float kTrafficLevels = 3.0f;  // "traff" 0..3

const Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
const Color kSheetBack{0.0f, 0.0f, 0.0f, 0.35f};
const Color kArrow{0.95f, 0.95f, 0.95f, 0.85f};
const Color kBaseBar{0.92f, 0.5f, 0.1f, 1.0f};
const Color kStageBar{0.3f, 0.85f, 0.35f, 1.0f};
const Color kSummer{0.25f, 0.55f, 0.25f, 1.0f};
const Color kWinter{0.45f, 0.6f, 0.8f, 1.0f};
const Color kBonusColor{0.6f, 0.3f, 0.55f, 1.0f};

// The screen's design height; fixed pixel sizes below scale with the real height.
constexpr float kDesignHeight = 720.0f;

// The main screen's widgets, each bound to the garage's operation and argument it stands for.
struct Builder {
  Scene& s;
  Garage& g;
  float scale;  // px per design px

  GameObject* Root(Widget* w) { return &w->gameObject(); }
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
    *text = Label(s, parent, "Figure", Span(0.08f, y, 0.4f, y + 0.065f), kWhite, TextAlign::Left);
    const Place bar = Span(0.08f, y - 0.012f, 0.37f, y + 0.004f);
    *s1 = Gauge(s, parent, "Base", bar, scaleMax, kBaseBar, true);
    *s2 = Gauge(s, parent, "Stage", bar, scaleMax, kStageBar, false);
    *s3 = Gauge(s, parent, "BaseOver", bar, scaleMax, kBaseBar, false);
  }

  void MainScreen(GameObject* canvas) {
    carPanel& ui = g.UI.CarPanel;
    GameObject* root = Root(Group(s, canvas, "ElementsPlayUI", Column(0.0f, 1.0f)));
    ui.ElementsPlayUI = root;
    // A dark backing keeps the sheet readable over a light turntable.
    Picture(s, root, "SheetBack", Span(0.065f, 0.24f, 0.4f, 0.88f), kSheetBack)->raycastTarget = false;
    ui.TextMoney = Label(s, root, "TextMoney", Span(0.08f, 0.78f, 0.7f, 0.86f), kGold, TextAlign::Left);
    ui.TextMoney->richText = true;
    ui.TextPrice = Label(s, root, "TextPrice", Span(0.08f, 0.71f, 0.7f, 0.78f), kWhite, TextAlign::Left);
    ui.TextMileage = Label(s, root, "TextProbeg", Span(0.08f, 0.64f, 0.7f, 0.71f), kWhite, TextAlign::Left);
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
    PushButton(s, root, "Previous", Span(0.0f, 0.42f, 0.06f, 0.58f), kArrow, [garage] {
      garage->ShiftCar(-1);
    })->sprite = ArrowSprite(false);
    PushButton(s, root, "Following", Span(0.94f, 0.42f, 1.0f, 0.58f), kArrow, [garage] {
      garage->ShiftCar(1);
    })->sprite = ArrowSprite(true);
    ui.Lock = Picture(s, root, "Lock", Column(0.38f, 0.62f), kWhite, PadlockSprite());
    ui.Lock->raycastTarget = false;
    ui.Lock->SetShown(false);
  }

  // A dimmed screen holding a panel and its way back, hidden until chosen; the panel is returned.
  GameObject* Choice(GameObject* canvas, const char* rootName, const char* panelName, GameObject** root,
                     Widget** panel, Text** back) {
    *root = Root(Picture(s, canvas, rootName, Column(0.0f, 1.0f), kDim));
    *panel = Picture(s, *root, panelName, Column(0.08f, 0.92f), kPanel);
    Garage* garage = &g;
    PushButton(
        s, Root(*panel), "Back", Span(0.38f, 0.04f, 0.62f, 0.15f), kButton, [garage] { garage->Back(); },
        back);
    (*root)->SetActive(false);
    return Root(*panel);
  }

  void LevelChoice(GameObject* canvas) {
    levelChoice& ui = g.UI.LoadLevel;
    GameObject* panel =
        Choice(canvas, "SelectLevel", "UISelectLevel", &ui.SelectLevel, &ui.UISelectLevel, &ui.BackText);
    ui.traffic = Label(s, panel, "traffic", Span(0.05f, 0.84f, 0.95f, 0.96f), kAccent);
    Garage* garage = &g;
    ui.SliderTraffic =
        DragSlider(s, panel, "SliderTraff", Span(0.2f, 0.72f, 0.8f, 0.77f), 0.0f, kTrafficLevels, kAccent);
    ui.SliderTraffic->onValueChanged = [garage](float v) { garage->settings.traffic = std::round(v); };
    Text** labels[] = {&ui.no, &ui.low, &ui.medium, &ui.high};
    for (int i = 0; i < 4; ++i) {
      const float x = 0.2f + 0.6f * static_cast<float>(i) / kTrafficLevels;
      *labels[i] = Label(s, panel, "TrafficLabel", Span(x - 0.09f, 0.61f, x + 0.09f, 0.7f), kWhite);
    }
    Text** captions[] = {&ui.Level1Text, &ui.Level2Text, &ui.Level3Text, &ui.Level4Text};
    for (int i = 0; i < Garage::kLevels; ++i) {
      const float x0 = 0.04f + 0.24f * static_cast<float>(i);
      const bool summer = i % 2 == 0;
      Button* b = PushButton(s, panel, "Level", Span(x0, 0.2f, x0 + 0.2f, 0.56f), kWhite,
                             [garage, i] { garage->LoadLevel(i + 1); });
      b->sprite = BackdropSprite(summer ? Backdrop::Summer : Backdrop::Winter);
      const Place band = Span(0.0f, 0.0f, 1.0f, 0.25f);
      Picture(s, &b->gameObject(), "CaptionBack", band, summer ? kSummer : kWinter)->raycastTarget = false;
      *captions[i] = Label(s, &b->gameObject(), "LevelCaption", band, kWhite);
    }
  }

  void BonusChoice(GameObject* canvas) {
    levelChoice& ui = g.UI.LoadLevel;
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
    levelChoice& ui = g.UI.LoadLevel;
    Widget* root = Picture(s, canvas, "Loading", Column(0.0f, 1.0f), kBlack);
    ui.Loading = Root(root);
    ui.LoadingBackground1 =
        Picture(s, Root(root), "LoadingFon1", Column(0.0f, 1.0f), kWhite, BackdropSprite(Backdrop::Summer));
    ui.LoadingBackground2 =
        Picture(s, Root(root), "LoadingFon2", Column(0.0f, 1.0f), kWhite, BackdropSprite(Backdrop::Winter));
    ui.LoadingBackgroundBonus =
        Picture(s, Root(root), "LoadingFonBon", Column(0.0f, 1.0f), kWhite, BackdropSprite(Backdrop::Bonus));
    for (Widget* w : {ui.LoadingBackground1, ui.LoadingBackground2, ui.LoadingBackgroundBonus})
      w->SetShown(false);
    ui.Spinner = Picture(s, Root(root), "Indi", Place{Vec2(0.5f), Vec2(0.5f), Vec2(px(90.0f))}, kWhite,
                         SpinnerSprite());
    ui.Spinner->anchoredPosition = Vec2(0.0f, px(30.0f));
    ui.LoadText = Label(s, Root(root), "LoadText", Span(0.0f, 0.3f, 1.0f, 0.4f), kWhite);
    root->SetShown(false);
  }

  void SideBars(GameObject* canvas) {
    g.UI.BlackFieldLeft =
        Picture(s, canvas, "BlackFeeldLeft",
                Place{Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f), Vec2(0.0f), Vec2(0.0f, 0.5f)}, kBlack);
    g.UI.BlackFieldRight =
        Picture(s, canvas, "BlackFeeldRight",
                Place{Vec2(1.0f, 0.0f), Vec2(1.0f, 1.0f), Vec2(0.0f), Vec2(1.0f, 0.5f)}, kBlack);
  }

  void Agreement(GameObject* canvas) {
    menuAgree& ui = g.UI.MenuAgree;
    Image* blocker = Picture(s, canvas, "TransparentLock", Span(0.0f, 0.0f, 1.0f, 1.0f), kDim);
    ui.TransparentLock = Root(blocker);
    ui.AgreementPanel = Picture(s, Root(blocker), "UsAgree", Column(0.04f, 0.96f), kPanel);
    GameObject* panel = Root(ui.AgreementPanel);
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
    menuExit& ui = g.UI.MenuExit;
    Widget* dialog = Picture(s, canvas, "ElementsExitNew", Column(0.32f, 0.68f), kPanel);
    ui.ElementsExit = Root(dialog);
    ui.TextExit = Label(s, Root(dialog), "TextExit", Span(0.05f, 0.55f, 0.95f, 0.92f), kWhite);
    Garage* garage = &g;
    PushButton(
        s, Root(dialog), "Yes", Span(0.08f, 0.1f, 0.45f, 0.45f), kButton,
        [garage] { garage->PressExit(Garage::kExitYes); }, &ui.yes);
    PushButton(
        s, Root(dialog), "No", Span(0.55f, 0.1f, 0.92f, 0.45f), kAccent,
        [garage] { garage->PressExit(Garage::kExitNo); }, &ui.no);
    dialog->SetShown(false);
  }
};

}  // namespace

void Garage::BuildScreen(GameObject* canvas) {
  Builder b{scene(), *this, static_cast<float>(engine().device().screenHeight()) / kDesignHeight};
  // Drawn in this order, the last on top: the exit dialog stays reachable behind the agreement.
  b.MainScreen(canvas);
  BuildTabs(canvas);
  b.LevelChoice(canvas);
  b.BonusChoice(canvas);
  b.LoadingScreen(canvas);
  b.SideBars(canvas);
  b.Agreement(canvas);
  b.ExitDialog(canvas);
}

}  // namespace rv
