#include "drivers/PointerTap.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/gui/Widget.h"

namespace rv::drivers {

bool PointerTap::Step(Input& input, const Vec2& at) {
  switch (phase_) {
    case 0:
      at_ = at;
      input.SetPointer(at_, true);
      ++phase_;
      return false;
    case 1:
      input.SetPointer(at_, false);
      ++phase_;
      return false;
    default:
      phase_ = 0;
      return true;
  }
}

const Widget* ShownWidget(Engine& engine, const std::string& name) {
  GameObject* o = engine.scene() ? engine.scene()->Find(name) : nullptr;
  const Widget* w = o ? o->GetComponent<Widget>() : nullptr;
  return w && w->shown() ? w : nullptr;
}

Vec2 TapPoint(const Widget& widget, const Vec2& offset) {
  return widget.rect().center() + offset * widget.rect().size();
}

}  // namespace rv::drivers
