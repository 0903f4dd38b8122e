#pragma once
// A scroll view: a window onto a larger content widget, dragged with a finger, with optional
// scrollbars that follow it and move it. The content hangs from the view's top left by its own
// size (sizeDelta); the view sets its position and clips it to the view's rectangle.
#include <optional>

#include "platform/gui/Scrollbar.h"

namespace rv {

class ScrollView : public Draggable {
 public:
  Widget* content = nullptr;
  bool horizontal = false;
  bool vertical = true;
  Scrollbar* horizontalScrollbar = nullptr;  // optional
  Scrollbar* verticalScrollbar = nullptr;    // optional

  // px the content is moved left and up, 0..what it overhangs the view.
  const Vec2& scroll() const { return scroll_; }
  void SetScroll(const Vec2& scroll);
  // 0..1 per axis: x 0 at the left edge, y 1 at the top edge (as scrollbars count).
  Vec2 normalizedPosition() const;

  bool clipsChildren() const override { return true; }

 protected:
  void ArrangeChildren() override;
  bool DragBegan(const Pointer& p) override;
  void Dragged(const Pointer& p) override;

 private:
  Vec2 Overhang() const;
  void FollowScrollbars(const Vec2& overhang);

  Vec2 scroll_{0.0f};
  std::optional<Vec2> shown_;  // the scrollbar values last written, to tell a drag on them from our own
  Vec2 last_{0.0f};            // px, the dragging finger at the last event
};

}  // namespace rv
