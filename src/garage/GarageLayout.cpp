#include "garage/GarageLayout.h"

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
constexpr float kLock = 0.224f;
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
constexpr float kExitDialog = 0.574f;
constexpr float kAgreement = 0.89f;

// Font sizes: the screen height (or U) over these.
constexpr float kSheetLineFont = 22.5f;
constexpr float kFiguresFont = 42.0f;  // of U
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

// The tuning lists.
constexpr float kListMenu = 0.97f;
constexpr float kListEntry = 0.194f;
constexpr float kListSlot = 0.133f;
constexpr float kListFirstSlot = 0.096f;
constexpr float kListPitch = 0.1944f;
constexpr float kListViewportShrink = 0.0112f;
constexpr float kListScrollGrow = 0.0185f;
constexpr int kListSlotsWithoutScroll = 5;
constexpr float kListBuyFont = 67.5f;
constexpr float kListXpFont = 49.0f;
constexpr float kListStageFont = 43.2f;

int Font(float length, float divisor) { return static_cast<int>(length / divisor); }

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
  l.exitDialog = kExitDialog * SH;
  l.agreement = kAgreement * SH;

  l.sheetLine = Font(SH, kSheetLineFont);
  l.figures = Font(U, kFiguresFont);
  l.bonus = Font(SH, kBonusFont);
  l.mainButtons = Font(SH, kMainButtonsFont);
  l.tabCaption = Font(SH, kTabCaptionFont);
  l.tabTitle = Font(SH, kTabTitleFont);
  l.qualityText = Font(SH, kQualityTextFont);
  l.qualityLabels = Font(SH, kSmallLabelFont);
  l.effectTexts = Font(SH, kEffectTextsFont);
  l.soundTexts = Font(SH, kSheetLineFont);
  l.app = Font(SH, kAppFont);
  l.infoSmall = Font(SH, kInfoSmallFont);
  l.languages = Font(SH, kLanguagesFont);
  l.modeButtons = Font(SH, kSheetLineFont);
  l.modeTexts = Font(SH, kQualityTextFont);
  l.modeLabels = Font(SH, kSmallLabelFont);
  l.buyColor = Font(SH, kLanguagesFont);
  l.exitTexts = Font(SH, kTabCaptionFont);
  l.traffic = Font(SH, kTrafficFont);
  l.trafficNo = static_cast<int>(SH * kTrafficNoShare);
  l.levelLabels = Font(SH, kLevelLabelsFont);
  l.loadText = Font(SH, kTabCaptionFont);
  l.xpNeed = Font(SH, kSheetLineFont);
  l.agreeTitle = Font(SH, kInfoSmallFont);
  l.agreeText = Font(SH, kQualityTextFont);
  l.agreeButtons = Font(SH, kLanguagesFont);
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
  l.buyFont = Font(SH, kListBuyFont);
  l.xpFont = Font(SH, kListXpFont);
  l.stageFont = Font(SH, kListStageFont);
  l.firstSlot = kListFirstSlot * SH;
  l.pitch = kListPitch * SH;
  return l;
}

}  // namespace rv
