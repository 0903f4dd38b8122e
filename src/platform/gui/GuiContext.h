#pragma once
// The immediate-mode GUI of the game on Dear ImGui. The loop owns one, in windowed and headless
// runs alike: it opens a GUI frame after the scene is drawn, runs every component's OnGUI twice
// (a layout pass, then a drawing pass) and closes the frame; the window, when there is one, draws
// what the frame produced. Controls take pixel rectangles from the top-left corner of the screen
// and a style of the skin. They act in the drawing pass only, so a click is reported once.
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/gui/GuiSkin.h"
#include "platform/gui/Rect.h"

struct ImFont;
struct ImFontAtlas;
struct ImGuiContext;

namespace rv {

class Device;

enum class GuiControl { Label, Box, Button, Toolbar, Toggle, Slider };

// A control as the last drawing pass placed it: scripted drivers find what to press here.
struct PlacedControl {
  GuiControl kind;
  Rect rect;
  std::string text;
};

class GuiContext {
 public:
  static constexpr int kDefaultFontSize = 24;  // px, for styles that ask for none
  static constexpr int kMaxFonts = 40;         // sizes kept before the cache starts over

  GuiContext();
  ~GuiContext();
  GuiContext(const GuiContext&) = delete;
  GuiContext& operator=(const GuiContext&) = delete;

  // The loop's steps of a frame. Prepare builds fonts asked for since the last frame (the
  // window then uploads the atlas again); BeginFrame takes the screen size and the pointer.
  void Prepare();
  void BeginFrame(const Input& input, const Device& device, float deltaSeconds);
  void BeginPass(GuiPass pass);
  void EndFrame();
  bool inFrame() const { return inFrame_; }
  // Whether anything shows what the frame draws. Undrawn (a headless run), the controls still take
  // their places and the pointer, so that scripted taps find and press them, but nothing is drawn
  // and no fonts beyond the first are built.
  void SetDrawn(bool drawn) { drawn_ = drawn; }
  bool drawn() const { return drawn_; }
  GuiPass pass() const { return pass_; }
  // px, the screen of this frame.
  Vec2 screenSize() const { return screen_; }
  // Controls between these lie above everything else drawn in the frame and take the pointer from
  // whatever is below them.
  void BeginOverlay();
  void EndOverlay();

  // The font for `px` pixels. A size not built yet is built before the next frame; until then
  // the nearest built size is drawn scaled to `px`.
  ImFont* Font(int px);
  // Builds `px` with the next frame, so that the first frame that uses it shows it sharp.
  void RequestFont(int px);
  bool HasFont(int px) const { return fonts_.count(px) != 0; }

  // The platform's own label style, for controls drawn without a skin.
  const GuiStyle& defaultLabel() const { return defaultLabel_; }

  // Controls.
  void Label(const Rect& r, const std::string& text, const GuiStyle& style);
  void Box(const Rect& r, const std::string& text, const GuiStyle& style);
  bool Button(const Rect& r, const std::string& text, const GuiStyle& style);
  // A row of exclusive buttons; the index of the one clicked, or `selected`.
  int Toolbar(const Rect& r, int selected, const std::vector<std::string>& texts, const GuiStyle& style);
  bool Toggle(const Rect& r, bool value, const std::string& text, const GuiStyle& style);
  // `leftValue` at the left end and `rightValue` at the right end; either may be the larger.
  float HorizontalSlider(const Rect& r, float value, float leftValue, float rightValue,
                         const GuiStyle& slider, const GuiStyle& thumb);

  // What the last drawing pass placed, in order.
  const std::vector<PlacedControl>& placed() const { return placedShown_; }
  // The first control of the last drawing pass with this text; null when there is none.
  const PlacedControl* FindPlaced(const std::string& text) const;

 private:
  bool interactive() const { return inFrame_ && pass_ == GuiPass::Repaint; }
  // The pointer's state over `r` for this control, in the drawing pass: clicked, hovered, held.
  struct Pointer {
    bool clicked = false;
    bool hovered = false;
    bool held = false;
  };
  Pointer Interact(const Rect& r);
  void Place(GuiControl kind, const Rect& r, const std::string& text);
  void DrawBackground(const Rect& r, const GuiStyle& style, const GuiLook& look) const;
  void DrawText(const Rect& r, const std::string& text, const GuiStyle& style, const GuiLook& look);
  void DrawIcon(const Rect& r, GuiIcon icon, const GuiLook& look) const;
  static const GuiLook& LookFor(const GuiStyle& style, const Pointer& p, bool on);
  void BuildFonts();
  // The first of the font files that reads, once; empty when none does.
  void LoadFontFile();
  // Builds the first sizes, or all again, into the GUI's atlas.
  void BuildAtlas();
  // Adds one size below what the atlas holds, leaving the sizes built before as they are.
  void AppendFont(int px);

  ImGuiContext* context_ = nullptr;
  GuiStyle defaultLabel_;
  std::map<int, ImFont*> fonts_;         // by pixel size
  std::vector<unsigned char> fontFile_;  // the TrueType bytes every size is made from
  // The sizes added after the first build, each built on its own and copied into the GUI's atlas:
  // they keep their glyphs here.
  std::vector<std::unique_ptr<ImFontAtlas>> addedSizes_;
  std::set<int> wanted_;  // sizes to build before the next frame
  bool inFrame_ = false;
  bool drawn_ = true;
  Vec2 screen_{0.0f};
  GuiPass pass_ = GuiPass::Layout;
  int nextId_ = 0;
  std::vector<PlacedControl> placing_;
  std::vector<PlacedControl> placedShown_;
  std::deque<PointerEvent> pending_;  // presses and lifts not yet handed to ImGui, one a frame
};

}  // namespace rv
