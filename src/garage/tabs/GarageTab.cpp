#include "GarageTab.h"

#include <cmath>
#include <utility>

#include "garage/GarageLook.h"
#include "garage/GarageWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "ui/ScreenKit.h"

namespace rv::garage {

namespace {
constexpr float kTabTop = 0.86f;         // of the screen's height, just under the tab row
constexpr float kScaleHalf = 0.1f;       // of the panel's width: half a scale label's room
constexpr float kScaleOverhang = 0.04f;  // how far the end labels may reach past the scale
}  // namespace

bool GarageTab::open() const { return Shown(root_); }

void GarageTab::Show(bool shown) { garage::Show(root_, shown); }

void GarageTab::MakePanel(Scene& s, GameObject* canvas, const char* name, float bottom) {
  // The garage's layout gives the width and hangs it at the right of the usable width.
  Image* p = Picture(s, canvas, name,
                     Place{Vec2(0.5f, bottom), Vec2(0.5f, kTabTop), Vec2(0.0f), Vec2(1.0f, 1.0f)}, kPanel);
  root_ = &p->gameObject();
  root_->SetActive(false);
}

Slider* GarageTab::Setting(Scene& s, GameObject* parent, const char* name, const Place& place, float lo,
                           float hi, bool whole, std::function<void(float)> changed) {
  Slider* slider = DragSlider(s, parent, name, place, lo, hi, kAccent);
  slider->onValueChanged = [slider, whole, changed = std::move(changed)](float v) {
    if (whole && v != std::round(v)) {
      slider->SetValue(std::round(v));
      return;
    }
    changed(v);
  };
  return slider;
}

Text* GarageTab::ScaleLabel(Scene& s, GameObject* parent, float x0, float x1, float y0, float y1, int index,
                            int count) {
  const float x = x0 + (x1 - x0) * static_cast<float>(index) / static_cast<float>(count - 1);
  if (index == 0)
    return Label(s, parent, "Tick", Span(x0 - kScaleOverhang, y0, x + kScaleHalf, y1), kDimText,
                 TextAlign::Left);
  if (index == count - 1)
    return Label(s, parent, "Tick", Span(x - kScaleHalf, y0, x1 + kScaleOverhang, y1), kDimText,
                 TextAlign::Right);
  return Label(s, parent, "Tick", Span(x - kScaleHalf, y0, x + kScaleHalf, y1), kDimText);
}

}  // namespace rv::garage
