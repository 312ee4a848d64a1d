/*
 * Builds the JSON snapshot behind the `ads` automation state. AdManagerState gathers the game's
 * side from static values, the recorded analytics events and the live AdManager, and the handler
 * added by RegisterAdsAutomation puts the network's own state beside it under `network`. The
 * snapshot is built anew each time the handler runs.
 */
#include "game/ads/ads_automation.h"

#include "game/ads/ad_manager.h"
#include "game/core/game_manager.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/time/time.h"
#include "sdk/ads_install.h"
#include "sdk/corvane.h"

#include <nlohmann/json.hpp>

namespace rl::game {

nlohmann::json AdManagerState() {
  nlohmann::json levels = nlohmann::json::array();
  // Each impression adds its own entry, so a level can repeat: events at levels 4, 4 and 7 give
  // [4, 4, 7].
  for (const AnalyticsEvent& event : Corvane::events())
    if (event.type == "int_ad_impression") levels.push_back(event.level);
  nlohmann::json state = {{"mIsBannerNeedsToOpen", AdManager::mIsBannerNeedsToOpen},
                          {"lastIntersititalShowLevel", static_cast<int>(GameManager::LastIntersititalShowLevel)},
                          {"lastIntersititalShowTime", static_cast<float>(GameManager::LastIntersititalShowTime)},
                          {"realtimeSinceStartup", Time::realtimeSinceStartup},
                          {"interstitials", levels},
                          {"manager", nullptr}};
  const AdManager* manager = AdManager::Instance;
  // The values above need no controller, so they are still reported, with `manager` left null.
  if (!manager) return state;
  // showing() is tested before it is dereferenced. An interstitial on screen also leaves this
  // false, so rewardedInFlight is then null while rewardedAdsType still names a type.
  const bool videoShowing = VQAdvertisementManager::Instance().network().showing() &&
                            VQAdvertisementManager::Instance().network().showing()->format == AdFormat::Rewarded;
  state["manager"] = {
      {"isEditorBuild", manager->isEditorBuild},
      {"bannerActive", manager->bannerActive},
      {"mBannerLoaded", manager->mBannerLoaded},
      {"mBannerInitialized", manager->mBannerInitialized},
      {"mIsBannerVisible", manager->mIsBannerVisible},
      {"BannerArea", manager->BannerArea ? nlohmann::json(manager->BannerArea->activeSelf()) : nlohmann::json(nullptr)},
      {"rewardedAdsType", AdManager::RewardedAdsTypeName(manager->rewardedAdsType)},
      {"rewardedInFlight", videoShowing ? nlohmann::json(AdManager::RewardedAdsTypeName(manager->rewardedAdsType))
                                        : nlohmann::json(nullptr)},
      {"adInterval", manager->adInterval},
      {"interstitialStartLevel", manager->interstitialStartLevel},
      {"adLevelInterval", manager->adLevelInterval},
      {"ShowInterstitialFail", manager->ShowInterstitialFail},
      {"mLastAdShowedTime", manager->mLastAdShowedTime}};
  return state;
}

void RegisterAdsAutomation(Engine& engine) {
  engine.automation().AddState("ads", [] {
    nlohmann::json state = AdManagerState();
    state["network"] = AdNetworkState();
    return state;
  });
}

}  // namespace rl::game
