#include "platform/gui/Text.h"

namespace rv {

void Text::Paint(Painter& painter) const {
  if (!text.empty() && fontSize > 0) painter.DrawText(rect(), text, static_cast<float>(fontSize), color, align);
}

}  // namespace rv
