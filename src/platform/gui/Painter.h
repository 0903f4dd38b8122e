#pragma once
// Draws the widgets into the GUI's draw lists of the current frame, above the 3D view and below
// the immediate-mode pages. There is one only while a GUI frame is open; headless runs have none,
// and their widgets still lay out and take pointers.
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/gui/Widget.h"

namespace rv {

enum class TextAlign { Left, Center, Right };

class Painter {
 public:
  // True when a GUI frame is open to draw into.
  static bool Available();
  Painter();

  // `rounding` in px; a rectangle rounded by half its smaller side is a capsule or a circle.
  void FillRect(const Rect& r, const Color& color, float rounding = 0.0f);
  void StrokeRect(const Rect& r, const Color& color, float rounding, float thickness);
  // A convex polygon in screen px, in either winding.
  void FillConvex(const std::vector<Vec2>& points, const Color& color);
  // One line of text, vertically centred in `r`.
  void DrawText(const Rect& r, const std::string& text, float fontSize, const Color& color, TextAlign align);
  void PushClip(const Rect& r);
  void PopClip();

 private:
  void* list_;  // the GUI's draw list
};

}  // namespace rv
