#pragma once
// Text in a widget's rectangle: one line, or wrapped; in one colour, or coloured by markup.
#include <string>
#include <vector>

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
  // Colour markup: "<color=white>XP</color>" draws "XP" in white; names or #rrggbb.
  bool richText = false;
  // Wrapped at words to the widget's width, from its top; "\n" breaks a line.
  bool wrap = false;

  // The runs of `text` with its markup applied over `color`. Markup that does not parse is text.
  static std::vector<TextRun> Runs(const std::string& text, const Color& color);

  Text() { raycastTarget = false; }
  void Paint(Painter& painter) const override;
};

}  // namespace rv
