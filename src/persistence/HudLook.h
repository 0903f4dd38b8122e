#pragma once
// How the HUD and the touch controls look, as the garage sets it: their size, a margin kept clear at
// each side of the screen (a phone's notch or rounded corners; the system does not say where they
// are), and marks that tell lit lamps and signals and the 0-100 time's verdict apart without colour.
// Read from the store when a level starts.
namespace rv {

class Store;

struct HudLook {
  // Above this size the signals and lamps no longer fit in one column over the steering arrows: they
  // go in one row under the HUD's top line, and the 0-100 time under the camera and pause buttons.
  static constexpr float kMostForOneColumn = 1.15f;

  int scalePercent = 100;     // 75..150
  bool colourVision = false;  // marks besides the colours
  int safeAreaPercent = 0;    // of the screen's width, at each side

  // From the store; a stored value outside its range is the default, said in one line.
  static HudLook Load(const Store& store);
  // The width, in screen heights, the HUD and the touch controls need at their usual size: from the
  // steering arrows' left edge past the pedals and the row of signals and lamps.
  static constexpr float kWidthAtUsualSize = 1.1f;

  // The size factor, 1 at 100 %.
  float scale() const;
  // The size factor on a layout area `width` by `height` px: the player's, as far as the area is
  // wide enough for it between the safe margins; never below the usual size, which fits any area.
  float ScaleIn(int width, int height) const;
  // px kept clear at each side of a screen `windowWidth` px wide.
  int SafeMargin(int windowWidth) const;
  // The size factor `scale` is past kMostForOneColumn.
  static bool Crowded(float scale) { return scale > kMostForOneColumn; }
  bool operator==(const HudLook&) const = default;
};

}  // namespace rv
