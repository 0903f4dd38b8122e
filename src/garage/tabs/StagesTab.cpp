#include "StagesTab.h"

#include <string>

#include "garage/Garage.h"
#include "garage/GarageLayout.h"
#include "garage/GarageLook.h"
#include "garage/GarageWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "ui/ScreenKit.h"
#include "vehicle/CarUpgrades.h"

namespace rv::garage {

StagesTab::StagesTab(Garage& garage)
    : GarageTab(garage),
      list_(garage, {&Offers, &PurchaseRecord::boughtStages, &PurchaseRecord::chosenStage}) {}

void StagesTab::Build(Scene& s, GameObject* canvas) {
  MakePanel(s, canvas, "ElementsTuning", kListBottom);
  list_.Build(s, root_);
  for (int i = 0; i < UpgradeList::kSlots; ++i) {
    const SlotWidgets& slot = list_.AddSlot(s, "BuyStage" + std::to_string(i), [this, i] { Buy(i); });
    Image* backing = Picture(s, &slot.art->gameObject(), "image", Span(0.0f, 0.0f, 1.0f, 1.0f), kButton);
    backing->raycastTarget = false;
    Text* caption = Label(s, &backing->gameObject(), "st", Span(0.0f, 0.0f, 1.0f, 1.0f), kAccent);
    caption->text = "STAGE " + std::to_string(i);
    captions_.push_back(caption);
  }
}

std::vector<Offer> StagesTab::Offers(const CarUpgrades& car) {
  std::vector<Offer> offers;
  for (size_t i = 0; i < car.Stage.size(); ++i) {
    const EngineStage& row = car.Stage[i];
    offers.push_back(
        {IsBought(car.Purchases.boughtStages, static_cast<int>(i)), row.XpStage, row.priceStage});
  }
  return offers;
}

void StagesTab::Refill(const CarUpgrades* car) {
  const TuningListLayout l = list_.Refill(car);
  if (!car) return;
  for (size_t i = 0; i < captions_.size() && i < car->Stage.size(); ++i) Font(captions_[i], l.stageFont);
}

void StagesTab::Buy(int stage) {
  // Shown before the active stage changes: a stage bought earlier is compared with the one it replaces.
  list_.Press(stage, [this, stage](CarUpgrades&) { garage_.ShowStage(stage); });
}

}  // namespace rv::garage
