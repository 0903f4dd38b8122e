#include "platform/gui/Painter.h"

#include <imgui.h>

#include "platform/gui/GuiContext.h"

namespace rv {

namespace {
ImDrawList* List(void* list) { return static_cast<ImDrawList*>(list); }
ImVec2 ToIm(const Vec2& v) { return ImVec2(v.x, v.y); }
ImU32 ToIm(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
}  // namespace

Painter::Painter(GuiContext& gui) : gui_(gui), list_(ImGui::GetBackgroundDrawList()) {}

void Painter::FillRect(const Rect& r, const Color& color, float rounding) {
  List(list_)->AddRectFilled(ToIm(r.min), ToIm(r.max), ToIm(color), rounding);
}

void Painter::StrokeRect(const Rect& r, const Color& color, float rounding, float thickness) {
  List(list_)->AddRect(ToIm(r.min), ToIm(r.max), ToIm(color), rounding, 0, thickness);
}

void Painter::FillConvex(const std::vector<Vec2>& points, const Color& color) {
  std::vector<ImVec2> im;
  im.reserve(points.size());
  for (const Vec2& p : points) im.push_back(ToIm(p));
  List(list_)->AddConvexPolyFilled(im.data(), static_cast<int>(im.size()), ToIm(color));
}

void Painter::DrawText(const Rect& r, const std::string& text, float fontSize, const Color& color, TextAlign align) {
  ImFont* font = gui_.Font(static_cast<int>(fontSize));
  if (!font) return;
  const ImVec2 size = font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, text.c_str());
  float x = r.min.x;
  if (align == TextAlign::Center) x = r.center().x - size.x * 0.5f;
  if (align == TextAlign::Right) x = r.max.x - size.x;
  const float y = r.center().y - size.y * 0.5f;
  List(list_)->AddText(font, fontSize, ImVec2(x, y), ToIm(color), text.c_str());
}

void Painter::PushClip(const Rect& r) { List(list_)->PushClipRect(ToIm(r.min), ToIm(r.max), true); }

void Painter::PopClip() { List(list_)->PopClipRect(); }

}  // namespace rv
