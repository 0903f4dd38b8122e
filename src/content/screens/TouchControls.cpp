#include "content/screens/TouchControls.h"

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "play/DrivingControls.h"

namespace rv::content {

namespace {

using Shape = Sprite::Shape;

// Translucent, lit while held.
const Color kIdle{1.0f, 1.0f, 1.0f, 0.5f};
const Color kHeld{1.0f, 1.0f, 1.0f, 0.95f};
const Color kPanel{0.08f, 0.09f, 0.11f, 0.7f};  // behind every glyph
const Color kGlyph{0.95f, 0.97f, 1.0f, 1.0f};
const Color kRidge{0.35f, 0.37f, 0.4f, 1.0f};  // the pedals' rubber
const Color kHazardRed{1.0f, 0.25f, 0.2f, 1.0f};
const Color kLampText{0.05f, 0.05f, 0.05f, 1.0f};
const Color kLampFace{1.0f, 1.0f, 1.0f, 0.85f};  // tinted white, red or green by the dashboard
constexpr float kLampRounding = 0.3f;
const Color kFpsText{1.0f, 1.0f, 0.3f, 1.0f};
constexpr float kPanelRounding = 0.18f;  // of the smaller side
// The lit mark's bar, in shares of its signal or lamp: under the glyph, across its middle.
constexpr float kLitMarkLeft = 0.25f;
constexpr float kLitMarkBottom = 0.04f;
constexpr float kLitMarkTop = 0.13f;

std::shared_ptr<Sprite> Panel(std::vector<Shape> shapes, float rounding = kPanelRounding) {
  auto s = std::make_shared<Sprite>();
  s->fill = kPanel;
  s->rounding = rounding;
  s->shapes = std::move(shapes);
  return s;
}

Shape Box(float x0, float y0, float x1, float y1, const Color& c = kGlyph) {
  return Shape{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c};
}

Shape Mirrored(Shape s) {
  for (Vec2& p : s.points) p.x = 1.0f - p.x;
  return s;
}

// A fat arrow pointing left: head and shaft.
std::vector<Shape> ArrowLeft(float tip, float neck, float tail, float halfHead, float halfShaft) {
  return {Shape{{{tip, 0.5f}, {neck, 0.5f - halfHead}, {neck, 0.5f + halfHead}}, kGlyph},
          Box(neck - 0.01f, 0.5f - halfShaft, tail, 0.5f + halfShaft)};
}

std::vector<Shape> MirroredAll(std::vector<Shape> shapes) {
  for (Shape& s : shapes) s = Mirrored(std::move(s));
  return shapes;
}

// A pedal plate with rubber ridges across it.
std::vector<Shape> Pedal(float x0, float y0, float x1, float y1, int ridges) {
  std::vector<Shape> shapes{Box(x0, y0, x1, y1)};
  const float step = (y1 - y0) / float(ridges + 1);
  for (int i = 1; i <= ridges; ++i) {
    const float y = y0 + step * float(i);
    shapes.push_back(Box(x0 + 0.1f, y - step * 0.18f, x1 - 0.1f, y + step * 0.18f, kRidge));
  }
  return shapes;
}

std::vector<Shape> HandbrakeLever() {
  return {Box(0.38f, 0.1f, 0.62f, 0.62f),
          Shape{{{0.22f, 0.62f}, {0.78f, 0.62f}, {0.86f, 0.9f}, {0.14f, 0.9f}}, kGlyph},
          Box(0.42f, 0.16f, 0.58f, 0.2f, kRidge)};
}

std::vector<Shape> Hazard() {
  return {Shape{{{0.5f, 0.14f}, {0.9f, 0.84f}, {0.1f, 0.84f}}, kHazardRed},
          Shape{{{0.5f, 0.36f}, {0.72f, 0.74f}, {0.28f, 0.74f}}, kPanel}};
}

struct Builder {
  Scene& scene;
  float H;  // px, the screen height the scene is made for

  template <class W>
  W* Add(const char* name, Widget* parent) {
    return scene.CreateObject(name, &parent->gameObject())->AddComponent<W>();
  }
  // Anchored at `x` (0..1 of the parent) across and between `y0` and `y1` up, as wide as high × aspect.
  template <class W>
  W* Spot(const char* name, Widget* parent, float x, float y0, float y1, float aspect) {
    W* w = Add<W>(name, parent);
    w->anchorMin = Vec2(x, y0);
    w->anchorMax = Vec2(x, y1);
    w->sizeDelta = Vec2(0.0f);
    w->aspectRatio = aspect;
    return w;
  }
  Widget* Area(const char* name, Widget* parent, float anchorX) {
    Widget* w = Add<Widget>(name, parent);
    w->anchorMin = Vec2(anchorX, 0.0f);
    w->anchorMax = Vec2(anchorX, 1.0f);
    w->pivot = Vec2(anchorX, 0.5f);
    w->sizeDelta = Vec2(0.0f);
    w->raycastTarget = false;
    return w;
  }
  Button* Control(const char* name, Widget* parent, float x, float y0, float y1, float aspect,
                  std::shared_ptr<Sprite> sprite) {
    Button* b = Spot<Button>(name, parent, x, y0, y1, aspect);
    b->sprite = std::move(sprite);
    b->color = kIdle;
    b->pressedColor = kHeld;
    return b;
  }
  Text* Label(const char* name, Widget* parent, const std::string& text, float fontPerHeight,
              const Color& c) {
    Text* t = Add<Text>(name, parent);
    t->Stretch();
    t->text = text;
    t->fontSize = static_cast<int>(H * fontPerHeight);
    t->color = c;
    return t;
  }
};

// Where the groups sit at start, px from their anchors: the signals and lamps over the middle of
// the left thumb's area, the gear lever just inside the right one.
constexpr float kGroupX = DrivingControls::kSideAreaPerHeight * 0.5f;       // of the height
constexpr float kLeverInset = DrivingControls::kSideAreaPerHeight + 0.07f;  // of the height

// Heights up the screen, 0..1, below the HUD's read-outs and buttons along the top edge and the
// acceleration timer under them.
constexpr float kSignalsBottom = 0.6f;
constexpr float kSignalsTop = 0.72f;
constexpr float kLampsBottom = 0.48f;
constexpr float kLampsTop = 0.57f;
constexpr float kFpsLineHeight = 0.045f;  // of the height
constexpr float kFpsTop = 0.16f;          // of the height down from the top, under the HUD's money

void Driving(Builder& b, DrivingControls& ui, Widget* left, Widget* right) {
  ui.Left =
      b.Control("Left", left, 0.25f, 0.05f, 0.33f, 0.85f, Panel(ArrowLeft(0.16f, 0.52f, 0.84f, 0.3f, 0.11f)));
  ui.Right = b.Control("Right", left, 0.72f, 0.05f, 0.33f, 0.85f,
                       Panel(MirroredAll(ArrowLeft(0.16f, 0.52f, 0.84f, 0.3f, 0.11f))));
  ui.HandBrake = b.Control("HandBrake", right, 0.308f, 0.05f, 0.25f, 0.6f, Panel(HandbrakeLever()));
  ui.Brake =
      b.Control("Brake", right, 0.615f, 0.05f, 0.25f, 0.75f, Panel(Pedal(0.14f, 0.16f, 0.86f, 0.84f, 3)));
  ui.Accel =
      b.Control("Accel", right, 0.877f, 0.05f, 0.39f, 0.4f, Panel(Pedal(0.18f, 0.07f, 0.82f, 0.93f, 6)));
  ui.Left->onPress = [&ui] { ui.UILeft(true); };
  ui.Left->onRelease = [&ui] { ui.UILeft(false); };
  ui.Right->onPress = [&ui] { ui.UIRight(true); };
  ui.Right->onRelease = [&ui] { ui.UIRight(false); };
  ui.HandBrake->onPress = [&ui] { ui.UIHandBrake(true); };
  ui.HandBrake->onRelease = [&ui] { ui.UIHandBrake(false); };
  ui.Brake->onPress = [&ui] { ui.UIBrake(true); };
  ui.Brake->onRelease = [&ui] { ui.UIBrake(false); };
  ui.Accel->onPress = [&ui] { ui.UIAccel(true); };
  ui.Accel->onRelease = [&ui] { ui.UIAccel(false); };
}

// The bar under a lit signal's or lamp's glyph that says it is lit without its colour, hidden until
// the colour-vision marks are on and it lights.
Image* LitMark(Builder& b, Widget* parent, const Color& c) {
  Image* mark = b.Add<Image>("Lit", parent);
  mark->anchorMin = Vec2(kLitMarkLeft, kLitMarkBottom);
  mark->anchorMax = Vec2(1.0f - kLitMarkLeft, kLitMarkTop);
  mark->sizeDelta = Vec2(0.0f);
  auto bar = std::make_shared<Sprite>();
  bar->fill = c;
  bar->rounding = 0.5f;
  mark->sprite = bar;
  mark->raycastTarget = false;
  mark->gameObject().SetActive(false);
  return mark;
}

void Signals(Builder& b, DrivingControls& ui, Widget* left) {
  // The three share one anchor and one position; their pivots set them side by side.
  const struct {
    const char* name;
    float pivotX;
    std::vector<Shape> glyph;
    int signal;
  } signals[] = {
      {"ArrowL", 1.6f, ArrowLeft(0.14f, 0.56f, 0.86f, 0.34f, 0.12f), DrivingControls::kSignalLeft},
      {"Avar", 0.5f, Hazard(), DrivingControls::kSignalHazard},
      {"ArrowR", -0.6f, MirroredAll(ArrowLeft(0.14f, 0.56f, 0.86f, 0.34f, 0.12f)),
       DrivingControls::kSignalRight},
  };
  Button** slots[] = {&ui.TurnSignalButtons.ArrowL, &ui.TurnSignalButtons.HazardButton,
                      &ui.TurnSignalButtons.ArrowR};
  Image** marks[] = {&ui.Lit.ArrowL, &ui.Lit.HazardButton, &ui.Lit.ArrowR};
  for (int i = 0; i < 3; ++i) {
    Button* button =
        b.Control(signals[i].name, left, 0.0f, kSignalsBottom, kSignalsTop, 1.0f, Panel(signals[i].glyph));
    button->pivot.x = signals[i].pivotX;
    button->anchoredPosition = Vec2(b.H * kGroupX, 0.0f);
    button->color = kWhite;
    const int signal = signals[i].signal;
    button->onClick = [&ui, signal] { ui.UITurnSignal(signal); };
    *slots[i] = button;
    *marks[i] = LitMark(b, button, kGlyph);
  }
}

void Lamps(Builder& b, DrivingControls& ui, Widget* left) {
  const struct {
    const char* name;
    float pivotX;
    Image** slot;
    Image** mark;
    Text** label;
  } lamps[] = {{"ESP", 1.05f, &ui.Stability.ESP, &ui.Lit.ESP, &ui.Stability.ESPText},
               {"ABS", -0.05f, &ui.Stability.ABS, &ui.Lit.ABS, &ui.Stability.ABSText}};
  for (const auto& l : lamps) {
    Image* lamp = b.Spot<Image>(l.name, left, 0.0f, kLampsBottom, kLampsTop, 1.6f);
    lamp->pivot.x = l.pivotX;
    lamp->anchoredPosition = Vec2(b.H * kGroupX, 0.0f);
    std::shared_ptr<Sprite> face = Panel({}, kLampRounding);
    face->fill = kLampFace;
    lamp->sprite = face;
    lamp->raycastTarget = false;
    *l.label = b.Label("Text", lamp, l.name, DrivingControls::kLampFontPerHeight, kLampText);
    *l.slot = lamp;
    *l.mark = LitMark(b, lamp, kLampText);
  }
}

void GearLever(Builder& b, DrivingControls& ui, Widget* play) {
  Slider* lever = b.Spot<Slider>("KPP", play, 1.0f, 0.4f, 0.8f, 0.24f);
  lever->anchoredPosition = Vec2(-b.H * kLeverInset, 0.0f);
  lever->direction = SlideDirection::BottomToTop;
  lever->minValue = -1.0f;
  lever->maxValue = 1.0f;
  Image* groove = b.Add<Image>("Background", lever);
  groove->Stretch();
  groove->sprite =
      Panel({Box(0.42f, 0.06f, 0.58f, 0.94f, kRidge), Box(0.2f, 0.49f, 0.8f, 0.51f, kGlyph)}, 0.5f);
  groove->color = kIdle;
  groove->raycastTarget = false;
  Image* knob = b.Add<Image>("Richag", lever);
  auto knobSprite = std::make_shared<Sprite>();
  knobSprite->fill = kGlyph;
  knobSprite->rounding = 0.5f;
  knob->sprite = knobSprite;
  knob->color = kHeld;
  knob->raycastTarget = false;
  lever->handleRect = knob;
  Text* gear = b.Add<Text>("Gear", lever);
  gear->anchorMin = Vec2(0.0f, 1.0f);
  gear->anchorMax = Vec2(1.0f, 1.0f);
  gear->pivot = Vec2(0.5f, 0.0f);
  gear->sizeDelta = Vec2(0.0f, b.H * DrivingControls::kGearLinePerHeight);
  ui.GearStick = {lever, knob, groove, gear};
}

void FrameRate(Builder& b, DrivingControls& ui, Widget* play) {
  Text** texts[] = {&ui.Fps.FPS, &ui.Fps.Medium, &ui.Fps.MaxFPS, &ui.Fps.MinFPS};
  const char* names[] = {"FPS", "Medium", "MaxFPS", "MinFPS"};
  for (int i = 0; i < 4; ++i) {
    Text* t = b.Add<Text>(names[i], play);
    t->anchorMin = t->anchorMax = Vec2(0.5f, 1.0f);
    t->pivot = Vec2(0.5f, 1.0f);
    t->sizeDelta = Vec2(b.H * 0.5f, b.H * kFpsLineHeight);
    t->anchoredPosition = Vec2(0.0f, -b.H * (kFpsTop + kFpsLineHeight * float(i)));
    t->color = kFpsText;
    t->gameObject().SetActive(false);  // shown when the read-out is on
    *texts[i] = t;
  }
}

}  // namespace

DrivingControls* AddTouchControls(Scene& scene) {
  GameObject* root = scene.CreateObject("Canvas");
  auto* canvas = root->AddComponent<Canvas>();
  auto* ui = root->AddComponent<DrivingControls>();
  Builder b{scene, float(scene.engine().device().screenHeight())};

  Widget* play = b.Add<Widget>("RectPosition", canvas);
  play->anchorMin = Vec2(0.5f, 0.0f);
  play->anchorMax = Vec2(0.5f, 1.0f);
  play->sizeDelta = Vec2(0.0f);
  play->raycastTarget = false;
  Widget* left = b.Area("LeftRect", play, 0.0f);
  Widget* right = b.Area("RightRect", play, 1.0f);
  ui->RectUI.RectPosition = play;
  ui->RectUI.LeftRect = left;
  ui->RectUI.RightRect = right;
  Image* bars[2];
  for (int side = 0; side < 2; ++side) {
    Image* bar = b.Add<Image>(side == 0 ? "BlackFeeldLeft" : "BlackFeeldRight", canvas);
    bar->anchorMin = Vec2(float(side), 0.0f);
    bar->anchorMax = Vec2(float(side), 1.0f);
    bar->pivot = Vec2(float(side), 0.5f);
    bar->sizeDelta = Vec2(0.0f);
    bar->color = kBlack;
    bars[side] = bar;
  }
  ui->RectUI.BlackFieldLeft = bars[0];
  ui->RectUI.BlackFieldRight = bars[1];

  Driving(b, *ui, left, right);
  Signals(b, *ui, left);
  Lamps(b, *ui, left);
  GearLever(b, *ui, play);
  FrameRate(b, *ui, play);
  return ui;
}

}  // namespace rv::content
