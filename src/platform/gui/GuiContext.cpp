#include "platform/gui/GuiContext.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/gui/AssetFile.h"

namespace rv {

namespace {

// Condensed bold keeps long Russian words inside the phone-sized controls; plain bold is the
// fallback on a machine without the extra DejaVu faces.
constexpr const char* kFontNames[] = {"DejaVuSansCondensed-Bold.ttf", "DejaVuSans-Bold.ttf"};

// Where the fonts may be, in order: the game's installed data folder, then the folder it was built
// for (the system's font folder, where a game run from its build folder finds them, or the
// package's assets on a phone).
std::vector<std::string> FontFolders() {
  std::vector<std::string> folders;
  if (const std::string installed = Device::dataFolder(); !installed.empty())
    folders.push_back(installed + "/fonts");
  folders.push_back(ROADVANE_FONT_DIR);
  return folders;
}
// Latin with its accents, the Russian alphabet with Ё, the ellipsis, and the check and cross marks:
// all the game writes, and a small atlas even with a dozen sizes in it.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0400, 0x045F, 0x2026, 0x2026,
                                    0x2713, 0x2713, 0x2717, 0x2717, 0};
constexpr float kMinDeltaSeconds = 1.0f / 1000.0f;  // ImGui needs time to move on
constexpr int kMinFontSize = 4;                     // px; smaller asks get this
constexpr int kMaxFontSize = 400;                   // px; larger asks get this
constexpr ImGuiWindowFlags kScreenFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoScrollWithMouse;

// px; room across for a glyph of the largest size, so that every size can be added below the others.
constexpr int kAtlasWidth = 2048;
// px; larger sizes gain nothing they show from oversampling across, and cost three times the time.
constexpr int kOversampledUpTo = 24;
constexpr int kSmallOversample = 3;

int ClampSize(int px) { return std::clamp(px, kMinFontSize, kMaxFontSize); }

// `px` of the TrueType `fontFile`, or of ImGui's own font when there is none.
ImFont* AddFont(ImFontAtlas& atlas, int px, std::vector<unsigned char>& fontFile) {
  ImFontConfig config;
  config.SizePixels = static_cast<float>(px);
  config.OversampleH = px <= kOversampledUpTo ? kSmallOversample : 1;
  // The bytes stay the context's: every size shares them.
  config.FontDataOwnedByAtlas = false;
  // ImGui aborts on a font file it cannot read, so a missing one falls back to its own font.
  return fontFile.empty() ? atlas.AddFontDefault(&config)
                          : atlas.AddFontFromMemoryTTF(fontFile.data(), static_cast<int>(fontFile.size()),
                                                       static_cast<float>(px), &config, kGlyphRanges);
}

// Moves a font's glyphs in the atlas's height: each row `v` becomes `v * scale + offset`.
void MoveRows(ImFont& font, float scale, float offset) {
  for (ImFontGlyph& g : font.Glyphs) {
    g.V0 = g.V0 * scale + offset;
    g.V1 = g.V1 * scale + offset;
  }
}

}  // namespace

GuiContext::GuiContext() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of the GUI's layout is kept between runs
  io.LogFilename = nullptr;
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowPadding = ImVec2(0.0f, 0.0f);
  style.WindowBorderSize = 0.0f;
  style.ItemSpacing = ImVec2(0.0f, 0.0f);
  RequestFont(kDefaultFontSize);
  if (previous) ImGui::SetCurrentContext(previous);
}

GuiContext::~GuiContext() { ImGui::DestroyContext(context_); }

void GuiContext::RequestFont(int px) {
  px = ClampSize(px);
  if (!fonts_.count(px)) wanted_.insert(px);
}

ImFont* GuiContext::Font(int px) {
  px = ClampSize(px);
  if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
  wanted_.insert(px);
  if (fonts_.empty()) return nullptr;
  auto above = fonts_.lower_bound(px);
  if (above == fonts_.end()) return std::prev(above)->second;
  if (above == fonts_.begin()) return above->second;
  auto below = std::prev(above);
  return (above->first - px < px - below->first) ? above->second : below->second;
}

void GuiContext::Prepare() {
  ImGui::SetCurrentContext(context_);
  // ImGui opens no frame without a font, so even an undrawn GUI has its first.
  if (!wanted_.empty() && (drawn_ || fonts_.empty())) BuildFonts();
}

void GuiContext::BuildFonts() {
  // A window dragged through many sizes would grow the atlas without end: start it over.
  LoadFontFile();
  if (fonts_.empty() || fonts_.size() + wanted_.size() > static_cast<size_t>(kMaxFonts)) {
    BuildAtlas();
  } else {
    for (int px : wanted_) AppendFont(px);
  }
  wanted_.clear();
  // The window sees the cleared id and uploads the new atlas.
  ImGui::GetIO().Fonts->SetTexID(nullptr);
  ImGui::GetIO().FontDefault = Font(kDefaultFontSize);
}

void GuiContext::BuildAtlas() {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  for (const auto& [px, font] : fonts_) wanted_.insert(px);
  atlas.Clear();
  fonts_.clear();
  addedSizes_.clear();
  atlas.TexDesiredWidth = kAtlasWidth;
  atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  for (int px : wanted_) fonts_[px] = AddFont(atlas, px, fontFile_);
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
}

void GuiContext::AppendFont(int px) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  auto part = std::make_unique<ImFontAtlas>();
  part->TexDesiredWidth = atlas.TexWidth;
  part->Flags |=
      ImFontAtlasFlags_NoPowerOfTwoHeight | ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoBakedLines;
  ImFont* font = AddFont(*part, px, fontFile_);
  unsigned char* added = nullptr;
  int width = 0, height = 0;
  part->GetTexDataAsAlpha8(&added, &width, &height);
  // The new glyphs go below the old, so the old keep their pixels; only their share of the
  // atlas's height shrinks.
  const size_t rowBytes = static_cast<size_t>(atlas.TexWidth);
  const int top = atlas.TexHeight;
  const int grownHeight = top + height;
  auto* grown = static_cast<unsigned char*>(IM_ALLOC(rowBytes * static_cast<size_t>(grownHeight)));
  std::memcpy(grown, atlas.TexPixelsAlpha8, rowBytes * static_cast<size_t>(top));
  std::memcpy(grown + rowBytes * static_cast<size_t>(top), added, rowBytes * static_cast<size_t>(height));
  atlas.ClearTexData();
  atlas.TexPixelsAlpha8 = grown;
  atlas.TexHeight = grownHeight;
  atlas.TexUvScale =
      ImVec2(1.0f / static_cast<float>(atlas.TexWidth), 1.0f / static_cast<float>(grownHeight));
  const float kept = static_cast<float>(top) / static_cast<float>(grownHeight);
  atlas.TexUvWhitePixel.y *= kept;
  for (ImVec4& line : atlas.TexUvLines) {
    line.y *= kept;
    line.w *= kept;
  }
  for (const auto& [size, built] : fonts_) MoveRows(*built, kept, 0.0f);
  MoveRows(*font, static_cast<float>(height) / static_cast<float>(grownHeight), kept);
  // The glyphs are copied out and the font file is read: the part keeps only the font's tables.
  part->ClearTexData();
  part->ClearInputData();
  fonts_[px] = font;
  addedSizes_.push_back(std::move(part));
}

void GuiContext::LoadFontFile() {
  static bool warned = false;
  if (!fontFile_.empty() || warned) return;
  std::string error;
  for (const std::string& folder : FontFolders())
    for (const char* name : kFontNames)
      if (auto bytes = ReadAssetFile(folder + "/" + name, error); bytes && !bytes->empty()) {
        fontFile_ = std::move(*bytes);
        return;
      }
  log::Warning(std::string("font ") + kFontNames[0] + " not found; Russian text will not show");
  warned = true;
}

void GuiContext::BeginFrame(const Input& input, const Device& device, float deltaSeconds) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  screen_ = Vec2(static_cast<float>(device.screenWidth()), static_cast<float>(device.screenHeight()));
  io.DisplaySize = ImVec2(screen_.x, screen_.y);
  io.DeltaTime = std::max(deltaSeconds, kMinDeltaSeconds);
  // The mouse stands in for a finger; on a touch screen the first finger is the pointer.
  Vec2 pointer = input.pointerPosition();
  bool down = input.pointerHeld();
  int followed = Input::kMouseId;
  const bool mouseActed = std::any_of(input.pointerEvents().begin(), input.pointerEvents().end(),
                                      [](const PointerEvent& e) { return e.id == Input::kMouseId; });
  if (!down && !mouseActed && !input.touches().empty()) {
    const Touch& first = input.touches().front();
    pointer = first.position;
    down = first.phase != Touch::Phase::Ended;
    followed = first.id;
  }
  for (const PointerEvent& e : input.pointerEvents())
    if (e.id == followed) pending_.push_back(e);
  // ImGui reads one state of the button a frame: a press and a lift that came in one frame reach
  // it in two, so that its buttons see the click.
  if (!pending_.empty()) {
    pointer = pending_.front().position;
    down = pending_.front().down;
    pending_.pop_front();
  }
  io.MousePos = ImVec2(pointer.x, pointer.y);
  io.MouseDown[ImGuiMouseButton_Left] = down;
  // The added sizes are drawn from the GUI's atlas, and ImGui checks a font's atlas is the one drawn.
  for (const auto& part : addedSizes_) part->SetTexID(io.Fonts->TexID);
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::Begin("##screen", nullptr, kScreenFlags);
  inFrame_ = true;
}

void GuiContext::BeginPass(GuiPass pass) {
  pass_ = pass;
  nextId_ = 0;
  if (pass == GuiPass::Repaint) placing_.clear();
}

void GuiContext::EndFrame() {
  ImGui::SetCurrentContext(context_);
  ImGui::End();
  if (drawn_)
    ImGui::Render();
  else
    ImGui::EndFrame();
  inFrame_ = false;
  placedShown_ = std::move(placing_);
  placing_.clear();
}

void GuiContext::BeginOverlay() {
  if (!inFrame_) return;
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSize(ImVec2(screen_.x, screen_.y));
  // A window begun later than the screen's lies above it, and ImGui hands the pointer to the top one.
  ImGui::Begin("##overlay", nullptr, kScreenFlags & ~ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
}

void GuiContext::EndOverlay() {
  if (inFrame_) ImGui::End();
}

const PlacedControl* GuiContext::FindPlaced(const std::string& text) const {
  for (const PlacedControl& c : placedShown_)
    if (c.text == text) return &c;
  return nullptr;
}

}  // namespace rv
