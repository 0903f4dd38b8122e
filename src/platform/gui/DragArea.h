#pragma once
// A picture that a finger drags over: it reports the finger's landing and every move until it
// lifts (the garage's paint palette), wherever the finger slides meanwhile.
#include <functional>

#include "platform/gui/Image.h"

namespace rv {

class DragArea : public Image {
 public:
  std::function<void()> onDrag;  // the pointer is where the input says

  bool answersPointers() const override { return true; }
  void PointerDown(const Pointer& p) override;
  void PointerMove(const Pointer& p) override;
  void PointerUp(const Pointer& p) override;

 private:
  std::optional<int> dragging_;  // pointer id
};

}  // namespace rv
