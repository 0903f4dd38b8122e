#pragma once
// The desktop's ad provider: the game advertises itself. A banner is a clearly labelled strip at
// the top of the screen; an interstitial is a full-screen card that the player closes with its
// button or the back key. Both load after a short wait, as network ads do, and speak the player's
// language. An interstitial is served only once the first run has ended, then at most once per
// interval of play, the frequency cap a publisher sets with a network. Switched off (for tests and
// benchmarks) nothing ever loads, so nothing is shown.
#include <string>
#include <vector>

#include "platform/ads/Ads.h"

namespace rv {

class HouseAds : public AdProvider {
 public:
  static constexpr float kLoadSeconds = 1.0f;  // s of real time an ad takes to load

  // What the ads say in one language.
  struct Texts {
    const char* banner;
    const char* card;
    const char* close;
    const char* badge;
    float badgeWidth;  // of the English badge's width, so that the word fits
  };
  static const Texts& TextsFor(SystemLanguage language);

  explicit HouseAds(bool on) : on_(on) {}
  ~HouseAds() override;

  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  void Frame(Input& input, float realtimeSinceStartup) override;
  void OnGUI(GuiContext& gui) override;
  bool coversScreen() const override { return cardOpen_; }
  void SetLanguage(SystemLanguage language) override { texts_ = &TextsFor(language); }
  void SetInterstitialInterval(float seconds) override { intervalSeconds_ = seconds; }
  void RunEnded(float playedSeconds) override;

  // What the player sees: a banner strip shown, the full-screen card open.
  bool bannerVisible() const;
  bool cardOpen() const { return cardOpen_; }
  const Texts& texts() const { return *texts_; }
  // Interstitials shown so far.
  int cardsShown() const { return cardsShown_; }

 private:
  class Banner;
  class Interstitial;
  bool Loaded(float requestedAt) const {
    return on_ && requestedAt >= 0.0f && now_ - requestedAt >= kLoadSeconds;
  }
  // The frequency cap lets an interstitial count as loaded.
  bool CapAllows() const;
  void OpenCard();
  void DrawBanner(GuiContext& gui) const;
  void DrawCard(GuiContext& gui);

  bool on_;
  float now_ = 0.0f;              // s of real time, from the last frame
  std::vector<Banner*> banners_;  // the live ones, in the order they were made
  bool cardOpen_ = false;
  const Texts* texts_ = &TextsFor(SystemLanguage::English);
  float intervalSeconds_ = 0.0f;  // s of play between two interstitials; the game sets it
  bool runEnded_ = false;         // a run has ended since the game started
  float playedSinceCard_ = 0.0f;  // s of play since the last interstitial
  int cardsShown_ = 0;
};

}  // namespace rv
