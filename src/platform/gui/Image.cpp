/*
 * Turns a widget's picture, sprite or plain colour into painter calls, in that order of
 * preference. A sprite's rectangle goes down first and its shapes over it, with lengths scaled
 * from the widget's size.
 */
#include "platform/gui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/Painter.h"
#include "platform/render/Texture.h"

namespace rv {

void Image::Paint(Painter& painter) const { PaintTinted(painter, color); }

void Image::PaintTinted(Painter& painter, const Color& tint) const {
  const Rect& r = rect();
  if (picture) {
    painter.DrawPicture(r, *picture, tint);
    return;
  }
  if (!sprite) {
    painter.FillRect(r, tint);
    return;
  }
  const float side = std::min(r.size().x, r.size().y);
  if (sprite->fill.a > 0.0f) {
    if (sprite->outline > 0.0f)
      painter.StrokeRect(r, sprite->fill * tint, sprite->rounding * side, sprite->outline * side);
    else
      painter.FillRect(r, sprite->fill * tint, sprite->rounding * side);
  }
  // Screen y grows downwards, so a counter-clockwise turn on screen is a clockwise one in px.
  const float a = rotation * kDegToRad, c = std::cos(a), s = std::sin(a);
  const Vec2 centre = r.center();
  std::vector<Vec2> points;
  for (const Sprite::Shape& shape : sprite->shapes) {
    points.clear();
    for (const Vec2& p : shape.points) {
      // Unit coordinates become px before the turn, so shapes in a widget that is not square keep
      // their angles. At 90 degrees c is 0 and s is 1: d = (10, 0) becomes (0, -10), from right of
      // the centre to above it.
      const Vec2 d = r.min + p * r.size() - centre;
      points.push_back(centre + Vec2(d.x * c + d.y * s, -d.x * s + d.y * c));
    }
    painter.FillConvex(points, shape.color * tint);
  }
}

}  // namespace rv
