// AdManager: the game's side of advertising. It starts the ad layer with the game's ad units, keeps
// the bottom banner shown or hidden, paces interstitials by level and by real time, shows rewarded
// videos and hands out what a watched one earned, and reports every step to analytics.
#pragma once

#include "game/ads/ad_settings.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "sdk/vq_advertisement_manager.h"

#include <string>
#include <utility>
#include <vector>

namespace rl::game {

class AdManager : public Component {
 public:
  /// Largest remote "time_scale" taken; larger values, and any at or below 0, read as 1.
  static constexpr float kMaxRemoteTimeScale = 10.0f;

  /// Purpose of a rewarded video; the names appear in analytics event names as written.
  enum class RewardedAdsType {
    SHOP_MONEY = 0,
    CLAIMX3 = 1,
    SPEED_UP_AGAIN = 2,
    CONTINUE = 3,
    CONTINUE_FUEL = 4,
    ROCKET_LAUNCH = 5,
    NITRO = 6,
    GET_CAR = 7,
    UPGRADE_ENGINE = 8,
    UPGRADE_TRANMISSION = 9,
    UPGRADE_OFFLINE = 10,
    UPGRADE_COOLER = 11,
    UPGRADE_OIL = 12,
    EVENT_JOIN = 13,
    EVENT_CONTINUE = 14,
    MORE_FUEL = 15,
  };
  static constexpr int kRewardedAdsTypeCount = 16;
  /// The value's name as written above ("UPGRADE_TRANMISSION").
  static const char* RewardedAdsTypeName(RewardedAdsType type);

  /// The current scene's ad controller.
  static inline AdManager* Instance = nullptr;
  /// The banner should be visible when possible; survives scene changes.
  static inline bool mIsBannerNeedsToOpen = false;

  RewardedAdsType rewardedAdsType = RewardedAdsType::SHOP_MONEY;
  bool mBannerLoaded = false;
  /// Test mode without advertisements (editor data; the main race scene clears it).
  bool isEditorBuild = false;
  /// Set when the ad network reported ready; nothing reads it.
  bool mBannerInitialized = false;
  /// Declared; nothing uses it.
  float mLastBannerRefreshTime = 0.0f;
  std::vector<std::string> _bannerAdUnits{ad_settings::kBannerAdUnit};
  std::vector<std::string> _interstitialAdUnits{ad_settings::kInterstitialAdUnit};
  std::vector<std::string> _rewardedVideoAdUnits{ad_settings::kRewardedVideoAdUnit};
  std::vector<std::string> _rewardedRichMediaAdUnits;
  /// Copy of the last interstitial time (real seconds since launch); nothing reads it.
  float mLastAdShowedTime = 0.0f;
  /// Minimum real seconds between interstitials.
  int adInterval = 30;
  /// Interstitials only above this level.
  int interstitialStartLevel = 1;
  /// The HUD's banner placeholder, taken anew by each banner step.
  Ref<GameObject> BannerArea;
  /// Minimum levels between interstitials.
  int adLevelInterval = 0;
  /// Last requested banner visibility.
  bool mIsBannerVisible = false;
  /// From "show_int_after_fail"; nothing reads it.
  bool ShowInterstitialFail = true;
  bool bannerActive = true;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;

  /// Requests a rewarded video for `type`; in test mode grants its reward at once.
  void ShowRewarded(RewardedAdsType type);
  /// Shows an interstitial if the pacing rule allows; the impression event names level - 1 when
  /// `decreaseLevelForEvent`.
  void ShowInterstitial(bool decreaseLevelForEvent);
  /// Shows or hides the banner and its placeholder; `setShow` also remembers `show` as wanted.
  void ShowHideBanner(bool show, bool setShow);
  /// The layer's rewarded availability.
  bool IsRewardedReady() const;
  /// Banner height in pixels: the integer nearest to dpi / 160 x 54.
  int CalculateBannerHeight() const;
  /// Asks the ad network to reload banner unit number `adId` (an index of _bannerAdUnits).
  void forceRefreshBanner(int adId);

  // Called by the ad network and the layer.
  void LoadBanner(const std::string& adUnit);
  void OnInterstitialShownEvent(const std::string& adUnit);
  void RewardedShown();
  void RewardedClicked();
  void InterstitialClicked();
  void BannerClicked();
  void RewardedAdResultCallback(VQRewardedAdResult result);

 private:
  static float SecondsSinceLaunch();
  void TakeBannerArea();
  /// What a watched video of `type` earns.
  void Reward(RewardedAdsType type);
  /// What an unwatched one leaves behind.
  void Consolation(RewardedAdsType type);
  void ShowBannerAfterRewarded();
  void Subscribe();
  void Unsubscribe();
  /// (signal, subscription id) of this controller's network subscriptions.
  std::vector<std::pair<AdNetworkSignal*, int>> subscriptions_;
  bool ownsResultCallback_ = false;
};

}  // namespace rl::game
