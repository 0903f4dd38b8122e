#pragma once
// The garage screen's sizes, computed from the screen size in pixels so that one screen fits any
// aspect: the usable width of the car sheet and the tab row, the black side bars of very wide
// screens, every panel width and every font size, and the geometry of the wheel and stage lists.
// Figures only: the garage applies them to its widgets.
namespace rv {

struct GarageLayout {
  // The share of the sheet's width each browsing arrow takes at its side; the tabs keep clear of it.
  static constexpr float kBrowseArrow = 0.06f;

  int screenHeight = 0;  // SH, px
  int screenWidth = 0;   // U, usable width, px
  int windowWidth = 0;   // W, px
  bool sideBars = false;
  float sideBarWidth = 0.0f;

  // Widths, px.
  float playUI = 0.0f;             // the car sheet with the main buttons
  float settingsTabs = 0.0f;       // the tab row
  float loadingBackground = 0.0f;  // the three loading backgrounds
  float selectPanel = 0.0f;        // the level and bonus choice panels
  float selectRoot = 0.0f;         // the level choice and the loading screen
  float lock = 0.0f;               // the padlock over a car
  float tab = 0.0f;                // each of the nine tab images
  float graphicsMenu = 0.0f;
  float qualityThumb = 0.0f;
  float effectThumb = 0.0f;  // shadow, sun-shaft, skid-mark and smoke thumbs
  float soundMenu = 0.0f;
  float soundThumb = 0.0f;
  float infoMenu = 0.0f;
  float langMenu = 0.0f;
  float modeMenu = 0.0f;
  float modeThumb = 0.0f;
  float colorMenu = 0.0f;
  float colorThumb = 0.0f;  // both sides
  int palette = 0;          // the palette's collider, both sides
  float controlsMenu = 0.0f;
  float exitDialog = 0.0f;
  float agreement = 0.0f;

  // Font sizes, px.
  int sheetLine = 0;  // price, mileage, money
  int figures = 0;    // mass, speed, acceleration
  int bonus = 0;
  int mainButtons = 0;  // exit, select, next
  int tabCaption = 0;
  int tabTitle = 0;
  int qualityText = 0;
  int qualityLabels = 0;
  int effectTexts = 0;
  int soundTexts = 0;
  int app = 0;
  int infoSmall = 0;  // version, mail, social page, the agreement button
  int languages = 0;
  int modeButtons = 0;
  int modeTexts = 0;
  int modeLabels = 0;
  int buyColor = 0;
  int controlsTexts = 0;  // the controls tab's action names, places and message
  int exitTexts = 0;
  int traffic = 0;
  int trafficNo = 0;
  int levelLabels = 0;  // traffic levels and level captions
  int loadText = 0;
  int xpNeed = 0;
  int agreeTitle = 0;
  int agreeText = 0;
  int agreeButtons = 0;
};

// The garage's layout for a screen of `width` × `height` pixels.
GarageLayout RectSizeFigures(int width, int height);

// One sideways-scrolling list of the tuning tabs (wheel sets or engine stages) with `entries` entries.
struct TuningListLayout {
  float elements = 0.0f;        // the menu's width, px
  float content = 0.0f;         // the scrolled content's width, px
  float viewportShrink = 0.0f;  // px the viewport gives up to the scrollbar (a size difference, negative)
  float slotWidth = 0.0f;       // px
  float scrollGrow = 0.0f;      // px added to the scrollbar's height
  int buyFont = 0;
  int xpFont = 0;
  int stageFont = 0;
  // The anchored x of slot `i`, px.
  float slotX(int i) const { return firstSlot + pitch * static_cast<float>(i); }
  float firstSlot = 0.0f;
  float pitch = 0.0f;
};

TuningListLayout TuningListFigures(int height, int entries);

}  // namespace rv
