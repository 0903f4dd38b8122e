// The garage's side of car tuning: the wheel and stage lists with their buy and select buttons,
// and the colour menu with its palette, live preview and paid paint change.
#include <cmath>
#include <string>

#include "garage/CarUpgrades.h"
#include "garage/Garage.h"
#include "garage/GarageWidgets.h"
#include "persistence/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Scrollbar.h"
#include "platform/gui/Text.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace rv {

using namespace garage;

namespace {

constexpr const char* kNoTuning = " cкрипт тюнинга отсуствует или отключен";  // the first c is Latin
const Color kSelectedFrame{0.0f, 1.0f, 0.0f, 1.0f};

// The colour menu.
constexpr int kPaintPrice = 25;
// Divides the gap between the marker's two offsets when its reach is worked out; a larger value
// lets the marker go further along the axes.
constexpr float kMarkerRounding = 2.25f;
constexpr float kFeedbackTime = 1.0f;  // of the feedback icons' countdown
constexpr float kSlotHeight = 0.25f;   // screen heights: the slots hang from the top of the list

// What one wheel set or stage asks of the player, and the slot widgets that show it.
struct Offer {
  // True when the car's purchase record holds 1 for this option.
  bool bought;
  int xpNeed;
  int price;
};
// Maps the differently named fields of the wheel and stage slots to one shape, so that FillSlots
// and CheckSlots can be written once for both lists.
SlotWidgets SlotOf(const Wheels& w) {
  return {w.Wheel, w.ramkaWheels, w.lockWheels, w.chekWheels, w.xp, w.txtBuyWheels};
}
SlotWidgets SlotOf(const Stages& s) {
  return {s.Stage, s.ramkaStages, s.lockStages, s.chekStages, s.xp, s.txtBuyStages};
}
// A record kept without a memory key may be shorter than the options; what it lacks is not bought.
bool IsBought(const std::vector<int>& owned, int i) {
  return i >= 0 && static_cast<size_t>(i) < owned.size() && owned[static_cast<size_t>(i)] == 1;
}

Offer OfferOf(const CarUpgrades& t, size_t i, const wheel& w) {
  return {IsBought(t.Kupleno.kuplenoWheel, static_cast<int>(i)), w.XpWheel, w.priceWheel};
}
Offer OfferOf(const CarUpgrades& t, size_t i, const Stage1& s) {
  return {IsBought(t.Kupleno.kuplenoStage, static_cast<int>(i)), s.XpStage, s.priceStage};
}

// A colour channel the paint record can hold.
Color Clamped(const Color& c) { return glm::clamp(c, 0.0f, 1.0f); }

}  // namespace

// Guards each use of CarSWTuning in the lists and the colour menu: false both when no tuning was
// found and when it is disabled.
bool Garage::tuningActive() const { return CarSWTuning && CarSWTuning->enabled(); }

void Garage::HidePaintFeedback() {
  Show(UI.MenuColor.ColorLock, false);
  Show(UI.MenuColor.ColorCheck, false);
}

// Gives the text for the first condition the player fails, XP before money, or an empty string
// when nothing stands in the way. With XP 300 and money 50, an option needing 500 XP and costing
// 100 shows "XP:500"; once the XP is reached it shows "$:100".
std::string Garage::Requirement(bool bought, int xpNeed, int price) const {
  if (bought || Test) return "";
  if (xpNeed >= 1 && XP < static_cast<float>(xpNeed)) return "XP:" + std::to_string(xpNeed);
  if (money < price && price >= 1) return "$:" + std::to_string(price);
  return "";
}

// Lays out one slot for each option and hides the slots left over. Options beyond the number of
// slots are not displayed. The caller must have checked tuningActive(), since CarSWTuning is
// dereferenced here.
template <class Option, class Slots>
void Garage::FillSlots(const std::vector<Option>& options, const Slots& slots, const TuningListLayout& l) {
  const float sh = static_cast<float>(ScreenHeight);
  for (size_t i = 0; i < slots.size(); ++i) {
    const SlotWidgets slot = SlotOf(slots[i]);
    const bool listed = i < options.size();
    Show(slot.root, listed);
    if (!listed) continue;
    const Offer offer = OfferOf(*CarSWTuning, i, options[i]);
    slot.root->sizeDelta = Vec2(l.slotWidth, kSlotHeight * sh);
    slot.root->anchoredPosition = Vec2(l.slotX(static_cast<int>(i)), 0.0f);
    SetText(slot.xp, Requirement(offer.bought, offer.xpNeed, offer.price));
    Font(slot.xp, l.xpFont);
    Font(slot.buy, l.buyFont);
    // The lock shows when the option is not owned and either money or XP falls short; Test mode
    // lifts it.
    Show(slot.lock,
         !(offer.bought || (money >= offer.price && XP >= static_cast<float>(offer.xpNeed)) || Test));
    Show(slot.chek, offer.bought);
  }
}

// Marks the chosen slot and resets the frame and caption of the others, so one call after a change
// of choice also clears the old mark.
template <class Option, class Slots>
void Garage::CheckSlots(const std::vector<Option>& options, const Slots& slots, int chosen) {
  for (size_t i = 0; i < slots.size() && i < options.size(); ++i) {
    const SlotWidgets slot = SlotOf(slots[i]);
    const Offer offer = OfferOf(*CarSWTuning, i, options[i]);
    if (static_cast<int>(i) == chosen) {
      Tint(slot.frame, kSelectedFrame);
      SetText(slot.buy, Selected);
    } else {
      Tint(slot.frame, kWhite);
      // An owned option offers selection; another shows its cost, so a price of 300 with Pay set
      // to "pay" reads "pay $300".
      SetText(slot.buy, offer.bought || Test ? Select : Pay + " $" + std::to_string(offer.price));
    }
  }
}

void Garage::ListGeometry(Widget* content, Widget* viewport, Scrollbar* scroll, const TuningListLayout& l) {
  Width(content, l.content);
  if (viewport) viewport->sizeDelta = Vec2(0.0f, l.viewportShrink);
  if (scroll) scroll->sizeDelta = Vec2(0.0f, l.scrollGrow);
}

void Garage::TuningRect() {
  menuWheels& wheels = UI.MenuWheels;
  menuTuning& tuning = UI.MenuTuning;
  if (carPay == 0) {
    Show(wheels.ElementsWheels, false);
    Show(tuning.ElementsTuning, false);
  }
  CarSWTuning = scene().FindObjectOfType<CarUpgrades>();
  const bool active = tuningActive();
  // Without tuning both lists are empty: no entries, no slots.
  const TuningListLayout wheelList =
      TuningListFigures(ScreenHeight, active ? static_cast<int>(CarSWTuning->modelsWheel.size()) : 0);
  const TuningListLayout stageList =
      TuningListFigures(ScreenHeight, active ? static_cast<int>(CarSWTuning->Stage.size()) : 0);
  for (GameObject* root : {wheels.ElementsWheels, tuning.ElementsTuning})
    if (root) Width(root->GetComponent<Widget>(), wheelList.elements);
  ListGeometry(wheels.Сontent, wheels.Viewport, wheels.Scroll, wheelList);
  ListGeometry(tuning.Сontent, tuning.Viewport, tuning.Scroll, stageList);
  if (!active) {
    for (const Wheels& w : wheels.wheels) Show(w.Wheel, false);
    for (const Stages& st : tuning.stages) Show(st.Stage, false);
    carmelliage = 0;
    if (const CarsInGarage* car = current()) log::Warning(car->name + kNoTuning);
    return;
  }
  carmelliage = static_cast<int>(CarSWTuning->Probeg);
  FillSlots(CarSWTuning->modelsWheel, wheels.wheels, wheelList);
  FillSlots(CarSWTuning->Stage, tuning.stages, stageList);
  for (size_t i = 0; i < wheels.wheels.size() && i < CarSWTuning->modelsWheel.size(); ++i) {
    Image* thumbnail = wheels.wheels[i].imageWheels;
    if (!thumbnail) continue;
    thumbnail->picture = CarSWTuning->modelsWheel[i].image;
    Show(thumbnail, thumbnail->picture != nullptr);
  }
  for (size_t i = 0; i < tuning.stages.size() && i < CarSWTuning->Stage.size(); ++i)
    Font(tuning.stages[i].st, stageList.stageFont);
}

void Garage::CheckWheel() {
  if (tuningActive())
    CheckSlots(CarSWTuning->modelsWheel, UI.MenuWheels.wheels, CarSWTuning->Kupleno.memIndexWheel);
}

void Garage::CheckStage() {
  if (tuningActive())
    CheckSlots(CarSWTuning->Stage, UI.MenuTuning.stages, CarSWTuning->Kupleno.MemIndexStage);
}

// Checks and books a purchase, returning false with nothing changed when it is refused or the
// option is already owned. Test mode waives the price and leaves money alone, but the XP condition
// still holds. The caller makes sure that i is a valid index and saves the purchase record; the
// money is saved here.
bool Garage::Buy(std::vector<int>& owned, int i, int xpNeed, int price) {
  if (!((money >= price || Test) && !IsBought(owned, i) && XP >= static_cast<float>(xpNeed))) return false;
  if (!Test) {
    money -= price;
    keys::Write(store(), keys::kMoney, money);
  }
  // A short record is filled up with zeros: buying index 4 with two entries makes it five long,
  // and entries 2 and 3 stay unbought.
  if (owned.size() <= static_cast<size_t>(i)) owned.resize(static_cast<size_t>(i) + 1, 0);
  owned[static_cast<size_t>(i)] = 1;
  return true;
}

// Tries to buy the wheel set and then selects it either way: after a refusal SellectWheel still
// puts the wheels on the car as a preview, and for a set already owned it acts as a plain
// selection.
void Garage::BuyWheel(int wheel) {
  if (!tuningActive() || wheel < 0 || static_cast<size_t>(wheel) >= CarSWTuning->modelsWheel.size()) return;
  // The parameter has the same name as the type and hides it, so the keyword struct is needed here
  // to name the type.
  const struct wheel& set = CarSWTuning->modelsWheel[static_cast<size_t>(wheel)];
  if (Buy(CarSWTuning->Kupleno.kuplenoWheel, wheel, set.XpWheel, set.priceWheel)) {
    if (static_cast<size_t>(wheel) < UI.MenuWheels.wheels.size())
      Show(UI.MenuWheels.wheels[static_cast<size_t>(wheel)].chekWheels, true);
    CarSWTuning->Kupleno.memIndexWheel = wheel;
    CarSWTuning->SavePurchases();
  }
  SellectWheel(wheel);
}

// Shows the wheels first and records them as the choice only if they are owned. The index must be
// stored before CheckWheel, which marks the slot that memIndexWheel names.
void Garage::SellectWheel(int wheel) {
  if (!tuningActive()) return;
  CarSWTuning->ChangeWheel(wheel);
  if (sw != select) Sell();
  if (!IsBought(CarSWTuning->Kupleno.kuplenoWheel, wheel)) return;  // a preview until the car is shown again
  CarSWTuning->Kupleno.memIndexWheel = wheel;
  CarSWTuning->SavePurchases();
  CheckWheel();
}

void Garage::BuyStage(int stage) {
  if (!tuningActive() || stage < 0 || static_cast<size_t>(stage) >= CarSWTuning->Stage.size()) return;
  const Stage1& row = CarSWTuning->Stage[static_cast<size_t>(stage)];
  if (Buy(CarSWTuning->Kupleno.kuplenoStage, stage, row.XpStage, row.priceStage)) {
    if (static_cast<size_t>(stage) < UI.MenuTuning.stages.size())
      Show(UI.MenuTuning.stages[static_cast<size_t>(stage)].chekStages, true);
    // Set before SellectStage runs, so that Tuning::stage finds the new stage already active and
    // copies its figures into the car's main row as well as the comparison row.
    CarSWTuning->Kupleno.MemIndexStage = stage;
    CarSWTuning->SavePurchases();
  }
  SellectStage(stage);
}

// Same steps as SellectWheel: show, then stop if the stage is not owned, otherwise store the
// index, save it and mark the slot.
void Garage::SellectStage(int stage) {
  if (!tuningActive()) return;
  // Shown before the active stage changes: a stage bought earlier is compared with the one it replaces.
  CarSWTuning->stage(stage);
  if (sw != select) Sell();
  if (!IsBought(CarSWTuning->Kupleno.kuplenoStage, stage)) return;
  CarSWTuning->Kupleno.MemIndexStage = stage;
  CarSWTuning->SavePurchases();
  CheckStage();
}

// Paints the live material without saving anything. BodyColor must not be null; ChangheColor
// checks that before calling.
void Garage::Preview() {
  const menuColor& menu = UI.MenuColor;
  CarSWTuning->BodyColor->SetColor(kColorProperty, menu.ColorValue);
  // The specular colour keeps the body's own offset from the base, within what a paint can hold.
  CarSWTuning->BodyColor->SetColor(kSpecColorProperty, Clamped(menu.ColorValue + CarSWTuning->raznica));
}

// Runs the colour menu by code: 0 puts back the last saved paint, 1 follows the pointer over the
// palette and previews the colour, 2 pays for the previewed colour or rejects it. Other codes do
// nothing.
void Garage::ChangheColor(int col) {
  if (!tuningActive() || !CarSWTuning->BodyColor) return;
  menuColor& menu = UI.MenuColor;
  Material& paint = *CarSWTuning->BodyColor;
  switch (col) {
    case 0:
      paint.SetColor(kColorProperty, CarSWTuning->DefaultBase);
      paint.SetColor(kSpecColorProperty, CarSWTuning->DefaultSpec);
      break;
    case 1: {
      Show(menu.ColorThumb, true);
      // Screen pixels run down; the marker's offset from the palette's middle runs up.
      const Vec2 p = menu.ColorPalette->rect().center();
      const Vec2 m = input().pointerPosition();
      const Vec2 s = menu.ColorPaletteCollider;
      // A pointer outside the pick area leaves offset as it was, so the marker keeps its last
      // place instead of jumping.
      if (std::fabs(m.x - p.x) < menuColor::kPickReach * s.x &&
          std::fabs(m.y - p.y) < menuColor::kPickReach * s.y)
        offset = Vec2(m.x - p.x, p.y - m.y);
      Vec2 target = offset;
      // The allowed distance is greatest on the diagonals and shrinks towards the axes. With s.x
      // at 100, an offset of (80, 80) has reach 100 and is pulled in to about (70.7, 70.7), while
      // (100, 0) has reach 55.6 and ends at (55.6, 0).
      const float reach = s.x - std::fabs(std::fabs(offset.y) - std::fabs(offset.x)) / kMarkerRounding;
      const float length = glm::length(target);
      if (length > reach && length > 0.0f) target *= reach / length;
      if (menu.ColorThumb->anchoredPosition != target) {
        // The marker moves before GetColor is called, because GetColor samples the palette at the
        // marker's position.
        menu.ColorThumb->anchoredPosition = target;
        menu.ColorValue = GetColor();
      }
      Preview();
      if (sw != select) Sell();
      break;
    }
    case 2:
      // Exactly 25 is enough. A colour equal to the saved base is refused, so the player does not
      // pay for the paint the car already has.
      if (money >= kPaintPrice && menu.ColorValue != CarSWTuning->DefaultBase) {
        // The paint must be on the material before SaveColor, which reads the colours back from it
        // rather than from the menu.
        Preview();
        money -= kPaintPrice;
        keys::Write(store(), keys::kMoney, money);
        CarSWTuning->SaveColor();
        timerChek = kFeedbackTime;
        Show(menu.ColorCheck, true);
      } else {
        // A refusal drops the picked colour and hides the marker; the call with code 0 then
        // repaints the car from the saved colours.
        menu.ColorValue = CarSWTuning->DefaultBase;
        Show(menu.ColorThumb, false);
        ChangheColor(0);
        timerChek = kFeedbackTime;
        Show(menu.ColorLock, true);
      }
      break;
    default:
      break;
  }
}

// Samples the palette picture under the marker. The marker's offset counts from the middle, so
// half the size is added before dividing: on a palette 200 wide, an offset of 50 gives (50 + 100)
// / 200 = 0.75.
Color Garage::GetColor() {
  const menuColor& menu = UI.MenuColor;
  const Vec2 d = menu.ColorThumb->anchoredPosition;
  const Vec2 size = menu.ColorPalette->rect().size();
  // Without a picture or a laid-out size the last colour stays, which also avoids a division by
  // zero.
  if (!menu.ColorPalette->picture || size.x <= 0.0f || size.y <= 0.0f) return menu.ColorValue;
  const Color c = menu.ColorPalette->picture->GetPixelBilinear((d.x + size.x * 0.5f) / size.x,
                                                               (d.y + size.y * 0.5f) / size.y);
  // Alpha is forced to 1, so a transparent texel cannot make the paint transparent.
  return Color(Vec3(c), 1.0f);
}

}  // namespace rv
