/*
 * Turns a pointer position into a value, and the value into the place of the fill and the thumb. A
 * drag takes the fraction along the rectangle, scales it to the range and passes it through
 * SetValue; ArrangeChildren turns the stored value back into a fraction for the anchors. The two
 * free functions do the same axis work for scrollbars.
 */
#include "platform/gui/Slider.h"

namespace rv {

void PlaceAlong(Widget& w, SlideDirection direction, float lo, float hi) {
  const int along = direction == SlideDirection::LeftToRight ? 0 : 1;
  const int across = 1 - along;
  w.anchorMin[along] = lo;
  w.anchorMax[along] = hi;
  w.anchorMin[across] = 0.0f;
  w.anchorMax[across] = 1.0f;
  w.anchoredPosition = Vec2(0.0f);
  w.sizeDelta[across] = 0.0f;
}

float FractionAlong(const Rect& r, SlideDirection direction, const Vec2& position) {
  const Vec2 size = r.size();
  if (direction == SlideDirection::LeftToRight)
    return size.x > 0.0f ? clamp01((position.x - r.min.x) / size.x) : 0.0f;
  // Screen y grows downwards; the slider's value grows upwards.
  return size.y > 0.0f ? clamp01((r.max.y - position.y) / size.y) : 0.0f;
}

void Slider::SetValue(float v) {
  const float clamped = Clamp(v, minValue, maxValue);
  // An unchanged value causes no callback; a changed one is stored first, so that the callback
  // already reads it from value().
  if (clamped == value_) return;
  value_ = clamped;
  if (onValueChanged) onValueChanged(value_);
}

float Slider::normalizedValue() const {
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

bool Slider::DragBegan(const Pointer& p) {
  if (!interactable) return false;
  SetFromPointer(p.position);
  return true;
}

void Slider::Dragged(const Pointer& p) { SetFromPointer(p.position); }

void Slider::SetFromPointer(const Vec2& position) {
  // With a range of 20..100, a pointer a quarter of the way along gives 20 + 80 * 0.25 = 40.
  SetValue(minValue + (maxValue - minValue) * FractionAlong(rect(), direction, position));
}

void Slider::ArrangeChildren() {
  const float t = normalizedValue();
  if (fillRect) PlaceAlong(*fillRect, direction, 0.0f, t);
  if (handleRect) {
    // The thumb keeps its own length along the slider and sits centred on the value.
    const int along = direction == SlideDirection::LeftToRight ? 0 : 1;
    const float length = handleRect->sizeDelta[along];
    PlaceAlong(*handleRect, direction, t, t);
    handleRect->sizeDelta[along] = length;
  }
}

}  // namespace rv
