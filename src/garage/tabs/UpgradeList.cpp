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
#include "ui/ScreenKit.h"
#include "ui/Sprites.h"

namespace rv::garage {

namespace {
const Color kSelectedFrame{0.0f, 1.0f, 0.0f, 1.0f};
constexpr float kSlotHeight = 0.25f;  // screen heights: the slots hang from the top of the list
}  // namespace

bool IsBought(const std::vector<int>& owned, int i) {
  return i >= 0 && static_cast<size_t>(i) < owned.size() && owned[static_cast<size_t>(i)] == 1;
}

void UpgradeList::Build(Scene& s, GameObject* root, Widget*& content, Widget*& viewport, Scrollbar*& scroll) {
  auto* view = AddWidget<ScrollView>(s, root, "Viewport", Span(0.02f, 0.1f, 0.98f, 0.97f));
  view->horizontal = true;
  view->vertical = false;
  viewport = view;
  content = Group(s, &view->gameObject(), "Content", Place{Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f)});
  view->content = content;
  scroll = AddWidget<Scrollbar>(s, root, "Scroll", Span(0.02f, 0.02f, 0.98f, 0.02f));
  scroll->direction = SlideDirection::LeftToRight;
  scroll->handleRect = Picture(s, &scroll->gameObject(), "Thumb", Span(0.0f, 0.0f, 1.0f, 1.0f), kDimText);
  view->horizontalScrollbar = scroll;
}

SlotWidgets UpgradeList::Slot(Scene& s, Widget* content, const std::string& buyName,
                              std::function<void()> onBuy) {
  // Hangs from the content's top; the garage's layout gives its width, height and place.
  Widget* root = Group(s, &content->gameObject(), "Slot",
                       Place{Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(0.0f), Vec2(0.5f, 1.0f)});
  GameObject* o = &root->gameObject();
  Image* frame = Picture(s, o, "ramka", Span(0.0f, 0.0f, 1.0f, 1.0f), kWhite, FrameSprite());
  frame->raycastTarget = false;
  Text* caption = nullptr;
  PushButton(s, o, buyName.c_str(), Span(0.06f, 0.03f, 0.94f, 0.22f), kButton, std::move(onBuy), &caption);
  Text* xp = Label(s, o, "xp", Span(0.0f, 0.24f, 1.0f, 0.38f), kGold);
  Image* lock = Picture(s, o, "lock", Span(0.62f, 0.74f, 0.96f, 0.97f), kWhite, PadlockSprite());
  Image* boughtMark = Picture(s, o, "chek", Span(0.62f, 0.74f, 0.96f, 0.97f), kBought, CheckSprite());
  lock->raycastTarget = boughtMark->raycastTarget = false;
  return {root, frame, lock, boughtMark, xp, caption};
}

void UpgradeList::Geometry(GameObject* root, Widget* content, Widget* viewport, Scrollbar* scroll,
                           const TuningListLayout& l) {
  Width(Root(root), l.elements);
  Width(content, l.content);
  if (viewport) viewport->sizeDelta = Vec2(0.0f, l.viewportShrink);
  if (scroll) scroll->sizeDelta = Vec2(0.0f, l.scrollGrow);
}

std::string UpgradeList::Requirement(const Offer& offer) const {
  const Garage& g = garage_;
  if (offer.bought || g.Test) return "";
  if (offer.xpNeed >= 1 && g.XP < static_cast<float>(offer.xpNeed))
    return "XP:" + std::to_string(offer.xpNeed);
  if (g.money < offer.price && offer.price >= 1) return "$:" + std::to_string(offer.price);
  return "";
}

void UpgradeList::Fill(const std::vector<SlotWidgets>& slots, const std::vector<Offer>& offers,
                       const TuningListLayout& l) {
  const Garage& g = garage_;
  const float sh = static_cast<float>(g.ScreenHeight);
  for (size_t i = 0; i < slots.size(); ++i) {
    const SlotWidgets& slot = slots[i];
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

void UpgradeList::Check(const std::vector<SlotWidgets>& slots, const std::vector<Offer>& offers, int chosen) {
  const Garage& g = garage_;
  for (size_t i = 0; i < slots.size() && i < offers.size(); ++i) {
    const SlotWidgets& slot = slots[i];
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

bool UpgradeList::Buy(std::vector<int>& owned, int i, int xpNeed, int price) {
  Garage& g = garage_;
  if (!((g.money >= price || g.Test) && !IsBought(owned, i) && g.XP >= static_cast<float>(xpNeed)))
    return false;
  if (!g.Test) {
    g.money -= price;
    keys::Write(g.store(), keys::kMoney, g.money);
  }
  if (owned.size() <= static_cast<size_t>(i)) owned.resize(static_cast<size_t>(i) + 1, 0);
  owned[static_cast<size_t>(i)] = 1;
  return true;
}

}  // namespace rv::garage
