#include "ui/ScreenKit.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gui/Button.h"
#include "platform/gui/DragArea.h"
#include "platform/gui/Image.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/Scrollbar.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"

namespace rv {

namespace {
constexpr float kButtonRounding = 0.18f;  // of the smaller side
constexpr float kCaptionShare = 0.55f;    // of a button's height: its caption's font
constexpr float kPressedLift = 0.3f;      // of the way to white, a held button's tint
// Light enough that a bar or a switch at its low end still shows on a dark panel.
const Color kTrack{0.32f, 0.35f, 0.42f, 0.95f};
const Color kThumb{0.95f, 0.95f, 0.95f, 1.0f};
constexpr float kThumbWidth = 22.0f;  // px

std::shared_ptr<const Sprite> Rounded(float rounding, const Color& fill = kWhite) {
  auto s = std::make_shared<Sprite>();
  s->rounding = rounding;
  s->fill = fill;
  return s;
}
}  // namespace

int MinTextSize(int screenHeight) {
  // Rounded up: never under the minimum.
  return (kMinTextSize * std::max(screenHeight, 0) + kMinTextHeight - 1) / kMinTextHeight;
}

int Readable(int fontSize, int screenHeight) { return std::max(fontSize, MinTextSize(screenHeight)); }

Place Span(float x0, float y0, float x1, float y1) { return Place{Vec2(x0, y0), Vec2(x1, y1)}; }

Place Column(float y0, float y1, float width) {
  return Place{Vec2(0.5f, y0), Vec2(0.5f, y1), Vec2(width, 0.0f)};
}

template <class W>
W* AddWidget(Scene& s, GameObject* parent, const char* name, const Place& place) {
  W* w = s.CreateObject(name, parent)->AddComponent<W>();
  w->anchorMin = place.anchorMin;
  w->anchorMax = place.anchorMax;
  w->sizeDelta = place.size;
  w->pivot = place.pivot;
  w->anchoredPosition = place.position;
  return w;
}

template Widget* AddWidget<Widget>(Scene&, GameObject*, const char*, const Place&);
template Image* AddWidget<Image>(Scene&, GameObject*, const char*, const Place&);
template Text* AddWidget<Text>(Scene&, GameObject*, const char*, const Place&);
template Button* AddWidget<Button>(Scene&, GameObject*, const char*, const Place&);
template Slider* AddWidget<Slider>(Scene&, GameObject*, const char*, const Place&);
template DragArea* AddWidget<DragArea>(Scene&, GameObject*, const char*, const Place&);
template ScrollView* AddWidget<ScrollView>(Scene&, GameObject*, const char*, const Place&);
template Scrollbar* AddWidget<Scrollbar>(Scene&, GameObject*, const char*, const Place&);

Widget* Group(Scene& s, GameObject* parent, const char* name, const Place& place) {
  Widget* w = AddWidget<Widget>(s, parent, name, place);
  w->raycastTarget = false;
  return w;
}

Image* Picture(Scene& s, GameObject* parent, const char* name, const Place& place, const Color& color,
               std::shared_ptr<const Sprite> sprite) {
  Image* i = AddWidget<Image>(s, parent, name, place);
  i->color = color;
  i->sprite = std::move(sprite);
  return i;
}

Text* Label(Scene& s, GameObject* parent, const char* name, const Place& place, const Color& color,
            TextAlign align) {
  Text* t = AddWidget<Text>(s, parent, name, place);
  t->color = color;
  t->align = align;
  return t;
}

Button* PushButton(Scene& s, GameObject* parent, const char* name, const Place& place, const Color& color,
                   std::function<void()> onClick, Text** caption) {
  Button* b = AddWidget<Button>(s, parent, name, place);
  b->color = color;
  // Lighter while held, so that a white caption stays readable on it.
  b->pressedColor = Color(glm::mix(Vec3(color), Vec3(1.0f), kPressedLift), color.a);
  b->sprite = Rounded(kButtonRounding);
  b->onClick = std::move(onClick);
  Text* t = Label(s, &b->gameObject(), "Caption", Span(0.0f, 0.0f, 1.0f, 1.0f), kWhite);
  t->fontSize = static_cast<int>(place.size.y * kCaptionShare);
  if (caption) *caption = t;
  return b;
}

Slider* Gauge(Scene& s, GameObject* parent, const char* name, const Place& place, float max,
              const Color& fill, bool track) {
  Slider* slider = AddWidget<Slider>(s, parent, name, place);
  slider->maxValue = max;
  slider->interactable = false;
  slider->raycastTarget = false;
  if (track) Picture(s, &slider->gameObject(), "Track", Span(0.0f, 0.0f, 1.0f, 1.0f), kTrack, Rounded(0.5f));
  // The colour is the picture's own, so that a tint of white shows it as it is.
  slider->fillRect =
      Picture(s, &slider->gameObject(), "Fill", Span(0.0f, 0.0f, 0.0f, 1.0f), kWhite, Rounded(0.5f, fill));
  return slider;
}

Slider* DragSlider(Scene& s, GameObject* parent, const char* name, const Place& place, float min, float max,
                   const Color& fill) {
  Slider* slider = Gauge(s, parent, name, place, max, fill, true);
  slider->minValue = min;
  slider->interactable = true;
  slider->raycastTarget = true;
  Image* thumb = Picture(s, &slider->gameObject(), "Thumb", Place{}, kThumb, Rounded(0.5f));
  thumb->sizeDelta = Vec2(kThumbWidth, 0.0f);
  thumb->raycastTarget = false;
  slider->handleRect = thumb;
  return slider;
}

}  // namespace rv
