// The publisher account's advertising build settings (ad_settings.json beside this file).
#pragma once

#include <string>

namespace rl::game::ad_settings {

/// 32 lowercase hexadecimal digits each.
extern const char* const kBannerAdUnit;
extern const char* const kInterstitialAdUnit;
extern const char* const kRewardedVideoAdUnit;

/// The attribution event token of a milestone level (10, 20, 30); empty for any other level.
std::string AttributionToken(int level);

}  // namespace rl::game::ad_settings
