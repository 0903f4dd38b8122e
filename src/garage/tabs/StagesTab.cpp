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

void StagesTab::Build(Scene& s, GameObject* canvas) {
  MakePanel(s, canvas, "ElementsTuning", kListBottom);
  menuTuning& m = ui;
  list_.Build(s, root_, m.listContent, m.Viewport, m.Scroll);
  m.stages.resize(UpgradeList::kSlots);
  for (int i = 0; i < UpgradeList::kSlots; ++i) {
    Stages& slot = m.stages[static_cast<size_t>(i)];
    const SlotWidgets parts =
        list_.Slot(s, m.listContent, "BuyStage" + std::to_string(i), [this, i] { Buy(i); });
    slot.Stage = parts.root;
    slot.imageStages =
        Picture(s, &parts.root->gameObject(), "image", Span(0.08f, 0.42f, 0.92f, 0.9f), kButton);
    slot.imageStages->raycastTarget = false;
    slot.caption = Label(s, &slot.imageStages->gameObject(), "st", Span(0.0f, 0.0f, 1.0f, 1.0f), kAccent);
    slot.caption->text = "STAGE " + std::to_string(i);
    slot.frameStages = parts.frame;
    slot.lockStages = parts.lock;
    slot.boughtMarkStages = parts.boughtMark;
    slot.xp = parts.xp;
    slot.buyStagesText = parts.buy;
  }
}

std::vector<SlotWidgets> StagesTab::Slots() const {
  std::vector<SlotWidgets> slots;
  for (const Stages& s : ui.stages)
    slots.push_back({s.Stage, s.frameStages, s.lockStages, s.boughtMarkStages, s.xp, s.buyStagesText});
  return slots;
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
  const TuningListLayout l =
      TuningListFigures(garage_.ScreenHeight, car ? static_cast<int>(car->Stage.size()) : 0);
  UpgradeList::Geometry(root_, ui.listContent, ui.Viewport, ui.Scroll, l);
  list_.Fill(Slots(), car ? Offers(*car) : std::vector<Offer>(), l);
  if (!car) return;
  for (size_t i = 0; i < ui.stages.size() && i < car->Stage.size(); ++i)
    Font(ui.stages[i].caption, l.stageFont);
}

void StagesTab::Check() {
  if (garage_.tuningActive())
    list_.Check(Slots(), Offers(*garage_.shownUpgrades), garage_.shownUpgrades->Purchases.chosenStage);
}

void StagesTab::Buy(int stage) {
  CarUpgrades* car = garage_.shownUpgrades;
  if (!garage_.tuningActive() || stage < 0 || static_cast<size_t>(stage) >= car->Stage.size()) return;
  const EngineStage& row = car->Stage[static_cast<size_t>(stage)];
  if (list_.Buy(car->Purchases.boughtStages, stage, row.XpStage, row.priceStage)) {
    if (static_cast<size_t>(stage) < ui.stages.size())
      garage::Show(ui.stages[static_cast<size_t>(stage)].boughtMarkStages, true);
    car->Purchases.chosenStage = stage;
    car->SavePurchases();
  }
  Select(stage);
}

void StagesTab::Select(int stage) {
  Garage& g = garage_;
  if (!g.tuningActive()) return;
  CarUpgrades* car = g.shownUpgrades;
  // Shown before the active stage changes: a stage bought earlier is compared with the one it replaces.
  g.ShowStage(stage);
  if (g.shownCar != g.select) g.Sell();
  if (!IsBought(car->Purchases.boughtStages, stage)) return;
  car->Purchases.chosenStage = stage;
  car->SavePurchases();
  Check();
}

}  // namespace rv::garage
