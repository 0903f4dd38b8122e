#include "ui/LayoutArea.h"

#include <algorithm>

namespace rv {

LayoutArea LayoutArea::Of(int screenWidth, int screenHeight, int safeMargin) {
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
  // A centred area already clear of the edges by its black bars needs only the rest.
  const int inset = std::clamp(safeMargin - a.AreaLeft, 0, a.ScreenWidth / 2);
  a.AreaLeft += inset;
  a.ScreenWidth -= 2 * inset;
  return a;
}

}  // namespace rv
