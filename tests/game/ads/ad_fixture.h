// An engine with a fresh ad layer, an in-memory profile, a clock of real time the test sets, and
// screen hooks that note every call the ad controller makes on them.
#pragma once

#include "game/ads/ad_manager.h"
#include "game/ads/ad_screens.h"
#include "game/core/game_manager.h"
#include "platform/app/launch_options.h"
#include "platform/prefs/player_prefs.h"
#include "platform/time/time.h"
#include "sdk/ads_install.h"
#include "sdk/attribution.h"
#include "sdk/corvane.h"
#include "sdk/remote_config.h"
#include "support/game_scene_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace rl::game::testing {

class AdTest : public rl::testing::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    prefs_ = std::make_unique<ScopedPreferenceStore>(storeKind);
    now = 0.0;
    engine().SetRealtimeSource([] { return now; });
    InstallAds(engine(), LaunchOptions());
    AdManager::mIsBannerNeedsToOpen = false;
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    prefs_.reset();
  }

  VQAdvertisementManager& layer() { return VQAdvertisementManager::Instance(); }
  SimulatedAdNetwork& network() { return layer().network(); }
  void Remote(const std::string& key, const std::string& value) { RemoteConfig::GetInstance().Apply({{key, value}}); }

  /// Builds a scene holding an ad controller and runs its first frame (creation and scene start).
  AdManager& CreateAdManager(bool editorBuild = false) {
    world().BeginBuild();
    auto* manager = GameObject::Create("AdManager")->AddComponent<AdManager>();
    manager->isEditorBuild = editorBuild;
    world().EndBuild(true);
    Frame();
    return *manager;
  }
  /// One frame at real time `now`.
  void Frame() { Frames(1); }
  /// Moves real time on to `seconds` since launch, a frame every half second.
  void RunTo(double seconds) {
    while (now + 0.5 < seconds) {
      now += 0.5;
      Frame();
    }
    now = seconds;
    Frame();
  }
  /// A controller whose network is ready and whose banner is loaded.
  AdManager& ReadyAdManager() {
    AdManager& manager = CreateAdManager();
    RunTo(now + network().settings.loadSeconds);
    return manager;
  }

  /// The race HUD's hooks registered, every slot noting its name in `calls`.
  void RegisterHud() {
    hud.bannerObject = GameObject::Create("BannerArea");
    auto note = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
    hud.WatchAdsX3RewardTrigger = note("WatchAdsX3RewardTrigger");
    hud.NewCarClaimRewardTrigger = note("NewCarClaimRewardTrigger");
    hud.WatchAdsSpeedUpRewardTrigger = note("WatchAdsSpeedUpRewardTrigger");
    hud.ExplodePanelRewardedTrigger = note("ExplodePanelRewardedTrigger");
    hud.ExplodedPanelOpenerAfterSkippedAds = note("ExplodedPanelOpenerAfterSkippedAds");
    hud.FuelPanelRewardedTrigger = note("FuelPanelRewardedTrigger");
    hud.FuelPanelOpenerAfterSkippedAds = note("FuelPanelOpenerAfterSkippedAds");
    hud.MoreFuelRewardTrigger = note("MoreFuelRewardTrigger");
    hud.NitroLaunchAdsRewardTrigger = note("NitroLaunchAdsRewardTrigger");
    hud.NitroGameplayAdsRewardTrigger = note("NitroGameplayAdsRewardTrigger");
    hud.ShowAllUpgrades = note("ShowAllUpgrades");
    hud.Register();
  }
  void RegisterEventHud() {
    hudEvent.bannerObject = GameObject::Create("EventBannerArea");
    hudEvent.startButton = GameObject::Create("StartButton")->AddComponent<Button>();
    hudEvent.startButton->interactable = false;
    auto note = [this](const char* name) { return [this, name] { calls.push_back(std::string("event.") + name); }; };
    hudEvent.WatchAdsX3RewardTrigger = note("WatchAdsX3RewardTrigger");
    hudEvent.WatchAdsSpeedUpRewardTrigger = note("WatchAdsSpeedUpRewardTrigger");
    hudEvent.GameStarter = note("GameStarter");
    hudEvent.Register();
  }
  void RegisterShop() {
    shop.WatchAdRewardTrigger = [this] { calls.push_back("shop.WatchAdRewardTrigger"); };
    shop.Register();
  }

  /// Types of the analytics events sent so far.
  std::vector<std::string> EventTypes() const {
    std::vector<std::string> types;
    for (const AnalyticsEvent& event : Corvane::events()) types.push_back(event.type);
    return types;
  }

  static inline double now = 0.0;
  ScopedPreferenceStore::Kind storeKind = ScopedPreferenceStore::Kind::InMemory;
  std::unique_ptr<ScopedPreferenceStore> prefs_;
  HudAdHooks hud;
  HudEventAdHooks hudEvent;
  ShopHudAdHooks shop;
  std::vector<std::string> calls;
};

}  // namespace rl::game::testing
