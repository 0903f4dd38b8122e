#include "ui/LayoutArea.h"

namespace rv {

LayoutArea LayoutArea::Of(int screenWidth, int screenHeight) {
  LayoutArea a;
  a.ScreenHeight = screenHeight;
  a.WindowWidth = screenWidth;
  if (static_cast<float>(screenHeight) * kMaxAspect <= static_cast<float>(screenWidth)) {
    a.ScreenWidth = static_cast<int>(static_cast<float>(screenHeight) * kMaxAspect);
    a.AreaLeft = (screenWidth - a.ScreenWidth) / 2;
  } else {
    a.ScreenWidth = screenWidth;
    a.AreaLeft = 0;
  }
  return a;
}

}  // namespace rv
