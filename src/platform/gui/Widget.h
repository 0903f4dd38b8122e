#pragma once
// A retained widget: a rectangle placed inside its parent widget's rectangle (or the canvas) by
// anchors, a pivot, an anchored position and a size difference. Widgets are components on scene
// objects, so showing and hiding is the object's active flag and the drawing order is the order of
// the object's children: a parent first, then its children in index order, the last on top.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/gui/Rect.h"

namespace rv {

class Painter;

// One finger, or the mouse, as the widgets see it.
struct Pointer {
  static constexpr int kMouseId = Input::kMouseId;
  int id = kMouseId;
  Vec2 position{0.0f};  // px, screen
};

class Widget : public Component {
 public:
  // Placement, in the y-up frame of layouts: (0, 0) is the parent's bottom left, (1, 1) its top
  // right. Width and height are the anchors' span of the parent plus sizeDelta.
  Vec2 anchorMin{0.5f};         // 0..1 of the parent
  Vec2 anchorMax{0.5f};         // 0..1 of the parent
  Vec2 pivot{0.5f};             // 0..1 of this widget; the point anchoredPosition places
  Vec2 anchoredPosition{0.0f};  // px, pivot from the anchors' reference point
  Vec2 sizeDelta{100.0f};       // px, size beyond the anchors' span
  float aspectRatio =
      0.0f;  // above 0: the width is the height times this (shapes that scale with the screen)
  bool raycastTarget = true;  // pointers stop at this widget (else they fall through to what is below)

  // Every widget fills its parent.
  void Stretch();
  // The widget's rectangle on screen, from the last layout.
  const Rect& rect() const { return rect_; }
  // The widget is shown: its object and all parents are active.
  bool shown() const;
  void SetShown(bool shown);

  // The canvas calls these.
  void Layout(const Rect& parent);
  virtual void Paint(Painter& painter) const { (void)painter; }
  // The widget that takes a pointer landing on this one: itself when it answers pointers, else the
  // nearest parent that does, else null.
  Widget* PointerHandler();
  virtual bool answersPointers() const { return false; }
  virtual void PointerDown(const Pointer&) {}
  virtual void PointerMove(const Pointer&) {}
  virtual void PointerUp(const Pointer&) {}
  // The child widgets, in drawing order.
  std::vector<Widget*> children() const;
  // A widget that clips what its children draw to its own rectangle (scroll views).
  virtual bool clipsChildren() const { return false; }

 protected:
  // Hook for widgets that place their children themselves (a slider's thumb), before they lay out.
  virtual void ArrangeChildren() {}

 private:
  Rect rect_;
};

// A widget that one finger at a time drags: sliders, scrollbars and scroll views.
class Draggable : public Widget {
 public:
  bool answersPointers() const override { return true; }
  void PointerDown(const Pointer& p) override;
  void PointerMove(const Pointer& p) override;
  void PointerUp(const Pointer& p) override;

 protected:
  // False: the drag does not begin.
  virtual bool DragBegan(const Pointer& p) = 0;
  virtual void Dragged(const Pointer& p) = 0;

 private:
  std::optional<int> dragging_;  // pointer id
};

}  // namespace rv
