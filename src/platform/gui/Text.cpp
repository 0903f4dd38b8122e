/*
 * Splits text with colour tags into runs of one colour, and picks the painter call that suits the
 * label's settings. Runs scans the text once, gathering plain characters until a tag changes the
 * colour, and keeps the open colours on a stack so that tags can nest.
 */
#include "platform/gui/Text.h"

#include <cstdlib>
#include <optional>

namespace rv {

namespace {

constexpr const char* kOpen = "<color=";
constexpr const char* kClose = "</color>";

struct NamedColor {
  const char* name;
  Color color;
};
const NamedColor kNamedColors[] = {
    {"white", kWhite},
    {"black", kBlack},
    {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"green", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"yellow", {1.0f, 0.92f, 0.016f, 1.0f}},
    {"orange", {1.0f, 0.65f, 0.0f, 1.0f}},
    {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},
};

std::optional<Color> ParseColor(const std::string& s) {
  for (const NamedColor& c : kNamedColors)
    if (s == c.name) return c.color;
  constexpr size_t kHexLength = 7;  // #rrggbb
  if (s.size() != kHexLength || s[0] != '#') return std::nullopt;
  char* end = nullptr;
  // "#ff8000" reads as 0xff8000, which splits into 255, 128 and 0. If parsing stops before the end
  // of the string, the colour is refused.
  const unsigned long rgb = std::strtoul(s.c_str() + 1, &end, 16);
  if (*end) return std::nullopt;
  return ColorFromBytes(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                        static_cast<int>(rgb & 0xFF));
}

void Append(std::vector<TextRun>& runs, const std::string& text, const Color& color) {
  if (!text.empty()) runs.push_back({text, color});
}

}  // namespace

std::vector<TextRun> Text::Runs(const std::string& text, const Color& color) {
  std::vector<TextRun> runs;
  // The base colour stays at the bottom, so back() is valid throughout; a closing tag pops only
  // while a nested colour lies above it.
  std::vector<Color> colors{color};  // nested colours, innermost last
  size_t at = 0;
  std::string pending;
  while (at < text.size()) {
    if (text.compare(at, std::char_traits<char>::length(kOpen), kOpen) == 0) {
      const size_t nameStart = at + std::char_traits<char>::length(kOpen);
      const size_t close = text.find('>', nameStart);
      if (close != std::string::npos)
        if (std::optional<Color> c = ParseColor(text.substr(nameStart, close - nameStart))) {
          // The text before the tag still has the outer colour, so it goes out before the push. In
          // white text, "a", a red tag, "b", its closing tag and "c" give a white, a red and a
          // white run.
          Append(runs, pending, colors.back());
          pending.clear();
          colors.push_back(*c);
          at = close + 1;
          continue;
        }
    } else if (colors.size() > 1 && text.compare(at, std::char_traits<char>::length(kClose), kClose) == 0) {
      Append(runs, pending, colors.back());
      pending.clear();
      colors.pop_back();
      at += std::char_traits<char>::length(kClose);
      continue;
    }
    // An opening tag with an unknown colour or no '>' also ends up here, and is shown as written.
    pending += text[at++];
  }
  // A tag left open colours the text up to the end.
  Append(runs, pending, colors.back());
  return runs;
}

void Text::Paint(Painter& painter) const {
  if (text.empty() || fontSize <= 0) return;
  const float size = static_cast<float>(fontSize);
  // Wrapping is chosen first, and hands the painter neither runs nor align.
  if (wrap)
    painter.DrawWrapped(rect(), text, size, color);
  else if (richText)
    painter.DrawRuns(rect(), Runs(text, color), size, align);
  else
    painter.DrawText(rect(), text, size, color, align);
}

}  // namespace rv
