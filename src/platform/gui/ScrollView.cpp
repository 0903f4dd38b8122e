/*
 * Keeps a scroll offset in px and derives from it the content's position and the scrollbars' size
 * and value. Finger drags change the offset at once; moves of a scrollbar are picked up in
 * ArrangeChildren, which reads the bars, clamps the offset, writes the bars back and then places
 * the content. Reading has to come before writing, or a drag on a bar would be overwritten.
 */
#include "platform/gui/ScrollView.h"

#include <algorithm>

namespace rv {

Vec2 ScrollView::Overhang() const {
  if (!content) return Vec2(0.0f);
  return glm::max(content->sizeDelta - rect().size(), Vec2(0.0f));
}

void ScrollView::SetScroll(const Vec2& scroll) {
  const Vec2 overhang = Overhang();
  scroll_ = Vec2(horizontal ? Clamp(scroll.x, 0.0f, overhang.x) : 0.0f,
                 vertical ? Clamp(scroll.y, 0.0f, overhang.y) : 0.0f);
}

Vec2 ScrollView::normalizedPosition() const {
  const Vec2 overhang = Overhang();
  // Scrolling 150 of 600 px down gives 1 - 0.25 = 0.75; an axis without overhang rests at its
  // start, left or top.
  return Vec2(overhang.x > 0.0f ? scroll_.x / overhang.x : 0.0f,
              overhang.y > 0.0f ? 1.0f - scroll_.y / overhang.y : 1.0f);
}

bool ScrollView::DragBegan(const Pointer& p) {
  last_ = p.position;
  return true;
}

void ScrollView::Dragged(const Pointer& p) {
  // The content moves with the finger: a finger moving up shows what is further down.
  SetScroll(scroll_ - (p.position - last_));
  last_ = p.position;
}

void ScrollView::FollowScrollbars(const Vec2& overhang) {
  // Before the first layout there is nothing to compare with, and the bars take their values from
  // the offset.
  if (!shown_) return;
  if (horizontalScrollbar && horizontalScrollbar->value() != shown_->x)
    scroll_.x = horizontalScrollbar->value() * overhang.x;
  if (verticalScrollbar && verticalScrollbar->value() != shown_->y)
    scroll_.y = (1.0f - verticalScrollbar->value()) * overhang.y;
}

void ScrollView::ArrangeChildren() {
  if (!content) return;
  const Vec2 overhang = Overhang();
  FollowScrollbars(overhang);
  // Clamps again, as the content or the view may have changed size since the offset was set.
  SetScroll(scroll_);
  const Vec2 at = normalizedPosition();
  const Vec2 view = rect().size();
  if (horizontalScrollbar) {
    horizontalScrollbar->size =
        content->sizeDelta.x > 0.0f ? std::min(1.0f, view.x / content->sizeDelta.x) : 1.0f;
    horizontalScrollbar->SetValue(at.x);
  }
  if (verticalScrollbar) {
    verticalScrollbar->size =
        content->sizeDelta.y > 0.0f ? std::min(1.0f, view.y / content->sizeDelta.y) : 1.0f;
    verticalScrollbar->SetValue(at.y);
  }
  shown_ = at;
  content->anchorMin = content->anchorMax = Vec2(0.0f, 1.0f);
  content->pivot = Vec2(0.0f, 1.0f);
  content->anchoredPosition = Vec2(-scroll_.x, scroll_.y);
}

}  // namespace rv
