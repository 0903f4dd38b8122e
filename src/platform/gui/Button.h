#pragma once
// A button: a picture that reports press, release and click. Several fingers may hold it at once;
// it is pressed from the first finger down and released, once, when the last one lifts or slides
// off. A click is a release over the button. A button that stops taking presses still reports the
// release of a finger that holds it, so nothing it drives stays stuck on.
#include <functional>
#include <vector>

#include "platform/gui/Image.h"

namespace rv {

class Button : public Image {
 public:
  static constexpr float kDisabledAlpha = 0.45f;  // 0..1, opacity of a button taking no presses

  bool interactable = true;     // takes new presses
  Color pressedColor = kWhite;  // the tint while held, in place of `color`
  std::function<void()> onPress;
  std::function<void()> onRelease;
  std::function<void()> onClick;

  bool pressed() const { return !holders_.empty(); }
  // Clicks so far: what a scripted drive checks its taps by.
  int clicks() const { return clicks_; }

  void Paint(Painter& painter) const override;
  bool answersPointers() const override { return true; }
  void PointerDown(const Pointer& p) override;
  void PointerMove(const Pointer& p) override;
  void PointerUp(const Pointer& p) override;
  void OnDisable() override;

 private:
  bool Holds(int pointerId) const;
  void LetGo(int pointerId, bool over);

  std::vector<int> holders_;  // pointer ids
  int clicks_ = 0;
};

}  // namespace rv
