#include "drivers/PointerTap.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/Widget.h"

namespace rv::drivers {

namespace {
constexpr int kQuickLifted = 3;  // past any lift: the next frame says it is done
}  // namespace

bool PointerTap::Play(const Finger& finger, const Vec2& from, const Vec2& to, bool drag) {
  if (started()) return Continue(finger);
  drag_ = drag;
  to_ = to;
  finger(from, true);
  frame_ = 1;
  if (pace_ == Pace::FrameApart) return false;
  if (drag) finger(to, true);
  finger(to, false);
  if (done_ == Done::WithTheLift) {
    frame_ = 0;
    return true;
  }
  frame_ = kQuickLifted;
  return false;
}

bool PointerTap::Continue(const Finger& finger) {
  if (!started()) return false;
  const int lift = drag_ ? 2 : 1;  // the frame the finger lifts in
  if (frame_ > lift) {
    frame_ = 0;
    return true;
  }
  finger(to_, frame_ < lift);
  if (frame_ == lift && done_ == Done::WithTheLift) {
    frame_ = 0;
    return true;
  }
  ++frame_;
  return false;
}

PointerTap::Finger Pointer(Input& input) {
  return [&input](const Vec2& at, bool down) { input.SetPointer(at, down); };
}

const Widget* ShownWidget(Engine& engine, const std::string& name) {
  GameObject* o = engine.scene() ? engine.scene()->Find(name) : nullptr;
  const Widget* w = o ? o->GetComponent<Widget>() : nullptr;
  return w && w->shown() ? w : nullptr;
}

bool InScene(Engine& engine, const std::string& name) {
  return engine.scene() && engine.scene()->name() == name && !engine.scenes().loadPending();
}

Vec2 TapPoint(const Widget& widget, const Vec2& offset) {
  return widget.rect().center() + offset * widget.rect().size();
}

const PlacedControl* PlacedControlOf(Engine& engine, GuiControl kind, const std::string& text) {
  for (const PlacedControl& c : engine.gui().placed())
    if (c.kind == kind && (kind == GuiControl::Slider || c.text == text)) return &c;
  return nullptr;
}

}  // namespace rv::drivers
