#pragma once
// The advertising the game shows: a banner and a full-screen interstitial, each made with the unit
// identifier of the place it is shown in. On the phone an ad network serves them; the desktop has
// the house-ad provider. Failures are not reported: an ad that did not load is simply not seen.
#include <memory>
#include <string>

#include "platform/core/Device.h"

namespace rv {

class GuiContext;
class Input;

enum class AdSize { Banner };   // the network's standard banner
enum class AdPosition { Top };  // across the top of the screen

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Gone for good; the handle may be dropped afterwards.
  virtual void Destroy() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the ad over whatever comes next, scene changes included, until the player closes it.
  virtual void Show() = 0;
};

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  // Each frame before the scene runs: an ad covering the screen takes the back key.
  virtual void Frame(Input& input, float realtimeSinceStartup) = 0;
  // After the scene's GUI: the ads are drawn above it.
  virtual void OnGUI(GuiContext& gui) = 0;
  // An interstitial covers the screen. The game below is suspended meanwhile, as a phone suspends
  // an app under one.
  virtual bool coversScreen() const = 0;
  // The language the ads speak (an ad request names the player's language).
  virtual void SetLanguage(SystemLanguage language) = 0;
  // Frequency capping, as a publisher sets it with the network: interstitials are served only once
  // the player has finished a run, and then at most one per `seconds` of play.
  virtual void SetInterstitialInterval(float seconds) = 0;
  // The player finished a run that had `playedSeconds` of play.
  virtual void RunEnded(float playedSeconds) = 0;
};

}  // namespace rv
