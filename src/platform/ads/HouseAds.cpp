#include "platform/ads/HouseAds.h"

#include <algorithm>
#include <string>

#include "platform/core/Input.h"
#include "platform/gui/GuiContext.h"

namespace rv {

namespace {

// The strip has the network banner's shape, 320 by 50, sized to the screen's height.
constexpr float kBannerHeightShare = 0.075f;  // of the screen's height
constexpr float kBannerAspect = 320.0f / 50.0f;
constexpr float kCardWidthShare = 0.62f;  // of the screen's width
constexpr float kCardHeightShare = 0.7f;  // of the screen's height
constexpr float kFontShare = 0.045f;      // of the screen's height
const Color kDim{0.0f, 0.0f, 0.0f, 0.72f};
const Color kPanel{0.07f, 0.1f, 0.16f, 1.0f};
const Color kAccent{0.99f, 0.78f, 0.13f, 1.0f};
constexpr const char* kCardTitle = "Roadvane";
const HouseAds::Texts kEnglish{"New cars in the garage!",
                               "Longer roads, faster cars.\nTune yours in the garage!", "close", "Ad", 1.0f};
const HouseAds::Texts kRussian{"Новые машины в гараже!",
                               "Дороги длиннее, машины быстрее.\nНастрой свою в гараже!", "закрыть",
                               "Реклама", 2.2f};
constexpr float kCardLineEms = 20.0f;  // font sizes the longest line of a card's text is wide

GuiStyle Plain(int fontSize, const Color& background, const Color& text, TextAnchor alignment) {
  GuiStyle s;
  s.fontSize = fontSize;
  s.normal = GuiLook{background, text, {}};
  // All three looks start out the same, so a style does not react to the pointer unless the caller
  // changes one of them afterwards, as the close button does.
  s.hover = s.active = s.normal;
  s.alignment = alignment;
  s.rounding = 0.2f * static_cast<float>(fontSize);
  return s;
}

}  // namespace

class HouseAds::Banner : public BannerView {
 public:
  explicit Banner(HouseAds* owner) : owner_(owner) { owner_->banners_.push_back(this); }
  ~Banner() override { Detach(); }
  // The stamp is the clock of the latest Frame, not the moment of the call. Asked for at 5.0 s,
  // the ad counts as loaded from the first frame at 6.0 s or later; asking again restarts the
  // wait.
  void LoadAd() override { requestedAt_ = owner_ ? owner_->now_ : -1.0f; }
  void Show() override { shown_ = true; }
  void Hide() override { shown_ = false; }
  void Destroy() override { Detach(); }
  // A Show before the load is done is remembered: the strip appears by itself once the wait is
  // over.
  bool visible() const { return owner_ && shown_ && owner_->Loaded(requestedAt_); }
  // Reached from Destroy, the destructor and the provider's destructor, possibly more than once;
  // the null owner turns later calls into no-ops. From then on the banner stays invisible and
  // LoadAd records no request.
  void Detach() {
    if (owner_) std::erase(owner_->banners_, this);
    owner_ = nullptr;
  }

 private:
  HouseAds* owner_;
  float requestedAt_ = -1.0f;  // s of real time; negative: not asked to load
  bool shown_ = false;
};

class HouseAds::Interstitial : public InterstitialAd {
 public:
  explicit Interstitial(HouseAds& owner) : owner_(owner) {}
  void LoadAd() override { requestedAt_ = owner_.now_; }
  bool IsLoaded() const override { return owner_.Loaded(requestedAt_) && owner_.CapAllows(); }
  void Show() override {
    if (IsLoaded()) owner_.OpenCard();
  }

 private:
  HouseAds& owner_;
  float requestedAt_ = -1.0f;
};

const HouseAds::Texts& HouseAds::TextsFor(SystemLanguage language) {
  return language == SystemLanguage::Russian ? kRussian : kEnglish;
}

bool HouseAds::CapAllows() const {
  return runEnded_ && (cardsShown_ == 0 || playedSinceCard_ >= intervalSeconds_);
}

void HouseAds::OpenCard() {
  if (cardOpen_) return;
  cardOpen_ = true;
  ++cardsShown_;
  playedSinceCard_ = 0.0f;
}

void HouseAds::RunEnded(float playedSeconds) {
  runEnded_ = true;
  playedSinceCard_ += playedSeconds;
}

HouseAds::~HouseAds() {
  // Detach erases from banners_, so the loop walks a copy; walking the member itself would go on
  // with iterators the erase has invalidated.
  for (Banner* b : std::vector<Banner*>(banners_)) b->Detach();
}

// The id, size and position are ignored: DrawBanner fixes the strip's place and shape.
std::unique_ptr<BannerView> HouseAds::CreateBanner(const std::string&, AdSize, AdPosition) {
  return std::make_unique<Banner>(this);
}

std::unique_ptr<InterstitialAd> HouseAds::CreateInterstitial(const std::string&) {
  return std::make_unique<Interstitial>(*this);
}

bool HouseAds::bannerVisible() const {
  return std::any_of(banners_.begin(), banners_.end(), [](const Banner* b) { return b->visible(); });
}

void HouseAds::Frame(Input& input, float realtimeSinceStartup) {
  now_ = realtimeSinceStartup;
  if (cardOpen_ && input.BackPressed()) {
    cardOpen_ = false;
    input.ConsumeBack();  // the back key closed the ad; the scene below does not see it
  }
}

void HouseAds::OnGUI(GuiContext& gui) {
  if (bannerVisible()) DrawBanner(gui);
  if (cardOpen_) DrawCard(gui);
}

void HouseAds::DrawBanner(GuiContext& gui) const {
  const Vec2 screen = gui.screenSize();
  const float h = kBannerHeightShare * screen.y;
  const float w = std::min(kBannerAspect * h, screen.x);
  const Rect strip = Rect::XYWH(0.5f * (screen.x - w), 0.0f, w, h);
  const int font = static_cast<int>(0.36f * h);
  GuiStyle panel = Plain(font, kPanel, kWhite, TextAnchor::MiddleLeft);
  panel.rounding = 0.0f;
  panel.borderWidth = 2.0f;
  panel.normal.border = kAccent;
  const float badge = 0.8f * h * texts_->badgeWidth;
  panel.padding.left = static_cast<int>(0.4f * h + badge);
  gui.Label(strip, texts_->banner, panel);
  gui.Label(Rect::XYWH(strip.min.x + 0.15f * h, 0.25f * h, badge, 0.5f * h), texts_->badge,
            Plain(static_cast<int>(0.34f * h), kAccent, kBlack, TextAnchor::MiddleCenter));
}

void HouseAds::DrawCard(GuiContext& gui) {
  gui.BeginOverlay();
  const Vec2 screen = gui.screenSize();
  const int font = static_cast<int>(kFontShare * screen.y);
  const float f = static_cast<float>(font);
  gui.Label(Rect::XYWH(0.0f, 0.0f, screen.x, screen.y), "",
            Plain(font, kDim, kWhite, TextAnchor::MiddleCenter));
  const float w = kCardWidthShare * screen.x, h = kCardHeightShare * screen.y;
  const Rect card = Rect::XYWH(0.5f * (screen.x - w), 0.5f * (screen.y - h), w, h);
  GuiStyle panel = Plain(2 * font, kPanel, kAccent, TextAnchor::UpperCenter);
  panel.borderWidth = 3.0f;
  panel.normal.border = kAccent;
  panel.padding.top = font;
  panel.rounding = f;
  gui.Box(card, kCardTitle, panel);
  // A narrow screen takes the text smaller rather than cut.
  const int textFont = std::min(font, static_cast<int>((w - 2.0f * f) / kCardLineEms));
  // Each line centred on its own.
  const std::string text = texts_->card;
  const size_t split = text.find('\n');
  const GuiStyle line = Plain(textFont, {}, kWhite, TextAnchor::MiddleCenter);
  gui.Label(Rect::XYWH(card.min.x + f, card.min.y + 4.0f * f, w - 2.0f * f, 1.5f * f), text.substr(0, split),
            line);
  if (split != std::string::npos)
    gui.Label(Rect::XYWH(card.min.x + f, card.min.y + 5.5f * f, w - 2.0f * f, 1.5f * f),
              text.substr(split + 1), line);
  gui.Label(Rect::XYWH(card.min.x + 0.6f * f, card.min.y + 0.6f * f, 1.6f * f * texts_->badgeWidth, 1.1f * f),
            texts_->badge, Plain(static_cast<int>(0.8f * f), kAccent, kBlack, TextAnchor::MiddleCenter));
  GuiStyle close = Plain(font, kAccent, kBlack, TextAnchor::MiddleCenter);
  close.hover.background = Color(1.0f, 0.86f, 0.36f, 1.0f);
  close.active.background = Color(0.85f, 0.62f, 0.05f, 1.0f);
  close.textShadow = false;
  const float bw = 6.0f * f, bh = 1.8f * f;
  if (gui.Button(Rect::XYWH(card.center().x - 0.5f * bw, card.max.y - bh - f, bw, bh), texts_->close, close))
    cardOpen_ = false;
  gui.EndOverlay();
}

}  // namespace rv
