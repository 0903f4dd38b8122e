#include "ui/LayoutArea.h"

namespace rv {

LayoutArea LayoutArea::Of(int screenWidth, int screenHeight) {
  LayoutArea a;
  a.ScreenHeight = screenHeight;
  a.SW = screenWidth;
  if (static_cast<float>(screenHeight) * kMaxAspect <= static_cast<float>(screenWidth)) {
    a.ScreenWidth = static_cast<int>(static_cast<float>(screenHeight) * kMaxAspect);
    a.Sw1 = (screenWidth - a.ScreenWidth) / 2;
  } else {
    a.ScreenWidth = screenWidth;
    a.Sw1 = 0;
  }
  return a;
}

}  // namespace rv
