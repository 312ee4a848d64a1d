// The result panel's payout: collect once or three times, the coins' flight and the reload.
#include "game/ads/ad_manager.h"
#include "game/core/game_manager.h"
#include "game/core/saturating.h"
#include "game/hud/hud.h"
#include "game/results/cash_counter.h"
#include "game/results/coin_flight.h"
#include "game/results/result_panels.h"
#include "game/vehicle/player.h"
#include "platform/sequence/sequence.h"
#include "sdk/corvane.h"

namespace rl::game {

namespace {

int LevelMoney() {
  return Player::instance ? Player::instance->levelMoney : 0;
}

}  // namespace

// Takes the full sum in coins, already multiplied. The multiplier is stored and also serves as the
// paid mark, so it must not be 0; the callers pass 1 and 3.
bool ResultPanels::Pay(int multiplier, int coins) {
  // One payment per race, however the buttons and the video's callback arrive.
  if (claimMultiplier_ != 0) return false;
  claimMultiplier_ = multiplier;
  paidCoins_ = coins;
  // A saturating add holds the total at the limit where a plain int sum would overflow.
  GameManager::TotalCoin = SaturatingAdd(GameManager::TotalCoin, coins);
  if (watchAdsButton) watchAdsButton->interactable = false;
  if (noThanksVictoryButton) noThanksVictoryButton->interactable = false;
  return true;
}

void ResultPanels::NextLevelButtonHandleEvent() {
  const int money = LevelMoney();
  if (!Pay(1, money)) return;
  SendImage(10);
  // Must follow Pay, because the counter runs from the number it shows to the total that Pay has
  // just raised.
  CashTextAnimate();
  Corvane::Event("user_victory_noThanks", GameManager::Level, Params::New().Set("coin", money));
  // Without a HUD the interstitial is asked for here, since ResultPanelOpener asks for none in
  // that case.
  const bool interstitial = HUD::instance ? HUD::instance->interstitialAdAfterRewardLocal : true;
  StartSequence(ReloadAfterPayment(interstitial));
}

void ResultPanels::WatchAdsButtonHandleEvent() {
  if (AdManager::Instance) AdManager::Instance->ShowRewarded(AdManager::RewardedAdsType::CLAIMX3);
  Corvane::Event("user_collect_ads_x3", GameManager::Level, Params::New().Set("coin", LevelMoney()));
}

void ResultPanels::WatchAdsX3RewardTrigger() {
  // If the plain collect was paid while the video was running, Pay refuses and neither coins nor a
  // second reload follow.
  if (!Pay(3, 3 * LevelMoney())) return;
  // The number of pictures is only for show: level money of 100 pays 300 coins and still flies 34.
  SendImage(34);
  CashTextAnimate();
  StartSequence(ReloadAfterPayment(false));
}

Sequence ResultPanels::ReloadAfterPayment(bool interstitial) {
  // Leaves time for the coins to land: a burst of 1 s and a dart of at most 0.5 s end before 1.6
  // s.
  co_await WaitForSeconds(1.6);
  if (interstitial) {
    if (AdManager::Instance) AdManager::Instance->ShowInterstitial(true);
    co_await WaitForSeconds(0.3);
  }
  ReloadScene();
}

void ResultPanels::SendImage(int count) {
  FlyCoins(spawnObject, startRect.get(), targetRect, paraCurve, transform(), count);
}

void ResultPanels::CashTextAnimate() {
  if (HUD* hud = HUD::instance; hud && hud->cashText) game::CashTextAnimate(*hud->cashText);
}

}  // namespace rl::game
