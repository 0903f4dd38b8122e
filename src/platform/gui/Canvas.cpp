#include "platform/gui/Canvas.h"

#include <set>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/Painter.h"

namespace rv {

namespace {
Widget* Handler(const std::weak_ptr<Component>& handler) {
  return static_cast<Widget*>(handler.lock().get());
}

Widget* HitIn(Widget& w, const Vec2& position) {
  const bool inside = w.rect().Contains(position);
  if (!w.clipsChildren() || inside) {
    const auto children = w.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (Widget* hit = HitIn(**it, position)) return hit;
  }
  return inside && w.raycastTarget ? &w : nullptr;
}
}  // namespace

void Canvas::LayoutToScreen() {
  const Device& device = engine().device();
  Stretch();
  Layout(Rect{Vec2(0.0f), Vec2(float(device.screenWidth()), float(device.screenHeight()))});
}

Widget* Canvas::HitTest(const Vec2& position) { return HitIn(*this, position); }

void Canvas::Update() {
  LayoutToScreen();
  DispatchPointers();
}

// What the frame's components changed shows in the rectangles, for whoever reads them next.
void Canvas::LateUpdate() { LayoutToScreen(); }

void Canvas::DispatchPointers() {
  const Input& in = input();
  // The frame's presses and lifts first, in their order: a tap that came and went within the frame
  // is a press and a release, and a click where it lifted over what it pressed.
  for (const PointerEvent& e : in.pointerEvents()) {
    if (e.id == Pointer::kMouseId && !in.touches().empty()) continue;  // the mouse made of a finger
    const bool held = pointers_.count(e.id) != 0;
    if (e.down && !held) Down(e.id, e.position);
    if (!e.down && held) {
      Move(e.id, e.position);
      Up(e.id, e.position);
    }
  }
  std::set<int> down;
  for (const Touch& t : in.touches()) {
    if (t.phase == Touch::Phase::Ended) continue;
    down.insert(t.id);
    if (pointers_.count(t.id))
      Move(t.id, t.position);
    else
      Down(t.id, t.position);
  }
  // The system makes a mouse of the first finger too (the immediate-mode pages answer to it); while
  // fingers are down the mouse is one of them, not one more.
  if (in.pointerHeld() && in.touches().empty()) {
    down.insert(Pointer::kMouseId);
    if (pointers_.count(Pointer::kMouseId))
      Move(Pointer::kMouseId, in.pointerPosition());
    else
      Down(Pointer::kMouseId, in.pointerPosition());
  }
  // A finger that is gone, whether it said so or not, lifts where it was last seen or ended.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    const int id = it->first;
    ++it;
    if (down.count(id)) continue;
    Vec2 last = pointers_[id].position;
    for (const Touch& t : in.touches())
      if (t.id == id) last = t.position;
    if (id == Pointer::kMouseId) last = in.pointerPosition();
    Up(id, last);
  }
}

void Canvas::Down(int id, const Vec2& position) {
  Widget* hit = HitTest(position);
  Widget* handler = hit ? hit->PointerHandler() : nullptr;
  Held& held = pointers_[id];
  held.position = position;
  if (!handler) return;
  held.handler = handler->shared_from_this();
  handler->PointerDown(Pointer{id, position});
}

void Canvas::Move(int id, const Vec2& position) {
  Held& held = pointers_[id];
  if (held.position == position) return;
  held.position = position;
  if (Widget* handler = Handler(held.handler)) handler->PointerMove(Pointer{id, position});
}

void Canvas::Up(int id, const Vec2& position) {
  const Held held = pointers_[id];
  pointers_.erase(id);
  if (Widget* handler = Handler(held.handler)) handler->PointerUp(Pointer{id, position});
}

void Canvas::OnDisable() {
  // Fingers on a canvas that is switched off lift from it. A scene going away tells no one.
  if (scene().unloading()) return;
  while (!pointers_.empty()) Up(pointers_.begin()->first, pointers_.begin()->second.position);
}

void Canvas::OnGUI(GuiPass pass) {
  GuiContext& gui = engine().gui();
  if (pass != GuiPass::Repaint || !gui.inFrame()) return;
  LayoutToScreen();
  Painter painter(gui);
  PaintTree(painter, *this);
}

void Canvas::PaintTree(Painter& painter, const Widget& w) const {
  w.Paint(painter);
  if (w.clipsChildren()) painter.PushClip(w.rect());
  for (const Widget* child : w.children()) PaintTree(painter, *child);
  if (w.clipsChildren()) painter.PopClip();
}

}  // namespace rv
