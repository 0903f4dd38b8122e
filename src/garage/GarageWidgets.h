#pragma once
// Small steps on the garage's widgets that tolerate a widget the scene does not have.
#include <span>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"

namespace rv::garage {

inline void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
inline void Show(Widget* w, bool shown) {
  if (w) w->SetShown(shown);
}
inline bool Shown(const GameObject* o) { return o && o->activeSelf(); }
// The widget that lays out a panel's object.
inline Widget* Root(GameObject* o) { return o ? o->GetComponent<Widget>() : nullptr; }
inline void SetText(Text* t, const std::string& text) {
  if (t) t->text = text;
}
inline void Tint(Image* i, const Color& c) {
  if (i) i->color = c;
}
inline void SetValue(Slider* s, float v) {
  if (s) s->SetValue(v);
}
inline void TintFill(Slider* s, const Color& c) {
  if (s) Tint(dynamic_cast<Image*>(s->fillRect), c);
}
inline void Width(Widget* w, float width) {
  if (w) w->sizeDelta.x = width;
}
inline void Font(Text* t, int size) {
  if (t) t->fontSize = size;
}

// One text of the screen in both languages.
struct Bilingual {
  Text* widget;
  const char* ru;
  const char* en;
};
inline void SetCaptions(std::span<const Bilingual> captions, bool russian) {
  for (const Bilingual& c : captions) SetText(c.widget, russian ? c.ru : c.en);
}

}  // namespace rv::garage
