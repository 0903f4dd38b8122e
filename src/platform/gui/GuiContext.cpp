#include "platform/gui/GuiContext.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdlib>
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
// Latin with its accents, the Russian alphabet with Ё, and the ellipsis: all the game writes, and
// a small atlas even with a dozen sizes in it.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0400, 0x045F, 0x2026, 0x2026, 0};
constexpr float kMinDeltaSeconds = 1.0f / 1000.0f;  // ImGui needs time to move on
constexpr int kMinFontSize = 4;                     // px; smaller asks get this
constexpr int kMaxFontSize = 400;                   // px; larger asks get this
constexpr ImGuiWindowFlags kScreenFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoScrollWithMouse;

int ClampSize(int px) { return std::clamp(px, kMinFontSize, kMaxFontSize); }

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
  if (!wanted_.empty()) BuildFonts();
}

void GuiContext::BuildFonts() {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  // A window dragged through many sizes would grow the atlas without end: start it over.
  if (fonts_.size() + wanted_.size() > static_cast<size_t>(kMaxFonts)) {
    for (const auto& [px, font] : fonts_) wanted_.insert(px);
    atlas.Clear();
    fonts_.clear();
  }
  LoadFontFile();
  for (int px : wanted_) {
    ImFontConfig config;
    config.SizePixels = static_cast<float>(px);
    // The bytes stay the context's: every size shares them.
    config.FontDataOwnedByAtlas = false;
    // ImGui aborts on a font file it cannot read, so a missing one falls back to its own font.
    fonts_[px] = fontFile_.empty()
                     ? atlas.AddFontDefault(&config)
                     : atlas.AddFontFromMemoryTTF(fontFile_.data(), static_cast<int>(fontFile_.size()),
                                                  static_cast<float>(px), &config, kGlyphRanges);
  }
  wanted_.clear();
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
  // The window sees the cleared id and uploads the new atlas.
  atlas.SetTexID(nullptr);
  ImGui::GetIO().FontDefault = Font(kDefaultFontSize);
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
  ImGui::Render();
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
