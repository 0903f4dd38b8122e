#pragma once
// A picture: a sprite tinted by a colour. Sprites are drawn from shapes, so every picture of the
// game is made by its own code and scales to any screen.
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/gui/Widget.h"

namespace rv {

class Texture2D;

// The widget's rectangle in `fill` (rounded by `rounding`, 0..0.5 of the smaller side; an outline
// only when `outline` is set; nothing when `fill` is transparent), then convex shapes over it in
// the unit square of the widget ((0, 0) top left, (1, 1) bottom right). The tint multiplies all.
struct Sprite {
  struct Shape {
    std::vector<Vec2> points;  // 0..1 of the widget
    Color color = kWhite;
  };
  std::vector<Shape> shapes;
  float rounding = 0.0f;  // 0..0.5 of the smaller side
  float outline = 0.0f;   // 0..0.5 of the smaller side; 0 none
  Color fill = kWhite;    // the rectangle's colour; transparent for shapes alone
};

class Image : public Widget {
 public:
  std::shared_ptr<const Sprite> sprite;      // null: a plain rectangle
  std::shared_ptr<const Texture2D> picture;  // a picture made in code, drawn instead of the sprite
  Color color = kWhite;                      // tint
  float rotation = 0.0f;  // degrees counter-clockwise on screen, about the centre (shapes only)

  void Paint(Painter& painter) const override;

 protected:
  void PaintTinted(Painter& painter, const Color& tint) const;
};

}  // namespace rv
