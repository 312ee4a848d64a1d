/*
 * Runs the shop screen: it sizes the canvas, switches category pages, sells random unlocks and
 * pays for rewarded videos. A paid unlock goes through RandomItemUnlocker, which settles the
 * outcome and takes the coins, then DrawSequence, which flashes the tiles, and FinishDraw, which
 * selects the car. Closing the shop mid-draw stops the sequence and calls FinishDraw itself.
 * Coins, the pool and drawRunning_ decide whether the unlock button works, so a change to one of
 * them must be followed by RefreshRandomButton.
 */
#include "game/shop/shop_hud.h"

#include "game/ads/ad_manager.h"
#include "game/core/game_manager.h"
#include "game/core/saturating.h"
#include "game/hud/hud.h"
#include "game/hud/screen_ratio.h"
#include "game/presentation/vibration.h"
#include "game/race/level_manager.h"
#include "game/results/car_offer.h"
#include "game/results/cash_counter.h"
#include "game/shop/shop_item.h"
#include "game/upgrades/upgrade_panel.h"
#include "game/widgets/visibility.h"
#include "platform/device/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/screen.h"
#include "platform/sequence/sequence.h"
#include "sdk/corvane.h"
#include "sdk/remote_config.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace rl::game {

namespace {

constexpr Color kDrawFlash{0.16f, 0.85f, 0.30f, 1.0f};
/// Each tile of the draw lights for this long and rests for as long, in seconds of game time.
constexpr double kFlashSeconds = 0.1;
constexpr int kDrawPasses = 3;

Button* ButtonOf(const Ref<Image>& image) {
  return image ? image->GetComponent<Button>() : nullptr;
}

bool Owned(int car) {
  return PlayerPrefs::GetInt(CarLockedKey(car)) != 0;
}

}  // namespace

void ShopHUD::Awake() {
  instance = this;
  // The hook holds a checked Ref rather than a bare `this`, so a late reward does not call into a
  // destroyed shop.
  adHooks_.WatchAdRewardTrigger = [self = Ref<ShopHUD>(this)] {
    if (self) self->WatchAdRewardTrigger();
  };
  adHooks_.Register();
  ScreenResolutionArranger();
}

int ShopRandomCarCost() {
  // A negative price from the remote table would pay the player.
  return std::max(0, RemoteConfig::GetInstance().GetInt("shopRandomCarCost", 1000));
}

void ShopHUD::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ShopHUD::ScreenResolutionArranger() {
  // The casts keep the fraction: 1920 over 1080 in whole numbers would give 1 instead of about
  // 1.78. A ratio with no match leaves the scaler as it was.
  const float ratio = static_cast<float>(Screen::height) / static_cast<float>(Screen::width);
  if (CanvasScaler* scaler = canvasScaler.get())
    if (std::optional<Vector2> resolution = ReferenceResolutionForRatio(ratio))
      scaler->referenceResolution = *resolution;
}

void ShopHUD::Start() {
  // A negative reward from the remote table would take coins away.
  rareCost = ShopRandomCarCost();
  watchAdGainCash = std::max(0, RemoteConfig::GetInstance().GetInt("shopRewardMoney", 100));
  if (cashText) cashText->text = std::to_string(static_cast<int>(GameManager::TotalCoin));
  if (rareCostText) rareCostText->text = std::to_string(rareCost);
  if (watchAdGainCashText) watchAdGainCashText->text = "+" + std::to_string(watchAdGainCash);
  tempShopList = LockedOrdinaryTiles();
  RefreshRandomButton();
  // The selected car may sit on a page other than the one the shop opens on (a car won after a
  // boss level): its model takes the platform all the same.
  const int selected = GameManager::SelectedCarIndex;
  for (const Ref<ShopItem>& item : shopItems)
    if (item && item->index == selected && Owned(selected)) ShowOnlyModelOf(*item);
}

void ShopHUD::SelectCategory(int catIndex) {
  if (catIndex < 0 || catIndex > 2) return;
  const std::array<GameObject*, 3> pages{rarePanel.get(), epicPanel.get(), uniqPanel.get()};
  const std::array<Image*, 3> tabs{rareButton.get(), epicButton.get(), uniqButton.get()};
  for (int i = 0; i < 3; ++i) {
    const bool chosen = i == catIndex;
    widgets::Show(pages[i], chosen);
    if (Image* tab = tabs[i]) {
      tab->color = chosen ? selectedColor : passiveColor;
      if (auto* button = tab->GetComponent<Button>()) button->interactable = !chosen;
    }
  }
}

std::vector<Ref<ShopItem>> ShopHUD::LockedOrdinaryTiles() const {
  // Ownership comes from the profile: tiles on pages not yet shown have not read theirs.
  std::vector<Ref<ShopItem>> pool;
  for (const Ref<ShopItem>& item : shopItems)
    if (item && item->index >= 0 && item->index <= kLastOrdinaryCar && !Owned(item->index)) pool.push_back(item);
  return pool;
}

void ShopHUD::RefreshRandomButton() {
  if (Button* buy = ButtonOf(rareRandomBuyButton))
    buy->interactable = !drawRunning_ && GameManager::TotalCoin >= rareCost && !tempShopList.empty();
}

void ShopHUD::RandomItemUnlocker() {
  if (drawRunning_) return;
  // The pool is rebuilt at the tap, because ownership may have changed since the last refresh and
  // a stale list could sell an owned car.
  tempShopList = LockedOrdinaryTiles();
  if (tempShopList.empty() || GameManager::TotalCoin < rareCost) {
    RefreshRandomButton();
    return;
  }
  std::vector<Ref<ShopItem>> mix = tempShopList;
  for (size_t i = 0; i < mix.size(); ++i) {
    const int r = Random::Range(0, static_cast<int>(i));
    std::swap(mix[i], mix[static_cast<size_t>(r)]);
  }
  // DrawSequence walks the list front to back, so the winner must be the last entry for the final
  // flash to land on it.
  drawWinner_ = mix.back();
  // Set before RefreshRandomButton so that the button goes off at once. Payment and ownership are
  // both written before the first flash: with 1500 coins and a price of 1000, 500 remain and the
  // car is owned even if the flash is cut short.
  drawRunning_ = true;
  GameManager::TotalCoin = GameManager::TotalCoin - rareCost;
  PlayerPrefs::SetInt(CarLockedKey(drawWinner_->index), 1);
  Corvane::Event("user_shop_newCarUnlock", GameManager::Level);
  CashTextAnimate();
  ShowCoinsOnRaceScreen();
  RefreshRandomButton();
  StartSequence(DrawSequence(std::move(mix)));
}

// The list is taken by value because the coroutine outlives the call that started it. A tile takes
// 0.2 seconds per pass, so five locked cars flash for 3 × 5 × 0.2 = 3 seconds before FinishDraw.
Sequence ShopHUD::DrawSequence(std::vector<Ref<ShopItem>> mix) {
  for (int pass = 0; pass < kDrawPasses; ++pass) {
    for (const Ref<ShopItem>& entry : mix) {
      Vibration::VibratePop();
      Ref<Image> tile = entry ? entry->tileImage() : nullptr;
      if (tile) tile->color = kDrawFlash;
      co_await WaitForSeconds(kFlashSeconds);
      if (tile) tile->color = passiveColor;
      co_await WaitForSeconds(kFlashSeconds);
    }
  }
  FinishDraw(true);
}

// Called at the end of the flash or from the closer, which passes false because it rebuilds the
// player's car itself. The pool is read again here so that the car just won drops out of it.
void ShopHUD::FinishDraw(bool rebuildCar) {
  drawRunning_ = false;
  if (ShopItem* winner = drawWinner_.get()) {
    winner->isLocked = false;
    GameManager::SelectedCarIndex = winner->index;
    winner->SelectTheItem();
  }
  drawWinner_ = nullptr;
  if (rebuildCar && LevelManager::instance) LevelManager::instance->PlayerInstantiater();
  for (const Ref<ParticleSystem>& confetti : confettis)
    if (confetti) confetti->Play();
  tempShopList = LockedOrdinaryTiles();
  RefreshRandomButton();
}

int ShopHUD::drawnCar() const {
  return drawRunning_ && drawWinner_ ? drawWinner_->index : -1;
}

// Nothing is paid here; the coins come through the hook registered in Awake.
void ShopHUD::WatchAdHandleEvent() {
  if (AdManager::Instance) AdManager::Instance->ShowRewarded(AdManager::RewardedAdsType::SHOP_MONEY);
  // The name stays whatever "shopRewardMoney" pays.
  Corvane::Event("user_collect_ads_+100", GameManager::Level);
}

void ShopHUD::WatchAdRewardTrigger() {
  GameManager::TotalCoin = SaturatingAdd(GameManager::TotalCoin, watchAdGainCash);
  CashTextAnimate();
  ShowCoinsOnRaceScreen();
  RefreshRandomButton();
}

void ShopHUD::CashTextAnimate() {
  if (cashText) rl::game::CashTextAnimate(*cashText);
}

void ShopHUD::ShowCoinsOnRaceScreen() {
  if (HUD* hud = HUD::instance; hud && hud->cashText)
    hud->cashText->text = std::to_string(static_cast<int>(GameManager::TotalCoin));
}

void ShopHUD::ShopPanelCloserHandleEvent() {
  if (drawRunning_) {
    // Without the stop, the suspended sequence could resume and call FinishDraw a second time. It
    // may also have been halted while a tile was lit, so the tiles are put back to passiveColor by
    // hand.
    StopAllTimedSequences();
    for (const Ref<ShopItem>& item : shopItems)
      if (Image* tile = item ? item->tileImage() : nullptr) tile->color = passiveColor;
    FinishDraw(false);
  }
  if (HUD* hud = HUD::instance) {
    widgets::Show(hud->shopObject, false);
    if (auto* canvas = hud->GetComponent<Canvas>()) canvas->SetEnabled(true);
  }
  // Previewing a locked boss car turns this shared material black, and the race's boss cars use it
  // too, so it goes back to white on leaving.
  if (zevoAbiBossMaterial) zevoAbiBossMaterial->SetColor("_Color", Color::White());
  if (LevelManager::instance) LevelManager::instance->PlayerInstantiater();
  if (HUD* hud = HUD::instance)
    if (UpgradePanel* upgrades = hud->upgradePanel()) {
      upgrades->ShowEngineUpgrade();
      upgrades->ShowTransmissionUpgrade();
      upgrades->ShowThirdUpgrade();
    }
}

void ShopHUD::ShowOnlyModelOf(const ShopItem& shown) {
  // Hiding comes first because `shown` is normally in the list itself and would be hidden again in
  // the other order.
  for (const Ref<ShopItem>& item : shopItems)
    if (item) widgets::Show(item->carMesh, false);
  widgets::Show(shown.carMesh, true);
}

}  // namespace rl::game
