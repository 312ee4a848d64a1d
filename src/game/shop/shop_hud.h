// ShopHUD: the car shop over the race screen. Three category pages of car tiles with their tabs,
// the selected car turning on a platform, a random unlock of an ordinary car for coins with a
// flashing draw, and coins for a rewarded video. Closing it rebuilds the player's car with the
// choice and gives the race screen back.
//
// One draw flashes at a time: while it runs the unlock button is off and further taps do nothing.
// The car is owned the moment the draw is paid; the flash only reveals it, and closing the shop
// mid-flash reveals it at once.
#pragma once

#include "game/ads/ad_screens.h"
#include "game/hud/shop_screen.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

#include <array>
#include <memory>
#include <vector>

namespace rl {
class Sequence;
}

namespace rl::game {

class ShopItem;

/// Price of one random unlock: the remote "shopRandomCarCost", below 0 counted as 0.
int ShopRandomCarCost();

class ShopHUD : public Component, public ShopScreen {
 public:
  static inline ShopHUD* instance = nullptr;

  // --- Widgets (editor data) ---
  /// The shop canvas's scaler; its reference resolution follows the screen's shape.
  Ref<CanvasScaler> canvasScaler;
  /// Category pages 0, 1 and 2.
  Ref<GameObject> rarePanel, epicPanel, uniqPanel;
  /// Category tabs 0, 1 and 2: images with buttons.
  Ref<Image> rareButton, epicButton, uniqButton;
  /// Random unlock and shop advertisement: images with buttons.
  Ref<Image> rareRandomBuyButton, watchAdsButton;
  /// Coin counter, unlock price, advertisement reward.
  Ref<Text> cashText, rareCostText, watchAdGainCashText;
  /// Tab colours; `passiveColor` is also the colour a tile returns to during the draw.
  Color selectedColor{1.0f, 0.78f, 0.16f, 1.0f};
  Color passiveColor{0.16f, 0.18f, 0.25f, 1.0f};
  /// Shared by every multi-material (boss) car model, the race's boss cars too.
  std::shared_ptr<Material> zevoAbiBossMaterial;
  /// Every tile, on all pages.
  std::vector<Ref<ShopItem>> shopItems;
  /// Played when a draw ends.
  std::vector<Ref<ParticleSystem>> confettis;

  // --- Remote tuning, read when the shop first starts ---
  /// Coins for one shop advertisement ("shopRewardMoney"); below 0 counts as 0.
  int watchAdGainCash = 100;
  /// Price of one random unlock ("shopRandomCarCost"); below 0 counts as 0.
  int rareCost = 1000;

  // --- State ---
  /// The random-unlock pool: tiles of locked ordinary cars, in tile order.
  std::vector<Ref<ShopItem>> tempShopList;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SelectCategory(int catIndex) override;
  /// Pays and draws a random locked ordinary car.
  void RandomItemUnlocker();
  /// Asks for the shop's rewarded video.
  void WatchAdHandleEvent();
  /// The video was watched: pays its coins.
  void WatchAdRewardTrigger();
  void CashTextAnimate() override;
  void ShopPanelCloserHandleEvent();

  /// The canvas reference resolution for the screen's shape, as the race screen's.
  void ScreenResolutionArranger();
  /// Hides every tile's model, then shows `shown`'s.
  void ShowOnlyModelOf(const ShopItem& shown);

  /// A draw is flashing.
  bool drawRunning() const { return drawRunning_; }
  /// The car the running draw unlocks, or -1.
  int drawnCar() const;

 private:
  Sequence DrawSequence(std::vector<Ref<ShopItem>> mix);
  /// Reveals the drawn car: owned, selected, confetti; the player's car is rebuilt when asked.
  void FinishDraw(bool rebuildCar);
  /// Tiles of ordinary cars the profile does not own, in tile order.
  std::vector<Ref<ShopItem>> LockedOrdinaryTiles() const;
  /// The unlock button is usable exactly when no draw runs, the coins cover one and a car is left.
  void RefreshRandomButton();
  /// The race screen's coin counter shows the profile's coins.
  static void ShowCoinsOnRaceScreen();

  bool drawRunning_ = false;
  Ref<ShopItem> drawWinner_;
  ShopHudAdHooks adHooks_;
};

}  // namespace rl::game
