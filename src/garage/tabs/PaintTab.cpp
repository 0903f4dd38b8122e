#include "PaintTab.h"

#include <cmath>
#include <string>

#include "garage/Garage.h"
#include "garage/GarageLook.h"
#include "garage/GarageWidgets.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/gui/Button.h"
#include "platform/gui/DragArea.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "ui/ColorPalette.h"
#include "ui/ScreenKit.h"
#include "ui/Sprites.h"
#include "vehicle/CarUpgrades.h"

namespace rv::garage {

namespace {

constexpr int kPaintPrice = 25;
constexpr float kMarkerRounding = 2.25f;
constexpr float kFeedbackTime = 1.0f;  // of the feedback icons' countdown
constexpr float kFeedbackStep = 0.1f;  // per frame

// A colour channel the paint record can hold.
Color Clamped(const Color& c) { return glm::clamp(c, 0.0f, 1.0f); }

}  // namespace

void PaintTab::Build(Scene& s, GameObject* canvas) {
  MakePanel(s, canvas, "Colors");
  menuColor& m = ui;
  GameObject* p = root_;
  auto* palette = AddWidget<DragArea>(s, p, "ColorPalette", Place{Vec2(0.5f, 0.58f), Vec2(0.5f, 0.58f)});
  palette->picture = ColorPalette();
  palette->onDrag = [this] { Change(kPick); };
  m.ColorPalette = palette;
  m.ColorThumb =
      Picture(s, &palette->gameObject(), "ColorThumb", Place{Vec2(0.5f), Vec2(0.5f)}, kWhite, DotSprite());
  m.ColorThumb->raycastTarget = false;
  m.ColorThumb->SetShown(false);
  m.BuyColor = PushButton(
      s, p, "BuyColor", Span(0.1f, 0.04f, 0.9f, 0.15f), kAccent, [this] { Change(kBuy); }, &m.TextBuyColor);
  m.ColorCheck = Picture(s, p, "ColorCheck", Span(0.4f, 0.42f, 0.6f, 0.74f), kBought, CheckSprite());
  m.ColorLock = Picture(s, p, "ColorLock", Span(0.4f, 0.42f, 0.6f, 0.74f), kWhite, PadlockSprite());
  for (Image* i : {m.ColorCheck, m.ColorLock}) {
    i->raycastTarget = false;
    i->SetShown(false);
  }
}

void PaintTab::Layout(const GarageLayout& l) {
  menuColor& c = ui;
  Width(Root(root_), l.colorMenu);
  if (c.ColorThumb) c.ColorThumb->sizeDelta = Vec2(l.colorThumb);
  c.ColorPaletteCollider = Vec2(static_cast<float>(l.palette));
  // The picture reaches as far as a pick may: the pick square, centred on it.
  if (c.ColorPalette)
    c.ColorPalette->sizeDelta = Vec2(2.0f * menuColor::kPickReach * static_cast<float>(l.palette));
  Font(c.TextBuyColor, l.buyColor);
}

void PaintTab::Caption(bool ru) {
  SetText(ui.TextBuyColor, std::string(ru ? "Купить цвет $" : "Buy color $") + std::to_string(kPaintPrice));
}

void PaintTab::Opened() {
  if (garage_.shownUpgrades) ui.ColorValue = garage_.shownUpgrades->DefaultBase;
}

void PaintTab::Frame() {
  if (paintFeedbackTimer <= 0.0f)
    HideFeedback();
  else
    paintFeedbackTimer -= kFeedbackStep;
}

void PaintTab::HideFeedback() {
  garage::Show(ui.ColorLock, false);
  garage::Show(ui.ColorCheck, false);
}

void PaintTab::Preview() {
  CarUpgrades& car = *garage_.shownUpgrades;
  car.BodyColor->SetColor(kColorProperty, ui.ColorValue);
  // The specular colour keeps the body's own offset from the base, within what a paint can hold.
  car.BodyColor->SetColor(kSpecColorProperty, Clamped(ui.ColorValue + car.specOffset));
}

void PaintTab::Change(int col) {
  Garage& g = garage_;
  if (!g.tuningActive() || !g.shownUpgrades->BodyColor) return;
  menuColor& menu = ui;
  CarUpgrades& car = *g.shownUpgrades;
  Material& paint = *car.BodyColor;
  switch (col) {
    case kSavedPaint:
      paint.SetColor(kColorProperty, car.DefaultBase);
      paint.SetColor(kSpecColorProperty, car.DefaultSpec);
      break;
    case kPick: {
      garage::Show(menu.ColorThumb, true);
      // Screen pixels run down; the marker's offset from the palette's middle runs up.
      const Vec2 p = menu.ColorPalette->rect().center();
      const Vec2 m = g.input().pointerPosition();
      const Vec2 s = menu.ColorPaletteCollider;
      if (std::fabs(m.x - p.x) < menuColor::kPickReach * s.x &&
          std::fabs(m.y - p.y) < menuColor::kPickReach * s.y)
        offset = Vec2(m.x - p.x, p.y - m.y);
      Vec2 target = offset;
      const float reach = s.x - std::fabs(std::fabs(offset.y) - std::fabs(offset.x)) / kMarkerRounding;
      const float length = glm::length(target);
      if (length > reach && length > 0.0f) target *= reach / length;
      if (menu.ColorThumb->anchoredPosition != target) {
        menu.ColorThumb->anchoredPosition = target;
        menu.ColorValue = GetColor();
      }
      Preview();
      if (g.shownCar != g.select) g.Sell();
      break;
    }
    case kBuy:
      Preview();
      if (g.money >= kPaintPrice && menu.ColorValue != car.DefaultBase &&
          car.SaveColor([&g] { keys::Write(g.store(), keys::kMoney, g.money - kPaintPrice); })) {
        g.money -= kPaintPrice;
        paintFeedbackTimer = kFeedbackTime;
        garage::Show(menu.ColorCheck, true);
      } else {
        g.ShowMissing(kPaintPrice, 0);
        menu.ColorValue = car.DefaultBase;
        garage::Show(menu.ColorThumb, false);
        Change(kSavedPaint);
        paintFeedbackTimer = kFeedbackTime;
        garage::Show(menu.ColorLock, true);
      }
      break;
    default:
      break;
  }
}

Color PaintTab::GetColor() {
  const menuColor& menu = ui;
  const Vec2 d = menu.ColorThumb->anchoredPosition;
  const Vec2 size = menu.ColorPalette->rect().size();
  if (!menu.ColorPalette->picture || size.x <= 0.0f || size.y <= 0.0f) return menu.ColorValue;
  const Color c = menu.ColorPalette->picture->GetPixelBilinear((d.x + size.x * 0.5f) / size.x,
                                                               (d.y + size.y * 0.5f) / size.y);
  return Color(Vec3(c), 1.0f);
}

}  // namespace rv::garage
