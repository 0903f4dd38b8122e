#pragma once
// The desktop's ad provider: the game advertises itself. A banner is a clearly labelled strip at
// the top of the screen; an interstitial is a full-screen card that the player closes with its
// button or the back key. Both load after a short wait, as network ads do. Switched off (for tests
// and benchmarks) nothing ever loads, so nothing is shown.
#include <string>
#include <vector>

#include "platform/ads/Ads.h"

namespace rv {

class HouseAds : public AdProvider {
 public:
  static constexpr float kLoadSeconds = 1.0f;  // s of real time an ad takes to load
  static constexpr const char* kBadge = "Ad";
  static constexpr const char* kCloseText = "close";

  explicit HouseAds(bool on) : on_(on) {}
  ~HouseAds() override;

  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  void Frame(Input& input, float realtimeSinceStartup) override;
  void OnGUI(GuiContext& gui) override;

  // What the player sees: a banner strip shown, the full-screen card open.
  bool bannerVisible() const;
  bool cardOpen() const { return cardOpen_; }

 private:
  class Banner;
  class Interstitial;
  bool Loaded(float requestedAt) const {
    return on_ && requestedAt >= 0.0f && now_ - requestedAt >= kLoadSeconds;
  }
  void DrawBanner(GuiContext& gui) const;
  void DrawCard(GuiContext& gui);

  bool on_;
  float now_ = 0.0f;              // s of real time, from the last frame
  std::vector<Banner*> banners_;  // the live ones, in the order they were made
  bool cardOpen_ = false;
};

}  // namespace rv
