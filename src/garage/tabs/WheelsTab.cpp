#include "WheelsTab.h"

#include <string>

#include "garage/Garage.h"
#include "garage/GarageLayout.h"
#include "garage/GarageWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Image.h"
#include "ui/ScreenKit.h"
#include "vehicle/CarUpgrades.h"

namespace rv::garage {

void WheelsTab::Build(Scene& s, GameObject* canvas) {
  MakePanel(s, canvas, "ElementsWheels", kListBottom);
  menuWheels& m = ui;
  list_.Build(s, root_, m.listContent, m.Viewport, m.Scroll);
  m.wheels.resize(UpgradeList::kSlots);
  for (int i = 0; i < UpgradeList::kSlots; ++i) {
    Wheels& w = m.wheels[static_cast<size_t>(i)];
    const SlotWidgets parts =
        list_.Slot(s, m.listContent, "BuyWheel" + std::to_string(i), [this, i] { Buy(i); });
    w.Wheel = parts.root;
    // Square in a slot 0.133 by 0.25 screen heights.
    w.imageWheels = Picture(s, &parts.root->gameObject(), "image", Span(0.08f, 0.44f, 0.92f, 0.89f), kWhite);
    w.imageWheels->raycastTarget = false;
    w.frameWheels = parts.frame;
    w.lockWheels = parts.lock;
    w.boughtMarkWheels = parts.boughtMark;
    w.xp = parts.xp;
    w.buyWheelsText = parts.buy;
  }
}

std::vector<SlotWidgets> WheelsTab::Slots() const {
  std::vector<SlotWidgets> slots;
  for (const Wheels& w : ui.wheels)
    slots.push_back({w.Wheel, w.frameWheels, w.lockWheels, w.boughtMarkWheels, w.xp, w.buyWheelsText});
  return slots;
}

std::vector<Offer> WheelsTab::Offers(const CarUpgrades& car) {
  std::vector<Offer> offers;
  for (size_t i = 0; i < car.modelsWheel.size(); ++i) {
    const wheel& set = car.modelsWheel[i];
    offers.push_back(
        {IsBought(car.Purchases.boughtWheels, static_cast<int>(i)), set.XpWheel, set.priceWheel});
  }
  return offers;
}

void WheelsTab::Refill(const CarUpgrades* car) {
  const TuningListLayout l =
      TuningListFigures(garage_.ScreenHeight, car ? static_cast<int>(car->modelsWheel.size()) : 0);
  UpgradeList::Geometry(root_, ui.listContent, ui.Viewport, ui.Scroll, l);
  list_.Fill(Slots(), car ? Offers(*car) : std::vector<Offer>(), l);
  if (!car) return;
  for (size_t i = 0; i < ui.wheels.size() && i < car->modelsWheel.size(); ++i) {
    Image* thumbnail = ui.wheels[i].imageWheels;
    if (!thumbnail) continue;
    thumbnail->picture = car->modelsWheel[i].image;
    garage::Show(thumbnail, thumbnail->picture != nullptr);
  }
}

void WheelsTab::Check() {
  if (garage_.tuningActive())
    list_.Check(Slots(), Offers(*garage_.shownUpgrades), garage_.shownUpgrades->Purchases.chosenWheel);
}

void WheelsTab::Buy(int wheel) {
  CarUpgrades* car = garage_.shownUpgrades;
  if (!garage_.tuningActive() || wheel < 0 || static_cast<size_t>(wheel) >= car->modelsWheel.size()) return;
  const struct wheel& set = car->modelsWheel[static_cast<size_t>(wheel)];
  if (list_.Buy(car->Purchases.boughtWheels, wheel, set.XpWheel, set.priceWheel)) {
    if (static_cast<size_t>(wheel) < ui.wheels.size())
      garage::Show(ui.wheels[static_cast<size_t>(wheel)].boughtMarkWheels, true);
    car->Purchases.chosenWheel = wheel;
    car->SavePurchases();
  }
  Select(wheel);
}

void WheelsTab::Select(int wheel) {
  Garage& g = garage_;
  if (!g.tuningActive()) return;
  CarUpgrades* car = g.shownUpgrades;
  car->ChangeWheel(wheel);
  if (g.shownCar != g.select) g.Sell();
  if (!IsBought(car->Purchases.boughtWheels, wheel)) return;  // a preview until the car is shown again
  car->Purchases.chosenWheel = wheel;
  car->SavePurchases();
  Check();
}

}  // namespace rv::garage
