#pragma once
// A rectangle in screen pixels, origin at the top left, y down.
#include "platform/core/Math.h"

namespace rv {

struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  // From the top-left corner and the size, as the GUI's pages give their rectangles.
  static Rect XYWH(float x, float y, float width, float height) {
    return Rect{Vec2(x, y), Vec2(x + width, y + height)};
  }
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(const Vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  // They share some area: rectangles that only touch do not overlap.
  bool Overlaps(const Rect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace rv
