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

WheelsTab::WheelsTab(Garage& garage)
    : GarageTab(garage),
      list_(garage, {&Offers, &PurchaseRecord::boughtWheels, &PurchaseRecord::chosenWheel}) {}

void WheelsTab::Build(Scene& s, GameObject* canvas) {
  MakePanel(s, canvas, "ElementsWheels", kListBottom);
  list_.Build(s, root_);
  for (int i = 0; i < UpgradeList::kSlots; ++i) {
    const SlotWidgets& slot = list_.AddSlot(s, "BuyWheel" + std::to_string(i), [this, i] { Buy(i); });
    // Square in a slot 0.17 by 0.25 screen heights.
    Image* thumbnail =
        Picture(s, &slot.art->gameObject(), "image", Span(0.107f, 0.04f, 0.893f, 0.98f), kWhite);
    thumbnail->raycastTarget = false;
    thumbnails_.push_back(thumbnail);
  }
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
  list_.Refill(car);
  if (!car) return;
  for (size_t i = 0; i < thumbnails_.size() && i < car->modelsWheel.size(); ++i) {
    Image* thumbnail = thumbnails_[i];
    thumbnail->picture = car->modelsWheel[i].image;
    garage::Show(thumbnail, thumbnail->picture != nullptr);
  }
}

void WheelsTab::Buy(int wheel) {
  list_.Press(wheel, [wheel](CarUpgrades& car) { car.ChangeWheel(wheel); });
}

}  // namespace rv::garage
