#include "platform/gui/Scrollbar.h"

namespace rv {

void Scrollbar::SetValue(float v) {
  const float clamped = clamp01(v);
  if (clamped == value_) return;
  value_ = clamped;
  if (onValueChanged) onValueChanged(value_);
}

bool Scrollbar::DragBegan(const Pointer& p) {
  grab_ = FractionAlong(rect(), direction, p.position);
  grabValue_ = value_;
  return true;
}

void Scrollbar::Dragged(const Pointer& p) {
  // The thumb follows the finger: the bar's free travel is what the thumb does not cover.
  const float travel = 1.0f - clamp01(size);
  if (travel <= 0.0f) return;
  SetValue(grabValue_ + (FractionAlong(rect(), direction, p.position) - grab_) / travel);
}

void Scrollbar::ArrangeChildren() {
  if (!handleRect) return;
  const float s = clamp01(size);
  const float lo = value_ * (1.0f - s);
  PlaceAlong(*handleRect, direction, lo, lo + s);
}

}  // namespace rv
