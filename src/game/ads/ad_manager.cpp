/*
 * Connects the game to the ad layer for banners, interstitials and rewarded videos. Awake reads
 * the remote settings, starts the layer and subscribes to its network's signals, which then call
 * the handlers here. A rewarded video runs in two halves: ShowRewarded stores its type and starts
 * it, and RewardedAdResultCallback later uses the stored type to pick Reward or Consolation.
 * Interstitial pacing is kept in GameManager's static fields, so successive controllers share it.
 * In test mode the layer is not started and rewards are granted directly.
 */
#include "game/ads/ad_manager.h"

#include "game/ads/ad_screens.h"
#include "game/core/game_manager.h"
#include "game/core/saturating.h"
#include "platform/scene/screen.h"
#include "platform/time/time.h"
#include "sdk/attribution.h"
#include "sdk/corvane.h"
#include "sdk/remote_config.h"

#include <cmath>

namespace rl::game {

namespace {

VQAdvertisementManager& Layer() {
  return VQAdvertisementManager::Instance();
}

// Stamps the event with the level at the moment of sending. ShowInterstitial calls Corvane itself
// because it may report the level before.
void Send(const std::string& type) {
  Corvane::Event(type, GameManager::Level);
}

}  // namespace

// There is no default case, so a compiler that checks enum switches can point out a new value
// without a name. A value outside the enum gives an empty string, and its tap event would read
// "rw__tapped".
const char* AdManager::RewardedAdsTypeName(RewardedAdsType type) {
  switch (type) {
    case RewardedAdsType::SHOP_MONEY:
      return "SHOP_MONEY";
    case RewardedAdsType::CLAIMX3:
      return "CLAIMX3";
    case RewardedAdsType::SPEED_UP_AGAIN:
      return "SPEED_UP_AGAIN";
    case RewardedAdsType::CONTINUE:
      return "CONTINUE";
    case RewardedAdsType::CONTINUE_FUEL:
      return "CONTINUE_FUEL";
    case RewardedAdsType::ROCKET_LAUNCH:
      return "ROCKET_LAUNCH";
    case RewardedAdsType::NITRO:
      return "NITRO";
    case RewardedAdsType::GET_CAR:
      return "GET_CAR";
    case RewardedAdsType::UPGRADE_ENGINE:
      return "UPGRADE_ENGINE";
    case RewardedAdsType::UPGRADE_TRANMISSION:
      return "UPGRADE_TRANMISSION";
    case RewardedAdsType::UPGRADE_OFFLINE:
      return "UPGRADE_OFFLINE";
    case RewardedAdsType::UPGRADE_COOLER:
      return "UPGRADE_COOLER";
    case RewardedAdsType::UPGRADE_OIL:
      return "UPGRADE_OIL";
    case RewardedAdsType::EVENT_JOIN:
      return "EVENT_JOIN";
    case RewardedAdsType::EVENT_CONTINUE:
      return "EVENT_CONTINUE";
    case RewardedAdsType::MORE_FUEL:
      return "MORE_FUEL";
  }
  return "";
}

// Real time keeps running while Time::timeScale is 0, so ad pacing goes on under a frozen race.
float AdManager::SecondsSinceLaunch() {
  return Time::realtimeSinceStartup;
}

// [SECTION] creation and scene start

void AdManager::Awake() {
  // Taken over without asking whether another controller still holds it, which is why OnDestroy
  // compares before clearing.
  Instance = this;
  RemoteConfig& remote = RemoteConfig::GetInstance();
  // A scale the game cannot run at (stopped, backwards, or faster than the physics keeps up with)
  // reads as the default.
  const float timeScale = remote.GetFloat("time_scale", 1.0f);
  // 0.5 and 10 are kept, while 0, -1 and 12 become 1. NaN fails both comparisons and becomes 1
  // too.
  Time::timeScale = timeScale > 0.0f && timeScale <= kMaxRemoteTimeScale ? timeScale : 1.0f;
  bannerActive = remote.GetBool("is_banner_active", true);
  adInterval = remote.GetInt("ad_interval", 30);
  interstitialStartLevel = remote.GetInt("interstitial_start_level", 1);
  ShowInterstitialFail = remote.GetBool("show_int_after_fail", true);
  adLevelInterval = remote.GetInt("ad_level_interval", 0);
  if (!isEditorBuild) {
    Layer().init(_rewardedVideoAdUnits, _bannerAdUnits, _interstitialAdUnits);
    Layer().rewardedAdResultCallback = [this](VQRewardedAdResult result) { RewardedAdResultCallback(result); };
    // Remembers that this controller filled the layer's single callback slot. In test mode it
    // stays false, and OnDestroy leaves the slot alone.
    ownsResultCallback_ = true;
    Subscribe();
  }
  // The flag is static, so this replaces whatever wish an earlier controller left behind.
  mIsBannerNeedsToOpen = true;
}

void AdManager::OnDestroy() {
  // The layer outlives every scene: a gone controller must not be called back.
  Unsubscribe();
  // If another controller's Awake has already run, Instance points to it and the slot must not be
  // emptied here. This test has to come before the next line, which clears Instance.
  if (ownsResultCallback_ && Instance == this) Layer().rewardedAdResultCallback = nullptr;
  if (Instance == this) Instance = nullptr;
}

void AdManager::Subscribe() {
  SimulatedAdNetwork& network = Layer().network();
  // Keeps the signal's address with the id, since an id can only be given back to the signal that
  // issued it. The handlers capture this, so each one must be removed before the controller is
  // gone.
  auto add = [this](AdNetworkSignal& signal, AdNetworkSignal::Handler handler) {
    subscriptions_.emplace_back(&signal, signal.Subscribe(std::move(handler)));
  };
  add(network.onReady, [this](const std::string& unit) { LoadBanner(unit); });
  add(network.onInterstitialShown, [this](const std::string& unit) { OnInterstitialShownEvent(unit); });
  add(network.onRewardedShown, [this](const std::string&) { RewardedShown(); });
  add(network.onRewardedClicked, [this](const std::string&) { RewardedClicked(); });
  add(network.onInterstitialClicked, [this](const std::string&) { InterstitialClicked(); });
  add(network.onBannerClicked, [this](const std::string&) { BannerClicked(); });
}

void AdManager::Unsubscribe() {
  for (auto [signal, id] : subscriptions_) signal->Unsubscribe(id);
  // Emptying the list makes a second call do nothing.
  subscriptions_.clear();
}

void AdManager::Start() {
  // Test mode shows no banner, so its placeholder is hidden and no attribution event is sent.
  if (isEditorBuild) {
    TakeBannerArea();
    if (BannerArea) BannerArea->SetActive(false);
    return;
  }
  const std::string token = ad_settings::AttributionToken(GameManager::Level);
  if (!token.empty()) Attribution::TrackEvent(token);
}

// [SECTION] banner

void AdManager::TakeBannerArea() {
  // The race HUD wins over the event HUD. With neither present, BannerArea keeps its earlier
  // value.
  if (HudAdHooks* hud = HudAdHooks::instance)
    BannerArea = hud->bannerObject;
  else if (HudEventAdHooks* hud = HudEventAdHooks::instance)
    BannerArea = hud->bannerObject;
}

void AdManager::LoadBanner(const std::string&) {
  mBannerInitialized = true;
  // With banners switched off, mBannerLoaded stays false, and ShowHideBanner then stops at its own
  // check.
  if (!bannerActive) return;
  Layer().loadBanner();
  // Must be set before the ShowHideBanner call below, which otherwise returns early.
  mBannerLoaded = true;
  mIsBannerVisible = true;
  ShowHideBanner(mIsBannerNeedsToOpen, true);
}

void AdManager::ShowHideBanner(bool show, bool setShow) {
  TakeBannerArea();
  // Stored before the loaded check, so a wish made before the network is ready is kept and
  // LoadBanner applies it later.
  if (setShow) mIsBannerNeedsToOpen = show;
  if (!mBannerLoaded) return;
  mIsBannerVisible = show;
  if (isEditorBuild) return;
  if (!show) {
    // The layer's banner goes even when the scene has no placeholder, so nothing covers a video.
    if (BannerArea) BannerArea->SetActive(false);
    Layer().hideBanner();
    return;
  }
  // Showing needs a placeholder in the scene, unlike hiding.
  if (BannerArea && bannerActive) {
    BannerArea->SetActive(true);
    Layer().showBanner();
  }
}

// Passes false for setShow both ways, so losing focus does not change the wish. A banner that was
// unwanted before stays hidden on return.
void AdManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus)
    ShowHideBanner(false, false);
  else if (mIsBannerNeedsToOpen)
    ShowHideBanner(true, false);
}

int AdManager::CalculateBannerHeight() const {
  // At 320 dpi this gives 108; at 420 dpi 141.75 rounds to 142.
  return static_cast<int>(std::lround(Screen::dpi / 160.0f * 54.0f));
}

void AdManager::forceRefreshBanner(int adId) {
  Layer().network().RefreshBanner(adId);
}

void AdManager::BannerClicked() {
  Send("banner_ad_tapped");
}

// [SECTION] interstitials

void AdManager::ShowInterstitial(bool decreaseLevelForEvent) {
  const int level = GameManager::Level;
  // The start level itself is still excluded: with 1, the first interstitial can come at level 2.
  if (interstitialStartLevel >= level || isEditorBuild) return;
  // The comparison is strict, so with an interval of 30 a gap of exactly 30 seconds still waits.
  if (!(SecondsSinceLaunch() - GameManager::LastIntersititalShowTime > static_cast<float>(adInterval))) return;
  if (!Layer().isInterstitialReady()) return;
  // With an interval of 3 and the last one at level 10, the next can come at level 13. With 0,
  // several may come in one level.
  if (level - GameManager::LastIntersititalShowLevel < adLevelInterval) return;
  // The level is recorded on request, the time only when the network reports the ad shown.
  GameManager::LastIntersititalShowLevel = level;
  // A temporary hide: the wish stays untouched, and OnInterstitialShownEvent reads it to restore
  // the banner.
  ShowHideBanner(false, false);
  Layer().showInterstitial();
  Corvane::Event("int_ad_impression", decreaseLevelForEvent ? level - 1 : level);
}

void AdManager::OnInterstitialShownEvent(const std::string&) {
  ShowHideBanner(mIsBannerNeedsToOpen, true);
  const float now = SecondsSinceLaunch();
  GameManager::LastIntersititalShowTime = now;
  mLastAdShowedTime = now;
}

void AdManager::InterstitialClicked() {
  Send("int_ad_tapped");
}

// [SECTION] rewarded videos

bool AdManager::IsRewardedReady() const {
  return Layer().network().rewardedAvailable(SecondsSinceLaunch());
}

void AdManager::ShowRewarded(RewardedAdsType type) {
  TakeBannerArea();
  if (isEditorBuild) {
    // Granted without events, and without touching rewardedAdsType or the banner.
    Reward(type);
    return;
  }
  // The result callback receives only the outcome, so the purpose has to be stored before the
  // video starts.
  rewardedAdsType = type;
  Send(std::string("rw_") + RewardedAdsTypeName(type) + "_tapped");
  // Checked after the tap is reported, so taps without a video are counted too, but before the
  // banner is hidden and time is stopped, so those stay as they were.
  if (!Layer().isRewardedVideoAvailable()) return;
  ShowHideBanner(false, false);
  // The race stands still while these videos play.
  if (type == RewardedAdsType::NITRO || type == RewardedAdsType::MORE_FUEL) Time::timeScale = 0.0f;
  Layer().showRewardedVideo();
}

void AdManager::RewardedShown() {
  Send("rw_ad_impression");
}

void AdManager::RewardedClicked() {
  Send("rw_ad_tapped");
}

void AdManager::RewardedAdResultCallback(VQRewardedAdResult result) {
  // Each outcome sends a general event and one by purpose, such as "rw_ad_completed" and
  // "rw_NITRO_completed".
  const std::string name = RewardedAdsTypeName(rewardedAdsType);
  switch (result) {
    case VQRewardedAdResult::Finished:
      // A watched video also holds the next interstitial back.
      GameManager::LastIntersititalShowTime = SecondsSinceLaunch();
      Send("rw_ad_completed");
      Send("rw_" + name + "_completed");
      Reward(rewardedAdsType);
      break;
    case VQRewardedAdResult::Skipped:
      Send("rw_ad_skipped");
      Send("rw_" + name + "_skipped");
      Consolation(rewardedAdsType);
      break;
    // Treated like a skip except for the event names.
    case VQRewardedAdResult::Failed:
      Send("rw_ad_failed");
      Send("rw_" + name + "_failed");
      Consolation(rewardedAdsType);
      break;
  }
  ShowBannerAfterRewarded();
}

void AdManager::ShowBannerAfterRewarded() {
  if (!bannerActive || isEditorBuild) return;
  Layer().showBanner();
  if (BannerArea) BannerArea->SetActive(true);
}

void AdManager::Reward(RewardedAdsType type) {
  HudAdHooks* hud = HudAdHooks::instance;
  HudEventAdHooks* hudEvent = HudEventAdHooks::instance;
  // Upgrades are applied to the profile right here, with or without a HUD; only the panel refresh
  // needs one. SaturatingAdd stands in for a plain + 1, which would overflow at the largest int.
  auto upgrade = [hud](ProfileProperty<int>& level) {
    level = SaturatingAdd(level, 1);
    if (hud) HudAdHooks::Call(hud->ShowAllUpgrades);
  };
  switch (type) {
    case RewardedAdsType::SHOP_MONEY:
      if (ShopHudAdHooks* shop = ShopHudAdHooks::instance) ShopHudAdHooks::Call(shop->WatchAdRewardTrigger);
      break;
    case RewardedAdsType::CLAIMX3:
      if (hud)
        HudAdHooks::Call(hud->WatchAdsX3RewardTrigger);
      else if (hudEvent)
        HudEventAdHooks::Call(hudEvent->WatchAdsX3RewardTrigger);
      break;
    case RewardedAdsType::SPEED_UP_AGAIN:
      if (hud)
        HudAdHooks::Call(hud->WatchAdsSpeedUpRewardTrigger);
      else if (hudEvent)
        HudEventAdHooks::Call(hudEvent->WatchAdsSpeedUpRewardTrigger);
      break;
    case RewardedAdsType::CONTINUE:
      if (hud) HudAdHooks::Call(hud->ExplodePanelRewardedTrigger);
      break;
    case RewardedAdsType::CONTINUE_FUEL:
      if (hud) HudAdHooks::Call(hud->FuelPanelRewardedTrigger);
      break;
    case RewardedAdsType::ROCKET_LAUNCH:
      if (hud) HudAdHooks::Call(hud->NitroLaunchAdsRewardTrigger);
      break;
    case RewardedAdsType::NITRO:
      if (hud) HudAdHooks::Call(hud->NitroGameplayAdsRewardTrigger);
      break;
    case RewardedAdsType::GET_CAR:
      if (hud) HudAdHooks::Call(hud->NewCarClaimRewardTrigger);
      break;
    case RewardedAdsType::UPGRADE_ENGINE:
      upgrade(GameManager::EngineUpgrade);
      break;
    case RewardedAdsType::UPGRADE_TRANMISSION:
      upgrade(GameManager::TransmissionUpgrade);
      break;
    case RewardedAdsType::UPGRADE_OFFLINE:
      upgrade(GameManager::OfflineEarningUpgrade);
      break;
    case RewardedAdsType::UPGRADE_COOLER:
      upgrade(GameManager::CoolerUpgrade);
      break;
    case RewardedAdsType::UPGRADE_OIL:
      upgrade(GameManager::OilUpgrade);
      break;
    case RewardedAdsType::EVENT_JOIN:
      if (hudEvent) HudEventAdHooks::Call(hudEvent->GameStarter);
      // Set after the GameStarter hook has run, and also when there is no event HUD.
      GameManager::InEvent = 1;
      break;
    case RewardedAdsType::EVENT_CONTINUE:
      break;
    case RewardedAdsType::MORE_FUEL:
      if (hud) HudAdHooks::Call(hud->MoreFuelRewardTrigger);
      break;
  }
}

void AdManager::Consolation(RewardedAdsType type) {
  HudAdHooks* hud = HudAdHooks::instance;
  switch (type) {
    case RewardedAdsType::CONTINUE:
      if (hud) HudAdHooks::Call(hud->ExplodedPanelOpenerAfterSkippedAds);
      break;
    case RewardedAdsType::CONTINUE_FUEL:
      if (hud) HudAdHooks::Call(hud->FuelPanelOpenerAfterSkippedAds);
      break;
    // ShowRewarded stops time for these two types only. Testing for 0 leaves alone a speed that
    // was set in the meantime.
    case RewardedAdsType::NITRO:
    case RewardedAdsType::MORE_FUEL:
      // Back to normal speed, not the remote multiplier.
      if (Time::timeScale == 0.0f) Time::timeScale = 1.0f;
      break;
    case RewardedAdsType::EVENT_JOIN:
      if (HudEventAdHooks* hudEvent = HudEventAdHooks::instance)
        if (hudEvent->startButton) hudEvent->startButton->interactable = true;
      break;
    default:
      break;
  }
}

}  // namespace rl::game
