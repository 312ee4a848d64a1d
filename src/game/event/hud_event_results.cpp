// The end of an event race: the result sequence with the prize every fourth win, the prize panel,
// the victory panel's payout and the loss panel's retries, each ending in a reload of the scene.
#include "game/ads/ad_manager.h"
#include "game/core/game_manager.h"
#include "game/core/saturating.h"
#include "game/event/event_car.h"
#include "game/event/event_rules.h"
#include "game/event/hud_event.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "game/localization/localized_text.h"
#include "game/presentation/vibration.h"
#include "game/results/cash_counter.h"
#include "game/results/coin_flight.h"
#include "game/widgets/visibility.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sequence/sequence.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_tweens.h"
#include "sdk/corvane.h"

#include <string>

namespace rl::game {

namespace {

using widgets::Show;
using widgets::Showing;

Text* FirstChildText(GameObject* object) {
  if (!object || object->transform().childCount() == 0) return nullptr;
  return object->transform().GetChild(0)->gameObject().GetComponent<Text>();
}

int LevelMoney() {
  // Without an event car the race is worth 0 coins. A collect then still goes through and reloads
  // the scene.
  return EventCar::instance ? EventCar::instance->levelMoney() : 0;
}

void HideNameLabel() {
  if (GameObject* label = EventCar::instance ? EventCar::instance->nameCanvas() : nullptr; label && label->activeSelf())
    label->SetActive(false);
}

Params EventLevelParams(int level) {
  return Params::New().Set("Event_Level", level);
}

/// The level just won, once Complete has raised the event level.
int WonLevel() {
  // Meaningful only after a win: an EventLevel of 5 means that level 4 was won.
  return GameManager::EventLevel - 1;
}

/// A group ends with its fourth win: the next race needs a new entry.
void LeaveCompletedGroup() {
  // With EventLevel at 5 the won level is 4 and its stage is 0, so the group is left. After level
  // 3 the stage is 3 and the player stays in.
  if (event_rules::Stage(WonLevel()) == 0) GameManager::InEvent = 0;
}

void Interstitial() {
  if (AdManager* ads = AdManager::Instance) ads->ShowInterstitial(true);
}

void Rewarded(AdManager::RewardedAdsType type) {
  if (AdManager* ads = AdManager::Instance) ads->ShowRewarded(type);
}

}  // namespace

void HUDevent::Complete(bool victoryOrFail) {
  Show(gearArea, false);
  Show(speedoMeterArea, false);
  Show(upperPanel, false);
  if (Showing(gameplayNitroButton)) Show(gameplayNitroButton, false);

  // Read before the raise below, so the reports carry the level just raced. The raise itself must
  // come before Delay looks for a prize, since WonLevel subtracts 1 from the raised value.
  const int level = GameManager::EventLevel;
  if (Text* title = resultTitle.get()) {
    const int line = victoryOrFail ? LocalLine::YouWin : LocalLine::YouLose;
    if (auto* localized = title->GetComponent<LocalizedText>()) localized->textInteger = line;
    title->text = LocalizedLine(line);
  }
  if (victoryOrFail) {
    Corvane::LevelCompleted(level, EventLevelParams(level));
    GameManager::EventLevel = SaturatingAdd(level, 1);
    Show(levelCashPanel, true);
    Show(watchAdsButton, true);
    Show(noThanksVictoryButton, true);
    NitroPanelAndSlowMotionOpen();
  } else {
    Show(speedUpTryAgainButton, true);
    Show(noThanksFailedButton, true);
    Corvane::LevelFailed(level, EventLevelParams(level));
  }
}

Sequence HUDevent::Delay(bool isVictory) {
  Ref<HUDevent> self = this;
  co_await WaitForSeconds(0.9);
  // The sequence runs on the car, so the screen may be gone by the end of the wait.
  if (!self) co_return;
  // After a loss the level was not raised, so this value and the prize say nothing about the race.
  // The test for a loss must stay ahead of the prize branches.
  const int won = WonLevel();
  const event_rules::Prize prize = event_rules::PrizeForWin(won);
  if (!isVictory) {
    HideNameLabel();
    // A loss ends the group at once; WatchAdsSpeedUpRewardTrigger puts the player back in.
    GameManager::InEvent = 0;
    Show(self->victoryPanel, true);
    Vibration::VibratePop();
  } else if (prize.car != 0) {
    // The group is over as soon as its prize is due, before any button is pressed, so the next
    // race needs a new entry.
    GameManager::InEvent = 0;
    self->isOtherPanelOnComplete = true;
    // NewCarPanelOpener adds the 11 back: car 13 is passed as 2 and becomes 13 again.
    self->NewCarPanelOpener(prize.car - 11);
  } else if (prize.cash) {
    GameManager::InEvent = 0;
    // Holds the victory panel back until NewCarPanelCloser finds this flag.
    self->isOtherPanelOnComplete = true;
    self->RewardMoneyPanelOpener(self->eventCoinReward);
  } else {
    HideNameLabel();
    // HandleEventGameStart sets this only for coin and free entries. Setting it here keeps the
    // group joined for the next race after a video entry too.
    GameManager::InEvent = 1;
    self->SetPrizeTexts();
    Show(self->victoryPanel, true);
  }
  const EventCar* car = EventCar::instance;
  // After a win this is already the next level, not the one just raced.
  Corvane::Event("user_event_finalResults", GameManager::EventLevel,
                 Params::New()
                     .Set("lastSpeed", car ? car->lastKmh() : 0)
                     .Set("lastNitroTapCount", static_cast<double>(self->lastNitroTapCount))
                     .Set("lastMultiplier", "x" + std::to_string(car ? car->lastMultiplier() : 0)));
}

void HUDevent::SetPrizeTexts() {
  const int money = LevelMoney();
  if (Text* cash = FirstChildText(levelCashPanel.get())) cash->text = std::to_string(money);
  // The product is made in 64 bits because 800000000 x 3 does not fit an int.
  // WatchAdsX3RewardTrigger uses the same formula, so the label and the payment agree.
  if (Text* triple = watchAdsButton ? FirstChildText(&watchAdsButton->gameObject()) : nullptr)
    triple->text = std::to_string(SaturatingAdd(0, int64_t{money} * 3));
}

void HUDevent::OpenPrizePanel(const std::string& sprite) {
  Vibration::VibratePop();
  Show(newCarPanel, true);
  if (newCarPanelIcon) newCarPanelIcon->sprite = Sprite::Load(sprite);
  if (GameObject* panel = newCarPanel.get(); panel && panel->transform().childCount() > 0) {
    Transform& caption = *panel->transform().GetChild(0);
    if (auto* text = caption.gameObject().GetComponent<Text>()) text->text = LocalizedLine(LocalLine::PrizeWon);
    // Sixteen legs of half a second pulse for 8 seconds, and the even count brings the caption
    // back to its starting size.
    UiTweens::Scale(caption, Vector3(1.25f, 1.25f, 1.0f), 0.5f).SetLoops(16, LoopType::Yoyo);
  }
}

void HUDevent::NewCarPanelOpener(int index) {
  const int car = index + 11;
  OpenPrizePanel("BossSprites/Boss" + std::to_string(car));
  // The icon's cash figure belongs to the cash prize.
  if (Text* amount = newCarPanelIcon ? FirstChildText(&newCarPanelIcon->gameObject()) : nullptr)
    Show(&amount->gameObject(), false);
  newCarIndex = car;
  // The car is selected and its key written when the panel opens, so closing the panel has nothing
  // left to give.
  GameManager::SelectedCarIndex = car;
  PlayerPrefs::SetInt(CarLockedKey(car), 1);
  Corvane::Event("user_event_claimed_car", GameManager::EventLevel,
                 Params::New().Set("claimedCarIndex", "car" + std::to_string(car)));
}

void HUDevent::RewardMoneyPanelOpener(int coin) {
  moneyReward = true;
  OpenPrizePanel("CashSprite");
  if (Text* amount = newCarPanelIcon ? FirstChildText(&newCarPanelIcon->gameObject()) : nullptr) {
    amount->text = std::to_string(coin);
    Show(&amount->gameObject(), true);
  }
  // Paid directly, not through Pay, so the race's own coins can still be collected on the victory
  // panel afterwards.
  GameManager::TotalCoin = SaturatingAdd(GameManager::TotalCoin, coin);
  Corvane::Event("user_event_claimMoney", GameManager::EventLevel);
}

void HUDevent::NewCarPanelCloser() {
  Show(newCarPanel, false);
  if (moneyReward) CashTextAnimate();
  if (isOtherPanelOnComplete) {
    // Cleared before the victory panel opens, so closing the prize panel again does not open it a
    // second time.
    isOtherPanelOnComplete = false;
    CompletePanelOpenerWithoutDelay();
  }
}

void HUDevent::CompletePanelOpenerWithoutDelay() {
  HideNameLabel();
  if (GameManager::LevelStatus == 1) SetPrizeTexts();
  Show(victoryPanel, true);
  Vibration::VibratePop();
}

bool HUDevent::Pay(int coins) {
  // One payment per race, however the buttons and the video's callback arrive.
  if (paid_) return false;
  // Nothing sets this back; the scene reload after a payment brings a new screen with a fresh
  // flag.
  paid_ = true;
  paidCoins_ = coins;
  GameManager::TotalCoin = SaturatingAdd(GameManager::TotalCoin, coins);
  if (watchAdsButton) watchAdsButton->interactable = false;
  if (noThanksVictoryButton) noThanksVictoryButton->interactable = false;
  return true;
}

void HUDevent::NextLevelButtonHandleEvent() {
  const int money = LevelMoney();
  // A refused payment stops here, so a second press flies no coins and starts no second reload.
  if (!Pay(money)) return;
  // The count is only the number of pictures in flight, not the amount paid.
  SendImage(10);
  CashTextAnimate();
  Corvane::Event("user_event_victory_noThanks", GameManager::EventLevel, Params::New().Set("coin", money));
  StartSequence(ReloadAfterPayment(true));
}

void HUDevent::WatchAdsButtonHandleEvent() {
  // Only asks for the video. The coins are paid in WatchAdsX3RewardTrigger, so leaving the video
  // early still allows the plain collect.
  Rewarded(AdManager::RewardedAdsType::CLAIMX3);
  Corvane::Event("user_event_collect_ads_x3", GameManager::EventLevel, Params::New().Set("coin", LevelMoney()));
}

void HUDevent::WatchAdsX3RewardTrigger() {
  if (!Pay(SaturatingAdd(0, int64_t{LevelMoney()} * 3))) return;
  SendImage(34);
  CashTextAnimate();
  StartSequence(ReloadAfterPayment(false));
}

Sequence HUDevent::ReloadAfterPayment(bool interstitial) {
  // Leaves the coin flight and the counter 1.6 seconds before the scene goes; with an interstitial
  // the reload comes 0.3 seconds later still.
  co_await WaitForSeconds(1.6);
  if (interstitial) {
    Interstitial();
    co_await WaitForSeconds(0.3);
  }
  // Must come before the reload, because the new lobby reads InEvent to style the start button and
  // to choose the way of joining.
  LeaveCompletedGroup();
  ReloadScene();
}

void HUDevent::TryAgainButtonHandleEvent() {
  // EventLevel stays as it is, so a loss at level 6 leads back to level 6, where JoinFor asks for
  // a video because the player is no longer in the event.
  GameManager::InEvent = 0;
  GameManager::LevelStatus = 0;
  Corvane::Event("user_event_tryAgain_noThanks", GameManager::EventLevel);
  StartSequence(RetryAfterInterstitial());
}

Sequence HUDevent::RetryAfterInterstitial() {
  co_await WaitForSeconds(0.1);
  Interstitial();
  co_await WaitForSeconds(0.3);
  ReloadScene();
}

void HUDevent::WatchAdsSpeedUpButtonHandleEvent() {
  // Group and boost change only in WatchAdsSpeedUpRewardTrigger, so a press alone leaves the loss
  // standing.
  Rewarded(AdManager::RewardedAdsType::SPEED_UP_AGAIN);
  Corvane::Event("user_event_tryAgain_ads", GameManager::EventLevel);
}

void HUDevent::WatchAdsSpeedUpRewardTrigger() {
  // Delay cleared this at the loss. Setting it back before the reload makes JoinFor return Race,
  // so the retry needs no new entry.
  GameManager::InEvent = 1;
  GameManager::LevelStatus = 0;
  GameManager::TryAgainBoost = 1;
  ReloadScene();
}

void HUDevent::SendImage(int count) {
  FlyCoins(spawnObject, startRect.get(), targetRect, paraCurve, transform(), count);
}

void HUDevent::CashTextAnimate() {
  if (cashText) game::CashTextAnimate(*cashText);
}

void HUDevent::ReloadScene() {
  // Loads the active scene again. What must last into the next race has to be in GameManager or
  // PlayerPrefs by now, since this screen's fields start afresh.
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}

}  // namespace rl::game
