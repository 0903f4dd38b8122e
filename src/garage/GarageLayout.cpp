#include "garage/GarageLayout.h"

#include <algorithm>

#include "ui/ScreenKit.h"

namespace rv {

namespace {

// Aspect rules: up to 2.17 wide the sheet spans the screen; beyond, three quarters of it; from 2.9
// a centred 2.9-wide area with black bars beside it and a sheet 2.175 heights wide.
constexpr float kWideAspect = 2.17f;
constexpr float kVeryWideAspect = 2.9f;
constexpr float kWideShare = 0.75f;
constexpr float kVeryWideSheet = 2.175f;
constexpr float kTabRowExtra = 0.29f;  // of U beyond U
constexpr float kSelectPanelAspect = 1.6f;

// Widths as shares of the screen height.
constexpr float kLock = 0.13f;
constexpr float kTab = 0.38f;
constexpr float kGraphicsMenu = 0.63f;
constexpr float kQualityThumb = 0.078f;
constexpr float kEffectThumb = 0.048f;
constexpr float kSoundMenu = 0.5f;
constexpr float kSoundThumb = 0.074f;
constexpr float kInfoMenu = 0.5f;
constexpr float kLangMenu = 0.5f;
constexpr float kModeMenu = 0.63f;
constexpr float kModeThumb = 0.078f;
constexpr float kColorMenu = 0.44f;
constexpr float kColorThumb = 0.0167f;
constexpr float kPaletteDivisor = 3.375f;
constexpr float kControlsMenu = 0.98f;
constexpr float kExitDialog = 0.574f;
constexpr float kAgreement = 0.89f;

// Font sizes: the screen height (or U) over these.
constexpr float kSheetLineFont = 26.0f;
constexpr float kFiguresFont = 48.0f;  // of U
constexpr float kBonusFont = 12.56f;
constexpr float kMainButtonsFont = 15.0f;
constexpr float kTabCaptionFont = 17.42f;
constexpr float kTabTitleFont = 20.7f;
constexpr float kQualityTextFont = 38.57f;
constexpr float kSmallLabelFont = 60.0f;
constexpr float kEffectTextsFont = 32.72f;
constexpr float kAppFont = 25.7f;
constexpr float kInfoSmallFont = 33.75f;
constexpr float kLanguagesFont = 28.4f;
constexpr float kTrafficFont = 16.6f;
constexpr float kTrafficNoShare = 0.03125f;  // of SH: one point under its neighbours on 1080 lines
constexpr float kLevelLabelsFont = 30.0f;
constexpr float kControlsFont = 45.0f;

// The tuning lists.
constexpr float kListMenu = 0.97f;
constexpr float kListEntry = 0.194f;
constexpr float kListSlot = 0.17f;  // leaves a gap of 0.024 between slots
constexpr float kListFirstSlot = 0.096f;
constexpr float kListPitch = 0.1944f;
constexpr float kListViewportShrink = 0.0112f;
constexpr float kListScrollGrow = 0.0185f;
constexpr int kListSlotsWithoutScroll = 5;
constexpr float kListBuyFont = 67.5f;
constexpr float kListXpFont = 49.0f;
constexpr float kListStageFont = 43.2f;

// The BONUS button's share of the usable width, and its caption's font as a share of that width
// that keeps "БОНУС" inside it.
constexpr float kBonusButton = 0.24f;
constexpr float kBonusCaptionPerWidth = 0.21f;

// A font of `length` over `divisor`, never under the readable minimum of a screen `height` high.
int Font(float length, float divisor, int height) {
  return Readable(static_cast<int>(length / divisor), height);
}

}  // namespace

GarageLayout RectSizeFigures(int width, int height) {
  GarageLayout l;
  const float W = static_cast<float>(width), H = static_cast<float>(height);
  l.screenHeight = height;
  l.windowWidth = width;
  if (kWideAspect * H > W) {
    l.screenWidth = width;
  } else if (W < kVeryWideAspect * H) {
    l.screenWidth = static_cast<int>(kWideShare * W);
  } else {
    l.screenWidth = static_cast<int>(kVeryWideSheet * H);
    l.sideBars = true;
    l.sideBarWidth = (W - kVeryWideAspect * H) * 0.5f;
  }
  const float U = static_cast<float>(l.screenWidth), SH = H;

  l.playUI = U;
  l.settingsTabs = kTabRowExtra * U + U;
  l.loadingBackground = kVeryWideAspect * H;
  l.selectPanel = W > kSelectPanelAspect * H ? kSelectPanelAspect * H : W;
  l.selectRoot = W < kVeryWideAspect * H ? W : kVeryWideAspect * H;
  l.lock = kLock * SH;
  l.tab = kTab * SH;
  l.graphicsMenu = kGraphicsMenu * SH;
  l.qualityThumb = kQualityThumb * SH;
  l.effectThumb = kEffectThumb * SH;
  l.soundMenu = kSoundMenu * SH;
  l.soundThumb = kSoundThumb * SH;
  l.infoMenu = kInfoMenu * SH;
  l.langMenu = kLangMenu * SH;
  l.modeMenu = kModeMenu * SH;
  l.modeThumb = kModeThumb * SH;
  l.colorMenu = kColorMenu * SH;
  l.colorThumb = kColorThumb * SH;
  l.palette = static_cast<int>(SH / kPaletteDivisor);
  l.controlsMenu = kControlsMenu * SH;
  l.exitDialog = kExitDialog * SH;
  l.agreement = kAgreement * SH;

  l.sheetLine = Font(SH, kSheetLineFont, height);
  l.figures = Font(U, kFiguresFont, height);
  l.bonus = std::min(Font(SH, kBonusFont, height),
                     Readable(static_cast<int>(kBonusCaptionPerWidth * kBonusButton * U), height));
  l.mainButtons = Font(SH, kMainButtonsFont, height);
  l.tabCaption = Font(SH, kTabCaptionFont, height);
  l.tabTitle = Font(SH, kTabTitleFont, height);
  l.qualityText = Font(SH, kQualityTextFont, height);
  l.qualityLabels = Font(SH, kSmallLabelFont, height);
  l.effectTexts = Font(SH, kEffectTextsFont, height);
  l.soundTexts = Font(SH, kSheetLineFont, height);
  l.app = Font(SH, kAppFont, height);
  l.infoSmall = Font(SH, kInfoSmallFont, height);
  l.languages = Font(SH, kLanguagesFont, height);
  l.modeButtons = Font(SH, kSheetLineFont, height);
  l.modeTexts = Font(SH, kQualityTextFont, height);
  l.modeLabels = Font(SH, kSmallLabelFont, height);
  l.buyColor = Font(SH, kLanguagesFont, height);
  l.controlsTexts = Font(SH, kControlsFont, height);
  l.exitTexts = Font(SH, kTabCaptionFont, height);
  l.traffic = Font(SH, kTrafficFont, height);
  l.trafficNo = Readable(static_cast<int>(SH * kTrafficNoShare), height);
  l.levelLabels = Font(SH, kLevelLabelsFont, height);
  l.loadText = Font(SH, kTabCaptionFont, height);
  l.xpNeed = Font(SH, kSheetLineFont, height);
  l.agreeTitle = Font(SH, kInfoSmallFont, height);
  l.agreeText = Font(SH, kQualityTextFont, height);
  l.agreeButtons = Font(SH, kLanguagesFont, height);
  return l;
}

TuningListLayout TuningListFigures(int height, int entries) {
  const float SH = static_cast<float>(height);
  TuningListLayout l;
  l.elements = kListMenu * SH;
  l.content = kListEntry * SH * static_cast<float>(entries);
  l.viewportShrink = entries > kListSlotsWithoutScroll ? -kListViewportShrink * SH : 0.0f;
  l.slotWidth = kListSlot * SH;
  l.scrollGrow = kListScrollGrow * SH;
  l.buyFont = Font(SH, kListBuyFont, height);
  l.xpFont = Font(SH, kListXpFont, height);
  l.stageFont = Font(SH, kListStageFont, height);
  l.firstSlot = kListFirstSlot * SH;
  l.pitch = kListPitch * SH;
  return l;
}

}  // namespace rv
