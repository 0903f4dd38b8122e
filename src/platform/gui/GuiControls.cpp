// The controls of the immediate-mode GUI and how they are drawn.
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/gui/GuiContext.h"
#include "platform/gui/Painter.h"

namespace rv {

namespace {

constexpr float kShadowOffsetPerPixel = 1.0f / 18.0f;  // px of text shadow per px of font size
constexpr float kMinShadowOffset = 1.0f;               // px
constexpr float kShadowAlpha = 0.75f;
constexpr float kCheckInset = 0.22f;   // of the check box, around the mark inside it
constexpr float kCheckStroke = 0.16f;  // of the check box, the mark's line width
// px, the smallest side an icon is drawn in: below it the lens is under half a pixel across.
constexpr float kSmallestIcon = 8.0f;

ImU32 ToImColor(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
ImVec2 ToIm(const Vec2& v) { return ImVec2(v.x, v.y); }

// Moves each side outwards by its offset; a negative offset moves that side inwards, which Shrunk
// relies on.
Rect Grown(const Rect& r, const RectOffset& o) {
  return Rect{r.min - Vec2(static_cast<float>(o.left), static_cast<float>(o.top)),
              r.max + Vec2(static_cast<float>(o.right), static_cast<float>(o.bottom))};
}
Rect Shrunk(const Rect& r, const RectOffset& o) {
  return Grown(r, RectOffset{-o.left, -o.right, -o.top, -o.bottom});
}
// The rectangle with the style's fixed sizes, kept at its top-left corner.
Rect Fixed(const Rect& r, const GuiStyle& s) {
  const Vec2 size = r.size();
  return Rect::XYWH(r.min.x, r.min.y, s.fixedWidth > 0.0f ? s.fixedWidth : size.x,
                    s.fixedHeight > 0.0f ? s.fixedHeight : size.y);
}
bool Visible(const Color& c) { return c.a > 0.0f; }

}  // namespace

// Held wins over chosen, and chosen over hovered. The result refers into `style`, so it must not
// outlive it.
const GuiLook& GuiContext::LookFor(const GuiStyle& style, const Pointer& p, bool on) {
  if (p.held) return style.active;
  // A chosen button stays marked under the pointer.
  if (on) return style.onNormal;
  return p.hovered ? style.hover : style.normal;
}

// The ImGui id is the control's place in the order of the pass, counted from 0 by BeginPass. ImGui
// remembers the held item by id, so controls have to come in the same order from frame to frame:
// one more button ahead of a held one would pass the hold to its neighbour. Call it once per
// interactive control, and only in the drawing pass.
GuiContext::Pointer GuiContext::Interact(const Rect& r) {
  Pointer p;
  ImGui::PushID(nextId_++);
  ImGui::SetCursorScreenPos(ToIm(r.min));
  // ImGui refuses an empty item; a control squeezed to nothing still takes its place in the order.
  const Vec2 size = r.size();
  // A click is reported when the pointer is let go over the item it was pressed on; IsItemActive
  // below stays true while the press lasts, even after the pointer slides off.
  p.clicked = ImGui::InvisibleButton("##control", ImVec2(std::max(size.x, 1.0f), std::max(size.y, 1.0f)));
  p.hovered = ImGui::IsItemHovered();
  p.held = ImGui::IsItemActive();
  ImGui::PopID();
  return p;
}

void GuiContext::Place(GuiControl kind, const Rect& r, const std::string& text) {
  if (interactive()) placing_.push_back({kind, r, text});
}

void GuiContext::DrawBackground(const Rect& r, const GuiStyle& style, const GuiLook& look) const {
  if (!drawn_) return;
  const Rect area = Grown(r, style.overflow);
  const Vec2 size = area.size();
  // Also a rectangle whose size is not a number.
  if (!(size.x > 0.0f && size.y > 0.0f)) return;
  ImDrawList* list = ImGui::GetWindowDrawList();
  const float rounding = DrawnRounding(area, style.rounding);
  if (Visible(look.background))
    list->AddRectFilled(ToIm(area.min), ToIm(area.max), ToImColor(look.background), rounding);
  if (Visible(look.border) && style.borderWidth > 0.0f)
    list->AddRect(ToIm(area.min), ToIm(area.max), ToImColor(look.border), rounding, 0, style.borderWidth);
}

void GuiContext::DrawText(const Rect& r, const std::string& text, const GuiStyle& style,
                          const GuiLook& look) {
  if (!drawn_ || text.empty() || !Visible(look.text)) return;
  const int px = style.fontSize > 0 ? style.fontSize : kDefaultFontSize;
  ImFont* font = Font(px);
  if (!font) return;
  const float size = static_cast<float>(px);
  const Rect inner = Shrunk(r, style.padding);
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
  ImVec2 at = ToIm(inner.min);
  const bool centred =
      style.alignment == TextAnchor::UpperCenter || style.alignment == TextAnchor::MiddleCenter;
  const bool middle =
      style.alignment == TextAnchor::MiddleLeft || style.alignment == TextAnchor::MiddleCenter;
  if (centred) at.x += 0.5f * (inner.size().x - extent.x);
  if (middle) at.y += 0.5f * (inner.size().y - extent.y);
  at = ImVec2(std::round(at.x), std::round(at.y));
  // Text stays inside its control, as on the phone.
  const ImVec4 clip(r.min.x, r.min.y, r.max.x, r.max.y);
  ImDrawList* list = ImGui::GetWindowDrawList();
  if (style.textShadow) {
    const float d = std::max(kMinShadowOffset, std::round(size * kShadowOffsetPerPixel));
    list->AddText(font, size, ImVec2(at.x + d, at.y + d),
                  ToImColor(Color(0.0f, 0.0f, 0.0f, kShadowAlpha * look.text.a)), text.c_str(), nullptr, 0.0f,
                  &clip);
  }
  list->AddText(font, size, at, ToImColor(look.text), text.c_str(), nullptr, 0.0f, &clip);
}

void GuiContext::DrawIcon(const Rect& r, GuiIcon icon, const GuiLook& look) const {
  const float s = std::min(r.size().x, r.size().y);
  if (!drawn_ || !(s >= kSmallestIcon)) return;
  ImDrawList* list = ImGui::GetWindowDrawList();
  const ImU32 ink = ToImColor(look.text);
  const ImVec2 c = ToIm(r.center());
  const auto fill = [list, ink](const Vec2& min, const Vec2& max, float rounding) {
    list->AddRectFilled(ToIm(min), ToIm(max), ink, DrawnRounding(Rect{min, max}, rounding));
  };
  if (icon == GuiIcon::Pause) {
    const float barW = 0.14f * s, barH = 0.44f * s, gap = 0.08f * s;
    fill(Vec2(c.x - gap - barW, c.y - 0.5f * barH), Vec2(c.x - gap, c.y + 0.5f * barH), 0.3f * barW);
    fill(Vec2(c.x + gap, c.y - 0.5f * barH), Vec2(c.x + gap + barW, c.y + 0.5f * barH), 0.3f * barW);
  } else if (icon == GuiIcon::Camera) {
    // A camera body with its viewfinder bump and a lens ring.
    const float w = 0.56f * s, h = 0.38f * s;
    const Vec2 bodyMin(c.x - 0.5f * w, c.y - 0.42f * h), bodyMax(c.x + 0.5f * w, c.y + 0.58f * h);
    fill(Vec2(c.x - 0.16f * w, bodyMin.y - 0.22f * h), Vec2(c.x + 0.16f * w, bodyMin.y + 0.1f * h),
         0.08f * s);
    fill(bodyMin, bodyMax, 0.08f * s);
    const ImVec2 lens(c.x, 0.5f * (bodyMin.y + bodyMax.y));
    list->AddCircleFilled(lens, 0.34f * h,
                          ToImColor(look.background.a > 0.0f
                                        ? Color(look.background.r, look.background.g, look.background.b, 1.0f)
                                        : kBlack));
    list->AddCircleFilled(lens, 0.2f * h, ink);
  }
}

// Labels and boxes skip Interact and use up no id, so one may appear or vanish without disturbing
// a held button.
void GuiContext::Label(const Rect& r, const std::string& text, const GuiStyle& style) {
  if (!interactive()) return;
  Place(GuiControl::Label, r, text);
  DrawBackground(r, style, style.normal);
  DrawText(r, text, style, style.normal);
}

void GuiContext::Box(const Rect& r, const std::string& text, const GuiStyle& style) {
  if (!interactive()) return;
  Place(GuiControl::Box, r, text);
  DrawBackground(r, style, style.normal);
  // A copy, because a box writes its text at the top centre whatever the style's alignment says.
  GuiStyle title = style;
  title.alignment = TextAnchor::UpperCenter;
  DrawText(r, text, title, style.normal);
}

bool GuiContext::Button(const Rect& r, const std::string& text, const GuiStyle& style) {
  if (!interactive()) return false;
  Place(GuiControl::Button, r, text);
  const Pointer p = Interact(r);
  const GuiLook& look = LookFor(style, p, false);
  DrawBackground(r, style, look);
  DrawIcon(r, style.icon, look);
  DrawText(r, text, style, look);
  return p.clicked;
}

int GuiContext::Toolbar(const Rect& r, int selected, const std::vector<std::string>& texts,
                        const GuiStyle& style) {
  if (!interactive() || texts.empty()) return selected;
  // Equal cells: 300 px with three texts gives cells starting at 0, 100 and 200 px. Each cell is a
  // control of its own, with its own id and placed entry.
  const float w = r.size().x / static_cast<float>(texts.size());
  int chosen = selected;
  for (size_t i = 0; i < texts.size(); ++i) {
    const Rect cell = Rect::XYWH(r.min.x + w * static_cast<float>(i), r.min.y, w, r.size().y);
    Place(GuiControl::Toolbar, cell, texts[i]);
    const Pointer p = Interact(cell);
    if (p.clicked) chosen = static_cast<int>(i);
    // Compared with `selected`, not `chosen`: the mark moves once the caller passes the returned
    // index back in. An index outside the row marks no cell.
    const GuiLook& look = LookFor(style, p, static_cast<int>(i) == selected);
    DrawBackground(cell, style, look);
    DrawText(cell, texts[i], style, look);
  }
  return chosen;
}

bool GuiContext::Toggle(const Rect& r, bool value, const std::string& text, const GuiStyle& style) {
  if (!interactive()) return value;
  Place(GuiControl::Toggle, r, text);
  const Pointer p = Interact(r);
  const bool now = p.clicked ? !value : value;
  const GuiLook& look = LookFor(style, p, now);
  DrawBackground(r, style, look);
  if (now && drawn_) {
    // The mark inside the check box, which is the background as the overflow shapes it.
    const Rect box = Grown(r, style.overflow);
    const Vec2 size = box.size();
    const float inset = kCheckInset * std::min(size.x, size.y);
    const float stroke = std::max(1.5f, kCheckStroke * std::min(size.x, size.y));
    const ImVec2 a(box.min.x + inset, box.min.y + 0.52f * size.y);
    const ImVec2 b(box.min.x + 0.42f * size.x, box.max.y - inset);
    const ImVec2 c(box.max.x - inset, box.min.y + inset);
    ImDrawList* list = ImGui::GetWindowDrawList();
    list->AddLine(a, b, ToImColor(look.text), stroke);
    list->AddLine(b, c, ToImColor(look.text), stroke);
  }
  DrawText(r, text, style, look);
  return now;
}

// While held, the value comes from the pointer's absolute position, so pressing anywhere on the
// track jumps the knob there. A value outside the two ends comes back clamped even when nobody
// touches the slider.
float GuiContext::HorizontalSlider(const Rect& r, float value, float leftValue, float rightValue,
                                   const GuiStyle& slider, const GuiStyle& thumb) {
  if (!interactive()) return value;
  const Rect track = Fixed(r, slider);
  Place(GuiControl::Slider, track, "");
  const Pointer p = Interact(track);
  // The knob is a square as high as the track unless the thumb style fixes its size.
  const Rect knob0 = Fixed(Rect::XYWH(track.min.x, track.min.y, track.size().y, track.size().y), thumb);
  const float travel = std::max(track.size().x - knob0.size().x, 0.0f);
  const float lo = std::min(leftValue, rightValue), hi = std::max(leftValue, rightValue);
  float v = std::clamp(value, lo, hi);
  if (p.held && travel > 0.0f) {
    // Half a knob is taken off so that the knob's centre follows the pointer. On a 200 px track at
    // x = 0 with a 20 px knob, travel is 180, and a pointer at 100 gives 0.5; ends of 10 and 0
    // then make the value 5.
    const float t =
        std::clamp((ImGui::GetIO().MousePos.x - track.min.x - 0.5f * knob0.size().x) / travel, 0.0f, 1.0f);
    v = std::lerp(leftValue, rightValue, t);  // exact at both ends
  }
  // Equal ends would divide by zero, so the knob rests at the left. With the larger value on the
  // left both differences are negative, and t still runs from 0 to 1.
  const float t = rightValue != leftValue ? (v - leftValue) / (rightValue - leftValue) : 0.0f;
  DrawBackground(track, slider, LookFor(slider, p, false));
  // A knob higher than the track gets a negative vertical shift and sticks out equally above and
  // below.
  const Vec2 shift(t * travel, 0.5f * (track.size().y - knob0.size().y));
  const Rect knob{knob0.min + shift, knob0.max + shift};
  DrawBackground(knob, thumb, LookFor(thumb, p, false));
  return v;
}

}  // namespace rv
