#pragma once
// Building screens out of widgets: each piece is a scene object placed by anchors inside its parent,
// so that the whole screen follows the window's size.
#include <functional>
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/gui/Painter.h"

namespace rv {
class Button;
class GameObject;
class Image;
class Scene;
class Slider;
class Text;
class Widget;
struct Sprite;
}  // namespace rv

namespace rv {

// Where a widget sits in its parent: anchors as 0..1 of the parent (y up), and a size beyond them.
struct Place {
  Vec2 anchorMin{0.0f};
  Vec2 anchorMax{1.0f};
  Vec2 size{0.0f};  // px
  Vec2 pivot{0.5f};
  Vec2 position{0.0f};  // px
};

// The anchors spanning x0..x1 and y0..y1 of the parent.
Place Span(float x0, float y0, float x1, float y1);
// A column centred on the parent spanning y0..y1, `width` px wide (widths the layout sets later).
Place Column(float y0, float y1, float width = 0.0f);

// The smallest text a player must read: 14 px on a screen 720 px high, in proportion on others.
inline constexpr int kMinTextSize = 14;     // px
inline constexpr int kMinTextHeight = 720;  // px of screen height
int MinTextSize(int screenHeight);
// `fontSize`, raised to the smallest readable size where it is under it.
int Readable(int fontSize, int screenHeight);

// A widget of class W on a new object under `parent` (a widget's object, or the canvas's).
template <class W>
W* AddWidget(Scene& s, GameObject* parent, const char* name, const Place& place);

// A plain group that holds other widgets and stops no pointers.
Widget* Group(Scene& s, GameObject* parent, const char* name, const Place& place);
Image* Picture(Scene& s, GameObject* parent, const char* name, const Place& place, const Color& color,
               std::shared_ptr<const Sprite> sprite = nullptr);
Text* Label(Scene& s, GameObject* parent, const char* name, const Place& place, const Color& color,
            TextAlign align = TextAlign::Center);
// A rounded button with its caption as its first child.
Button* PushButton(Scene& s, GameObject* parent, const char* name, const Place& place, const Color& color,
                   std::function<void()> onClick, Text** caption = nullptr);
// A bar showing a value: a dark track and a fill of `fill` colour, not moved by pointers.
Slider* Gauge(Scene& s, GameObject* parent, const char* name, const Place& place, float max,
              const Color& fill, bool track);
// A slider the player drags, with a thumb.
Slider* DragSlider(Scene& s, GameObject* parent, const char* name, const Place& place, float min, float max,
                   const Color& fill);

}  // namespace rv
