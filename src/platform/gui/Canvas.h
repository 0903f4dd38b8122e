#pragma once
// The root of a widget tree: it covers the screen, lays its widgets out every frame, hands each
// finger (and the mouse, as a finger of its own while no finger is down) to the widget it landed
// on, and draws the tree above the 3D view. A finger belongs to the widget it landed on until it
// lifts; one that landed on no widget does nothing, wherever it slides.
#include <map>
#include <memory>

#include "platform/gui/Widget.h"

namespace rv {

class Canvas : public Widget {
 public:
  Canvas() { raycastTarget = false; }

  void Update() override;
  void LateUpdate() override;
  void OnGUI(GuiPass pass) override;
  void OnDisable() override;

  // Lays the tree out on the current screen.
  void LayoutToScreen();
  // The topmost shown widget under `position` that stops pointers, or null.
  Widget* HitTest(const Vec2& position);

 private:
  struct Held {
    std::weak_ptr<Component> handler;  // empty: the finger landed on nothing
    Vec2 position{0.0f};
  };
  void DispatchPointers();
  void Down(int id, const Vec2& position);
  void Move(int id, const Vec2& position);
  void Up(int id, const Vec2& position);
  void PaintTree(Painter& painter, const Widget& w) const;

  std::map<int, Held> pointers_;  // by pointer id
};

}  // namespace rv
