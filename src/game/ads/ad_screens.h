// The screens that pay out what a rewarded video earned: the race HUD, the event HUD and the shop.
// They live in folders built on this one, so each registers here what it offers while it lives:
// the screen sets its hooks as `instance` (the screen exists), and each of its panels fills the
// slots it owns. An empty slot is a panel not in the scene, and calling it does nothing.
#pragma once

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/selectable.h"

#include <functional>

namespace rl::game {

/// Keeps one screen's hooks registered from Register() until they are destroyed.
template <class Hooks>
class ScreenHooks {
 public:
  static inline Hooks* instance = nullptr;

  ScreenHooks() = default;
  ScreenHooks(const ScreenHooks&) = delete;
  ScreenHooks& operator=(const ScreenHooks&) = delete;
  ~ScreenHooks() {
    if (registered_ != this) return;
    registered_ = nullptr;
    instance = nullptr;
  }
  void Register() {
    registered_ = this;
    instance = static_cast<Hooks*>(this);
  }

  /// Calls `slot` when its panel has filled it.
  static void Call(const std::function<void()>& slot) {
    if (slot) slot();
  }

 private:
  static inline ScreenHooks* registered_ = nullptr;
};

/// The main race screen (`HUD.instance`).
struct HudAdHooks : ScreenHooks<HudAdHooks> {
  /// `HUD.bannerObject`, the banner's placeholder.
  Ref<GameObject> bannerObject;
  // Result panels.
  std::function<void()> WatchAdsX3RewardTrigger;
  std::function<void()> NewCarClaimRewardTrigger;
  // Failure panels.
  std::function<void()> WatchAdsSpeedUpRewardTrigger;
  std::function<void()> ExplodePanelRewardedTrigger;
  std::function<void()> ExplodedPanelOpenerAfterSkippedAds;
  std::function<void()> FuelPanelRewardedTrigger;
  std::function<void()> FuelPanelOpenerAfterSkippedAds;
  std::function<void()> MoreFuelRewardTrigger;
  // Nitro.
  std::function<void()> NitroLaunchAdsRewardTrigger;
  std::function<void()> NitroGameplayAdsRewardTrigger;
  // Upgrades.
  std::function<void()> ShowAllUpgrades;
};

/// The event race screen (`HUDevent.instance`).
struct HudEventAdHooks : ScreenHooks<HudEventAdHooks> {
  Ref<GameObject> bannerObject;
  /// The event start button, clickable again when a join video is not watched.
  Ref<Button> startButton;
  std::function<void()> WatchAdsX3RewardTrigger;
  std::function<void()> WatchAdsSpeedUpRewardTrigger;
  std::function<void()> GameStarter;
};

/// The car shop (`ShopHUD.instance`).
struct ShopHudAdHooks : ScreenHooks<ShopHudAdHooks> {
  std::function<void()> WatchAdRewardTrigger;
};

}  // namespace rl::game
