#pragma once
// The look of the immediate-mode GUI: named styles (font size, colours, background, hover and
// pressed looks, margins, fixed sizes) gathered in a skin. A scene sets the skin up; components
// size its styles to the screen.
#include <map>
#include <string>

#include "platform/core/Color.h"

namespace rv {

// Pixels added on each side of a rectangle; negative values take away.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

enum class TextAnchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter };

// Pictures drawn into a control instead of (or beside) its text.
enum class GuiIcon { None, Camera, Pause };

// How a control looks in one of its states.
struct GuiLook {
  Color background{0.0f, 0.0f, 0.0f, 0.0f};  // transparent: no panel
  Color text = kWhite;
  Color border{0.0f, 0.0f, 0.0f, 0.0f};  // transparent: no frame
};

struct GuiStyle {
  int fontSize = 0;  // px; 0 takes the GUI's default size
  GuiLook normal;
  GuiLook hover;             // the pointer is over the control
  GuiLook active;            // the control is held
  GuiLook onNormal;          // a toggle that is on, a toolbar's selected button
  float rounding = 0.0f;     // px, corner radius of the background
  float borderWidth = 0.0f;  // px
  TextAnchor alignment = TextAnchor::MiddleLeft;
  RectOffset overflow;       // how far the background reaches past the rectangle
  RectOffset padding;        // inner margin of the text
  float fixedWidth = 0.0f;   // px; 0: the rectangle's width
  float fixedHeight = 0.0f;  // px; 0: the rectangle's height
  bool textShadow = true;    // a dark copy under the text keeps it readable on snow and sky
  GuiIcon icon = GuiIcon::None;
};

class GuiSkin {
 public:
  // The standard styles, used where a control names no style of its own.
  GuiStyle label;
  GuiStyle box;
  GuiStyle button;
  GuiStyle toggle;
  GuiStyle textField;
  GuiStyle textArea;
  GuiStyle horizontalSlider;
  GuiStyle horizontalSliderThumb;

  // A named style. A name the skin does not have gets a plain label style, with one log line.
  GuiStyle& GetStyle(const std::string& name);
  void SetStyle(const std::string& name, const GuiStyle& style) { styles_[name] = style; }

 private:
  std::map<std::string, GuiStyle> styles_;
};

}  // namespace rv
