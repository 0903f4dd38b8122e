/*
 * Lays out nested rectangles from the top down: Layout turns anchors, pivot and offsets into a
 * screen rectangle, then hands it to the children as their parent. Pointer input climbs the other
 * way, from the widget hit to the nearest ancestor that answers. A drag belongs to the pointer id
 * that began it until that id is released; other ids are ignored meanwhile.
 */
#include "platform/gui/Widget.h"

#include "platform/core/GameObject.h"

namespace rv {

void Widget::Stretch() {
  anchorMin = Vec2(0.0f);
  anchorMax = Vec2(1.0f);
  sizeDelta = Vec2(0.0f);
  anchoredPosition = Vec2(0.0f);
}

bool Widget::shown() const { return gameObject().activeInHierarchy(); }

void Widget::SetShown(bool shown) {
  if (gameObject().activeSelf() != shown) gameObject().SetActive(shown);
}

void Widget::Layout(const Rect& parent) {
  // Worked in the y-up frame of the layouts, with y measured from the parent's bottom edge.
  const Vec2 parentSize = parent.size();
  const Vec2 anchorLo = anchorMin * parentSize;
  const Vec2 anchorHi = anchorMax * parentSize;
  Vec2 size = anchorHi - anchorLo + sizeDelta;
  if (aspectRatio > 0.0f) size.x = size.y * aspectRatio;
  // With a parent 200 px wide, both anchors and the pivot at 0.5 and a size of 100, the pivot
  // lands at 100 and the widget spans 50 to 150.
  const Vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * pivot + anchoredPosition;
  const Vec2 lo = pivotAt - size * pivot;
  const Vec2 hi = lo + size;
  // Screen y grows downwards, so the upper edge hi.y gives the smaller y.
  rect_.min = Vec2(parent.min.x + lo.x, parent.max.y - hi.y);
  rect_.max = Vec2(parent.min.x + hi.x, parent.max.y - lo.y);
  ArrangeChildren();
  for (Widget* child : children()) child->Layout(rect_);
}

Widget* Widget::PointerHandler() {
  for (Transform* t = &transform(); t; t = t->parent()) {
    auto* w = t->gameObject().GetComponent<Widget>();
    if (w && w->answersPointers()) return w;
  }
  return nullptr;
}

std::vector<Widget*> Widget::children() const {
  std::vector<Widget*> out;
  const Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    if (!child.activeSelf() || child.destroyPending()) continue;
    if (auto* w = child.GetComponent<Widget>()) out.push_back(w);
  }
  return out;
}

void Draggable::PointerDown(const Pointer& p) {
  if (!dragging_ && DragBegan(p)) dragging_ = p.id;
}

void Draggable::PointerMove(const Pointer& p) {
  if (dragging_ == p.id) Dragged(p);
}

void Draggable::PointerUp(const Pointer& p) {
  if (dragging_ == p.id) dragging_.reset();
}

}  // namespace rv
