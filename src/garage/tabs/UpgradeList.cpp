#include "UpgradeList.h"

#include <utility>

#include "garage/Garage.h"
#include "garage/GarageLayout.h"
#include "garage/GarageLook.h"
#include "garage/GarageWidgets.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/Scrollbar.h"
#include "platform/gui/Text.h"
#include "platform/store/Store.h"
#include "ui/ScreenKit.h"
#include "ui/Sprites.h"
#include "vehicle/CarUpgrades.h"

namespace rv::garage {

namespace {
const Color kSelectedFrame{0.0f, 1.0f, 0.0f, 1.0f};
constexpr float kSlotHeight = 0.25f;  // screen heights: the slots hang from the top of the list
}  // namespace

bool IsBought(const std::vector<int>& owned, int i) {
  return i >= 0 && static_cast<size_t>(i) < owned.size() && owned[static_cast<size_t>(i)] == 1;
}

void UpgradeList::Build(Scene& s, GameObject* root) {
  root_ = root;
  auto* view = AddWidget<ScrollView>(s, root, "Viewport", Span(0.02f, 0.1f, 0.98f, 0.97f));
  view->horizontal = true;
  view->vertical = false;
  viewport_ = view;
  content_ = Group(s, &view->gameObject(), "Content", Place{Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f)});
  view->content = content_;
  scroll_ = AddWidget<Scrollbar>(s, root, "Scroll", Span(0.02f, 0.02f, 0.98f, 0.02f));
  scroll_->direction = SlideDirection::LeftToRight;
  scroll_->handleRect = Picture(s, &scroll_->gameObject(), "Thumb", Span(0.0f, 0.0f, 1.0f, 1.0f), kDimText);
  view->horizontalScrollbar = scroll_;
}

const SlotWidgets& UpgradeList::AddSlot(Scene& s, const std::string& buyName, std::function<void()> onBuy) {
  // Hangs from the content's top; the garage's layout gives its width, height and place.
  Widget* root = Group(s, &content_->gameObject(), "Slot",
                       Place{Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(0.0f), Vec2(0.5f, 1.0f)});
  GameObject* o = &root->gameObject();
  Image* frame = Picture(s, o, "ramka", Span(0.0f, 0.0f, 1.0f, 1.0f), kWhite, FrameSprite());
  frame->raycastTarget = false;
  Text* caption = nullptr;
  PushButton(s, o, buyName.c_str(), Span(0.04f, 0.03f, 0.96f, 0.22f), kButton, std::move(onBuy), &caption);
  Text* xp = Label(s, o, "xp", Span(0.0f, 0.24f, 1.0f, 0.38f), kGold);
  Widget* art = Group(s, o, "art", Span(0.08f, 0.42f, 0.92f, 0.9f));
  // The marks stay inside the frame's rounded corner.
  const Place mark = Span(0.6f, 0.7f, 0.9f, 0.92f);
  Image* lock = Picture(s, o, "lock", mark, kWhite, PadlockSprite());
  Image* boughtMark = Picture(s, o, "chek", mark, kBought, CheckSprite());
  lock->raycastTarget = boughtMark->raycastTarget = false;
  return slots_.emplace_back(SlotWidgets{root, frame, art, lock, boughtMark, xp, caption});
}

TuningListLayout UpgradeList::Refill(const CarUpgrades* car) {
  const std::vector<Offer> offers = car ? kind_.offers(*car) : std::vector<Offer>();
  const TuningListLayout l = TuningListFigures(garage_.ScreenHeight, static_cast<int>(offers.size()));
  Width(Root(root_), l.elements);
  Width(content_, l.content);
  if (viewport_) viewport_->sizeDelta = Vec2(0.0f, l.viewportShrink);
  if (scroll_) scroll_->sizeDelta = Vec2(0.0f, l.scrollGrow);
  Fill(offers, l);
  return l;
}

std::string UpgradeList::Requirement(const Offer& offer) const {
  const Garage& g = garage_;
  if (offer.bought || g.Test) return "";
  if (offer.xpNeed >= 1 && g.XP < static_cast<float>(offer.xpNeed))
    return "XP:" + std::to_string(offer.xpNeed);
  if (g.money < offer.price && offer.price >= 1) return "$:" + std::to_string(offer.price);
  return "";
}

void UpgradeList::Fill(const std::vector<Offer>& offers, const TuningListLayout& l) {
  const Garage& g = garage_;
  const float sh = static_cast<float>(g.ScreenHeight);
  for (size_t i = 0; i < slots_.size(); ++i) {
    const SlotWidgets& slot = slots_[i];
    const bool listed = i < offers.size();
    Show(slot.root, listed);
    if (!listed) continue;
    const Offer& offer = offers[i];
    slot.root->sizeDelta = Vec2(l.slotWidth, kSlotHeight * sh);
    slot.root->anchoredPosition = Vec2(l.slotX(static_cast<int>(i)), 0.0f);
    SetText(slot.xp, Requirement(offer));
    Font(slot.xp, l.xpFont);
    Font(slot.buy, l.buyFont);
    Show(slot.lock,
         !(offer.bought || (g.money >= offer.price && g.XP >= static_cast<float>(offer.xpNeed)) || g.Test));
    Show(slot.boughtMark, offer.bought);
  }
}

void UpgradeList::Check() {
  const Garage& g = garage_;
  if (!g.tuningActive()) return;
  const CarUpgrades& car = *g.shownUpgrades;
  const std::vector<Offer> offers = kind_.offers(car);
  const int chosen = car.Purchases.*kind_.chosen;
  for (size_t i = 0; i < slots_.size() && i < offers.size(); ++i) {
    const SlotWidgets& slot = slots_[i];
    if (static_cast<int>(i) == chosen) {
      Tint(slot.frame, kSelectedFrame);
      SetText(slot.buy, g.Selected);
    } else {
      Tint(slot.frame, kWhite);
      SetText(slot.buy,
              offers[i].bought || g.Test ? g.Select : g.Pay + " $" + std::to_string(offers[i].price));
    }
  }
}

void UpgradeList::Press(int i, const std::function<void(CarUpgrades&)>& preview) {
  Garage& g = garage_;
  if (!g.tuningActive()) return;
  CarUpgrades& car = *g.shownUpgrades;
  const std::vector<Offer> offers = kind_.offers(car);
  if (i < 0 || static_cast<size_t>(i) >= offers.size()) return;
  PurchaseRecord& record = car.Purchases;
  const Offer& offer = offers[static_cast<size_t>(i)];
  if (!IsBought(record.*kind_.bought, i)) g.ShowMissing(offer.price, offer.xpNeed);
  const bool boughtNow = Pay(car, i, offer);
  if (boughtNow && static_cast<size_t>(i) < slots_.size())
    Show(slots_[static_cast<size_t>(i)].boughtMark, true);
  preview(car);
  if (g.shownCar != g.select) g.Sell();
  if (!IsBought(record.*kind_.bought, i)) return;  // a preview until the car is shown again
  if (!boughtNow) {
    record.*kind_.chosen = i;
    car.SavePurchases();
  }
  Check();
}

bool UpgradeList::Pay(CarUpgrades& car, int i, const Offer& offer) {
  Garage& g = garage_;
  PurchaseRecord& record = car.Purchases;
  std::vector<int>& owned = record.*kind_.bought;
  if (!((g.money >= offer.price || g.Test) && !IsBought(owned, i) &&
        g.XP >= static_cast<float>(offer.xpNeed)))
    return false;
  const PurchaseRecord before = record;
  if (owned.size() <= static_cast<size_t>(i)) owned.resize(static_cast<size_t>(i) + 1, 0);
  owned[static_cast<size_t>(i)] = 1;
  // Fitted at once, before the preview: the sheet takes a stage bought just now as its base.
  record.*kind_.chosen = i;
  const int price = g.Test ? 0 : offer.price;
  const bool paid = g.store().Transaction([&] {
    if (!g.Test) keys::Write(g.store(), keys::kMoney, g.money - price);
    car.SavePurchases();
  });
  if (!paid) {
    record = before;
    return false;
  }
  g.money -= price;
  return true;
}

}  // namespace rv::garage
