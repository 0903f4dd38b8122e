#include "platform/gui/Button.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace rv {

void Button::Paint(Painter& painter) const {
  Color tint = pressed() ? pressedColor : color;
  if (!interactable) tint.a *= kDisabledAlpha;
  PaintTinted(painter, tint);
}

bool Button::Holds(int pointerId) const {
  return std::find(holders_.begin(), holders_.end(), pointerId) != holders_.end();
}

void Button::PointerDown(const Pointer& p) {
  if (!interactable || Holds(p.id)) return;
  holders_.push_back(p.id);
  if (holders_.size() == 1 && onPress) onPress();
}

void Button::PointerMove(const Pointer& p) {
  if (Holds(p.id) && !rect().Contains(p.position)) LetGo(p.id, false);
}

void Button::PointerUp(const Pointer& p) {
  if (Holds(p.id)) LetGo(p.id, rect().Contains(p.position));
}

void Button::OnDisable() {
  // A hidden button can no longer be lifted from; it lets go now. A scene going away tells no one.
  if (holders_.empty() || scene().unloading()) return;
  // Emptied before the callback, so pressed() is already false inside onRelease.
  holders_.clear();
  if (onRelease) onRelease();
}

void Button::LetGo(int pointerId, bool over) {
  holders_.erase(std::find(holders_.begin(), holders_.end(), pointerId));
  if (!holders_.empty()) return;
  if (onRelease) onRelease();
  if (!over || !interactable) return;
  ++clicks_;
  if (onClick) onClick();
}

}  // namespace rv
