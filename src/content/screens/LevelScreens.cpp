#include "content/screens/LevelScreens.h"

#include "content/screens/AdSettings.h"
#include "platform/core/GameObject.h"
#include "platform/gui/GuiSkin.h"
#include "play/LaunchTimer.h"
#include "play/RunController.h"

namespace rv::content {

namespace {

// Colours: a night-blue glass for panels, white text, one warm accent for what the thumb presses.
const Color kGlass{0.04f, 0.07f, 0.12f, 0.62f};
const Color kGlassDeep{0.04f, 0.06f, 0.1f, 0.86f};
const Color kGlassHover{0.12f, 0.18f, 0.28f, 0.8f};
const Color kAccent{1.0f, 0.56f, 0.1f, 0.96f};
const Color kAccentPressed{0.86f, 0.4f, 0.02f, 1.0f};
const Color kEdge{1.0f, 1.0f, 1.0f, 0.28f};
const Color kGold{1.0f, 0.84f, 0.22f, 1.0f};
const Color kMint{0.45f, 1.0f, 0.55f, 1.0f};
const Color kSoftText{0.8f, 0.88f, 1.0f, 1.0f};
const Color kDanger{1.0f, 0.33f, 0.27f, 1.0f};
const Color kTrack{0.2f, 0.26f, 0.36f, 0.95f};
const Color kToggleEdge{0.85f, 0.9f, 1.0f, 0.9f};
constexpr float kRound = 14.0f;      // px, corner radius of panels
constexpr float kRoundSmall = 8.0f;  // px
constexpr float kPill = 1000.0f;     // px: as round as the control allows
constexpr float kEdgeWidth = 2.0f;   // px

GuiStyle Panel(const Color& background, const Color& text, float rounding,
               TextAnchor alignment = TextAnchor::MiddleCenter) {
  GuiStyle s;
  s.normal = GuiLook{background, text, {}};
  s.hover = s.active = s.onNormal = s.normal;
  s.rounding = rounding;
  s.alignment = alignment;
  return s;
}

// A pressable panel: lighter under the pointer, the accent while held.
GuiStyle Pressable(const Color& background, float rounding, TextAnchor alignment = TextAnchor::MiddleCenter) {
  GuiStyle s = Panel(background, kWhite, rounding, alignment);
  s.normal.border = s.hover.border = kEdge;
  s.borderWidth = kEdgeWidth;
  s.hover.background = kGlassHover;
  s.active.background = kAccentPressed;
  return s;
}

GuiStyle IconButton(GuiIcon icon) {
  GuiStyle s = Pressable(kGlass, kPill);
  s.icon = icon;
  return s;
}

}  // namespace

std::shared_ptr<GuiSkin> LevelSkin() {
  auto skin = std::make_shared<GuiSkin>();
  skin->label = Panel({}, kSoftText, 0.0f);
  skin->box = Panel(kGlassDeep, kWhite, kRound);
  skin->button = Pressable(kGlass, kRound);
  skin->toggle = Panel(kTrack, kWhite, kRoundSmall, TextAnchor::MiddleLeft);
  skin->toggle.onNormal.background = kAccent;
  skin->toggle.hover.background = kGlassHover;
  // A light edge shows a switched-off box on the dark page.
  skin->toggle.normal.border = skin->toggle.hover.border = kToggleEdge;
  skin->toggle.borderWidth = kEdgeWidth;
  // The countdown is drawn twice: the dark copy is its shadow.
  skin->textArea = Panel({}, Color(0.0f, 0.0f, 0.0f, 0.85f), 0.0f, TextAnchor::MiddleLeft);
  skin->textArea.textShadow = false;
  skin->textField = Panel({}, kWhite, 0.0f, TextAnchor::MiddleLeft);
  skin->textField.textShadow = false;

  skin->SetStyle("Speedometr", Panel(kGlass, kWhite, kRound));
  skin->SetStyle("Money", Panel(kGlass, kGold, kPill));
  skin->SetStyle("SchetBonus", Panel(kGlass, kMint, kRound));
  skin->SetStyle("Camera", IconButton(GuiIcon::Camera));
  skin->SetStyle("Pause", IconButton(GuiIcon::Pause));
  // The title stands over the first button (their rectangles overlap): text only.
  skin->SetStyle("namePAUSE", Panel({}, kWhite, 0.0f));
  skin->SetStyle("PauseButton", Pressable(kGlassDeep, kRound));
  skin->SetStyle("NastroFon", Panel(kGlassDeep, kWhite, kRound));
  GuiStyle choice = Pressable(kTrack, kRoundSmall);
  choice.onNormal = GuiLook{kAccent, kWhite, kEdge};
  skin->SetStyle("SettingButton", choice);
  skin->SetStyle("SensitivityFon", Panel(kTrack, kWhite, kPill));
  GuiStyle thumb = Panel(kWhite, kWhite, kPill);
  thumb.normal.border = thumb.hover.border = thumb.active.border = kAccent;
  thumb.borderWidth = 3.0f;
  skin->SetStyle("SensitivityThumb", thumb);
  GuiStyle ok = Pressable(kAccent, kRoundSmall);
  ok.hover.background = Color(1.0f, 0.66f, 0.25f, 1.0f);
  skin->SetStyle("ok", ok);
  GuiStyle over = Panel(kGlassDeep, kDanger, kRound, TextAnchor::UpperCenter);
  over.normal.border = kDanger;
  over.borderWidth = kEdgeWidth;
  skin->SetStyle("GameOverFon", over);
  skin->SetStyle("km", Panel({}, kWhite, 0.0f, TextAnchor::MiddleLeft));
  GuiStyle crashStyle = Pressable(kAccent, kRoundSmall);
  crashStyle.hover.background = Color(1.0f, 0.66f, 0.25f, 1.0f);
  skin->SetStyle("StolkButton", crashStyle);
  return skin;
}

void AddLevelScreens(GameObject& car, RunController& run) {
  run.screens.PauseSkin = LevelSkin();
  run.bannerUnitId = ads::kLevelBannerUnit;
  run.interstitialUnitId = ads::kLevelInterstitialUnit;
  car.AddComponent<LaunchTimer>()->referenceSeconds = kReferenceZeroTo100;
}

}  // namespace rv::content
