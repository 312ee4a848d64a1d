// The result panel's payout: collect once or three times, the coins' flight and the reload.
#include "game/ads/ad_manager.h"
#include "game/core/game_manager.h"
#include "game/core/saturating.h"
#include "game/hud/hud.h"
#include "game/results/cash_counter.h"
#include "game/results/result_panels.h"
#include "game/vehicle/player.h"
#include "platform/device/random.h"
#include "platform/scene/object.h"
#include "platform/sequence/sequence.h"
#include "platform/tween/tween.h"
#include "sdk/corvane.h"

namespace rl::game {

namespace {

int LevelMoney() {
  return Player::instance ? Player::instance->levelMoney : 0;
}

Vector3 WorldPoint(RectTransform& rect) {
  rect.SyncPose();
  return rect.position();
}

Tween& Move(Transform& transform, Vector3 to, float seconds) {
  Transform* moved = &transform;
  return Tweens::To<Vector3>(
      TweenTarget(moved), [moved] { return moved->position(); }, [moved](Vector3 p) { moved->SetPosition(p); }, to,
      seconds);
}

}  // namespace

bool ResultPanels::Pay(int multiplier, int coins) {
  // One payment per race, however the buttons and the video's callback arrive.
  if (claimMultiplier_ != 0) return false;
  claimMultiplier_ = multiplier;
  paidCoins_ = coins;
  GameManager::TotalCoin = SaturatingAdd(GameManager::TotalCoin, coins);
  if (watchAdsButton) watchAdsButton->interactable = false;
  if (noThanksVictoryButton) noThanksVictoryButton->interactable = false;
  return true;
}

void ResultPanels::NextLevelButtonHandleEvent() {
  const int money = LevelMoney();
  if (!Pay(1, money)) return;
  SendImage(10);
  CashTextAnimate();
  Corvane::Event("user_victory_noThanks", GameManager::Level, Params::New().Set("coin", money));
  const bool interstitial = HUD::instance ? HUD::instance->interstitialAdAfterRewardLocal : true;
  StartSequence(ReloadAfterPayment(interstitial));
}

void ResultPanels::WatchAdsButtonHandleEvent() {
  if (AdManager::Instance) AdManager::Instance->ShowRewarded(AdManager::RewardedAdsType::CLAIMX3);
  Corvane::Event("user_collect_ads_x3", GameManager::Level, Params::New().Set("coin", LevelMoney()));
}

void ResultPanels::WatchAdsX3RewardTrigger() {
  if (!Pay(3, 3 * LevelMoney())) return;
  SendImage(34);
  CashTextAnimate();
  StartSequence(ReloadAfterPayment(false));
}

Sequence ResultPanels::ReloadAfterPayment(bool interstitial) {
  co_await WaitForSeconds(1.6);
  if (interstitial) {
    if (AdManager::Instance) AdManager::Instance->ShowInterstitial(true);
    co_await WaitForSeconds(0.3);
  }
  ReloadScene();
}

void ResultPanels::SendImage(int count) {
  if (!spawnObject || !startRect) return;
  const Vector3 start = WorldPoint(*startRect);
  for (int i = 0; i < count; ++i) {
    GameObject* coin = Instantiate(spawnObject, start, kIdentity, &transform());
    const Vector2 p = Random::insideUnitCircle();
    const float s = Random::Range(20.0f, 110.0f);
    const Vector3 burst(start.x - p.x * s * 3.0f, start.y - p.y * s * 3.0f, 0.0f);
    Transform* flying = &coin->transform();
    Ref<RectTransform> target = targetRect;
    Move(*flying, burst, 1.0f).SetEase(paraCurve).OnComplete([flying, target] {
      // The coin still lives here (a destroyed one's tween never completes); the counter may not.
      if (!target) {
        Object::Destroy(&flying->gameObject());
        return;
      }
      Move(*flying, WorldPoint(*target), Random::Range(0.2f, 0.5f)).OnComplete([flying] {
        Object::Destroy(&flying->gameObject());
      });
    });
  }
}

void ResultPanels::CashTextAnimate() {
  if (HUD* hud = HUD::instance; hud && hud->cashText) game::CashTextAnimate(*hud->cashText);
}

}  // namespace rl::game
