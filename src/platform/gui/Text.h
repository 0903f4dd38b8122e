#pragma once
// One line of text in a widget's rectangle.
#include <string>

#include "platform/core/Color.h"
#include "platform/gui/Painter.h"
#include "platform/gui/Widget.h"

namespace rv {

class Text : public Widget {
 public:
  static constexpr int kDefaultFontSize = 14;  // px

  std::string text;
  int fontSize = kDefaultFontSize;  // px
  Color color = kWhite;
  TextAlign align = TextAlign::Center;

  Text() { raycastTarget = false; }
  void Paint(Painter& painter) const override;
};

}  // namespace rv
