#pragma once
// Draws the widgets into the GUI's frame, above the 3D view and below the immediate-mode pages
// (the pause and settings pages cover the touch controls). Only while a GUI frame is open.
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/gui/Widget.h"

namespace rv {

class Texture2D;

enum class TextAlign { Left, Center, Right };

class GuiContext;

// The corner radius (px) to draw `r` with when `rounding` is asked for: at most what the rectangle
// holds, and none below half a pixel. Dear ImGui shrinks a radius to the rectangle itself and
// divides by zero on a radius just above 0, which its shrinking of a tiny rectangle produces.
float DrawnRounding(const Rect& r, float rounding);

// A stretch of text in one colour.
struct TextRun {
  std::string text;
  Color color;
};

class Painter {
 public:
  explicit Painter(GuiContext& gui);

  // `rounding` in px; a rectangle rounded by half its smaller side is a capsule or a circle.
  void FillRect(const Rect& r, const Color& color, float rounding = 0.0f);
  void StrokeRect(const Rect& r, const Color& color, float rounding, float thickness);
  // A convex polygon in screen px, in either winding.
  void FillConvex(const std::vector<Vec2>& points, const Color& color);
  // An open line through `points` in screen px, `thickness` px wide.
  void StrokeLine(const std::vector<Vec2>& points, const Color& color, float thickness);
  // `picture` stretched over `r` (its bottom row at the bottom), smoothly blended between pixel
  // centres and multiplied by `tint`.
  void DrawPicture(const Rect& r, const Texture2D& picture, const Color& tint);
  // One line of text, vertically centred in `r`.
  void DrawText(const Rect& r, const std::string& text, float fontSize, const Color& color, TextAlign align);
  // One line of text in several colours, vertically centred in `r`.
  void DrawRuns(const Rect& r, const std::vector<TextRun>& runs, float fontSize, TextAlign align);
  // Text from the top of `r`, broken at "\n" and wrapped at words to the width of `r`.
  void DrawWrapped(const Rect& r, const std::string& text, float fontSize, const Color& color);
  void PushClip(const Rect& r);
  void PopClip();

 private:
  GuiContext& gui_;
  void* list_;  // the GUI's draw list under its pages; null when the GUI is not drawn
};

}  // namespace rv
