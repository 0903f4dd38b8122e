#pragma once
// A scrollbar: a thumb `size` long (0..1 of the bar) at `value` (0..1), dragged along the bar.
#include <functional>

#include "platform/gui/Slider.h"

namespace rv {

class Scrollbar : public Draggable {
 public:
  SlideDirection direction = SlideDirection::BottomToTop;
  float size = 0.2f;  // 0..1 of the bar taken by the thumb
  Widget* handleRect = nullptr;
  std::function<void(float)> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);  // clamped to 0..1; reports a change

 protected:
  void ArrangeChildren() override;
  bool DragBegan(const Pointer& p) override;
  void Dragged(const Pointer& p) override;

 private:
  float value_ = 0.0f;
  float grab_ = 0.0f;       // 0..1 along the bar, where the drag began
  float grabValue_ = 0.0f;  // the value when the drag began
};

}  // namespace rv
