/*
 * Takes the ad unit ids and attribution tokens from REDLINE_ macros, so a changed value needs a
 * recompile.
 */
#include "game/ads/ad_settings.h"

namespace rl::game::ad_settings {

const char* const kBannerAdUnit = REDLINE_BANNER_AD_UNIT;
const char* const kInterstitialAdUnit = REDLINE_INTERSTITIAL_AD_UNIT;
const char* const kRewardedVideoAdUnit = REDLINE_REWARDED_AD_UNIT;

std::string AttributionToken(int level) {
  switch (level) {
    case 10:
      return REDLINE_ATTRIBUTION_LEVEL10;
    case 20:
      return REDLINE_ATTRIBUTION_LEVEL20;
    case 30:
      return REDLINE_ATTRIBUTION_LEVEL30;
    default:
      // Level 11, for example, has no token and gets an empty string.
      return {};
  }
}

}  // namespace rl::game::ad_settings
