#pragma once
// The part of the screen a level's screens are laid out in: the whole width, or on a screen at
// least 2.9 times as wide as high a centred area 2.9 times the height wide; either of them kept a
// safe margin clear of each side of the screen (a notch, rounded corners).
namespace rv {

struct LayoutArea {
  static constexpr float kMaxAspect = 2.9f;

  int ScreenHeight = 0;  // px, the screen's height at the last layout
  int WindowWidth = 0;   // px, the screen's width at the last layout
  int ScreenWidth = 0;   // px, the area's width
  int AreaLeft = 0;      // px, the area's left edge

  // `safeMargin`: px at each side of the screen that nothing is laid out in.
  static LayoutArea Of(int screenWidth, int screenHeight, int safeMargin = 0);
  bool Differs(int screenWidth, int screenHeight) const {
    return screenWidth != WindowWidth || screenHeight != ScreenHeight;
  }
};

}  // namespace rv
