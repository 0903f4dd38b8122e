#include "platform/gui/Painter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/gui/GuiContext.h"
#include "platform/render/Texture.h"

namespace rv {

namespace {
ImDrawList* List(void* list) { return static_cast<ImDrawList*>(list); }
ImVec2 ToIm(const Vec2& v) { return ImVec2(v.x, v.y); }
std::vector<ImVec2> ToIm(const std::vector<Vec2>& points) {
  std::vector<ImVec2> im;
  im.reserve(points.size());
  for (const Vec2& p : points) im.push_back(ToIm(p));
  return im;
}
ImU32 ToIm(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// px kept clear beyond half the smaller side: Dear ImGui keeps 1, and a stroked rectangle about
// half a pixel more.
constexpr float kRoundingMargin = 1.5f;
constexpr float kLeastRounding = 0.5f;  // px
}  // namespace

float DrawnRounding(const Rect& r, float rounding) {
  const Vec2 size = r.size();
  const float fits = 0.5f * std::min(std::fabs(size.x), std::fabs(size.y)) - kRoundingMargin;
  const float used = std::min(rounding, fits);
  return used >= kLeastRounding && std::isfinite(used) ? used : 0.0f;
}

Painter::Painter(GuiContext& gui)
    : gui_(gui), list_(gui.drawn() ? ImGui::GetBackgroundDrawList() : nullptr) {}

void Painter::FillRect(const Rect& r, const Color& color, float rounding) {
  if (!list_) return;
  List(list_)->AddRectFilled(ToIm(r.min), ToIm(r.max), ToIm(color), DrawnRounding(r, rounding));
}

void Painter::StrokeRect(const Rect& r, const Color& color, float rounding, float thickness) {
  if (!list_) return;
  List(list_)->AddRect(ToIm(r.min), ToIm(r.max), ToIm(color), DrawnRounding(r, rounding), 0, thickness);
}

void Painter::FillConvex(const std::vector<Vec2>& points, const Color& color) {
  if (!list_) return;
  const std::vector<ImVec2> im = ToIm(points);
  List(list_)->AddConvexPolyFilled(im.data(), static_cast<int>(im.size()), ToIm(color));
}

void Painter::StrokeLine(const std::vector<Vec2>& points, const Color& color, float thickness) {
  if (!list_ || points.size() < 2) return;
  const std::vector<ImVec2> im = ToIm(points);
  List(list_)->AddPolyline(im.data(), static_cast<int>(im.size()), ToIm(color), ImDrawFlags_None, thickness);
}

void Painter::DrawPicture(const Rect& r, const Texture2D& picture, const Color& tint) {
  if (!list_) return;
  // One cell between each four neighbouring pixel centres, its corners coloured by them: the GUI's
  // gradients do the blending, so the picture needs no texture of its own on the GPU.
  const int w = picture.width(), h = picture.height();
  const Vec2 cell = r.size() / Vec2(static_cast<float>(w), static_cast<float>(h));
  auto corner = [&](int x, int y) { return ToIm(picture.GetPixel(x, y) * tint); };
  // Screen y grows downwards, picture rows upwards.
  auto at = [&](float x, float y) {
    return ImVec2(r.min.x + (x + 0.5f) * cell.x, r.max.y - (y + 0.5f) * cell.y);
  };
  for (int y = -1; y < h; ++y)
    for (int x = -1; x < w; ++x) {
      const ImVec2 bottomLeft = at(static_cast<float>(x), static_cast<float>(y));
      const ImVec2 topRight = at(static_cast<float>(x + 1), static_cast<float>(y + 1));
      const ImVec2 min(std::max(bottomLeft.x, r.min.x), std::max(topRight.y, r.min.y));
      const ImVec2 max(std::min(topRight.x, r.max.x), std::min(bottomLeft.y, r.max.y));
      List(list_)->AddRectFilledMultiColor(min, max, corner(x, y + 1), corner(x + 1, y + 1), corner(x + 1, y),
                                           corner(x, y));
    }
}

void Painter::DrawText(const Rect& r, const std::string& text, float fontSize, const Color& color,
                       TextAlign align) {
  if (!list_) return;
  ImFont* font = gui_.Font(static_cast<int>(fontSize));
  if (!font) return;
  const ImVec2 size = font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, text.c_str());
  float x = r.min.x;
  if (align == TextAlign::Center) x = r.center().x - size.x * 0.5f;
  if (align == TextAlign::Right) x = r.max.x - size.x;
  const float y = r.center().y - size.y * 0.5f;
  List(list_)->AddText(font, fontSize, ImVec2(x, y), ToIm(color), text.c_str());
}

void Painter::DrawRuns(const Rect& r, const std::vector<TextRun>& runs, float fontSize, TextAlign align) {
  if (!list_) return;
  ImFont* font = gui_.Font(static_cast<int>(fontSize));
  if (!font) return;
  float width = 0.0f, height = 0.0f;
  for (const TextRun& run : runs) {
    const ImVec2 size = font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, run.text.c_str());
    width += size.x;
    height = std::max(height, size.y);
  }
  float x = r.min.x;
  if (align == TextAlign::Center) x = r.center().x - width * 0.5f;
  if (align == TextAlign::Right) x = r.max.x - width;
  const float y = r.center().y - height * 0.5f;
  for (const TextRun& run : runs) {
    List(list_)->AddText(font, fontSize, ImVec2(x, y), ToIm(run.color), run.text.c_str());
    x += font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, run.text.c_str()).x;
  }
}

void Painter::DrawWrapped(const Rect& r, const std::string& text, float fontSize, const Color& color) {
  if (!list_) return;
  ImFont* font = gui_.Font(static_cast<int>(fontSize));
  if (font) List(list_)->AddText(font, fontSize, ToIm(r.min), ToIm(color), text.c_str(), nullptr, r.size().x);
}

void Painter::PushClip(const Rect& r) {
  if (list_) List(list_)->PushClipRect(ToIm(r.min), ToIm(r.max), true);
}

void Painter::PopClip() {
  if (list_) List(list_)->PopClipRect();
}

}  // namespace rv
