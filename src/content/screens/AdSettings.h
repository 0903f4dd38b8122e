#pragma once
// The game's advertising identifiers, one per place an ad is shown. The desktop's
// house ads accept any; the phone build puts the network's identifiers here.
namespace rv::content::ads {

inline constexpr const char* kLevelBannerUnit = "roadvane-level-banner";
inline constexpr const char* kLevelInterstitialUnit = "roadvane-level-interstitial";
inline constexpr const char* kGarageBannerUnit = "roadvane-garage-banner";
inline constexpr const char* kGarageInterstitialUnit = "roadvane-garage-interstitial";

}  // namespace rv::content::ads
