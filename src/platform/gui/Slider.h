#pragma once
// A slider: a value within a range, set by dragging along the slider, shown by a fill and a thumb
// (child widgets that the slider places itself).
#include <functional>

#include "platform/gui/Widget.h"

namespace rv {

enum class SlideDirection { LeftToRight, BottomToTop };

class Slider : public Draggable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  SlideDirection direction = SlideDirection::LeftToRight;
  bool interactable = true;
  Widget* fillRect = nullptr;    // optional; spans from the start to the value
  Widget* handleRect = nullptr;  // optional; sits at the value
  std::function<void(float)> onValueChanged;

  float value() const { return value_; }
  // Clamped to the range; reports a change.
  void SetValue(float v);
  // The value's place in the range, 0..1.
  float normalizedValue() const;

 protected:
  void ArrangeChildren() override;
  bool DragBegan(const Pointer& p) override;
  void Dragged(const Pointer& p) override;

 private:
  void SetFromPointer(const Vec2& position);

  float value_ = 0.0f;
};

// Along the slide direction, `w` spans lo..hi of its parent (0..1) and fills it across.
void PlaceAlong(Widget& w, SlideDirection direction, float lo, float hi);
// Where `position` lies along `r` in the slide direction, 0..1.
float FractionAlong(const Rect& r, SlideDirection direction, const Vec2& position);

}  // namespace rv
