/*
 * Runs the race screen from the finish to the result panel. Complete closes the in-race widgets,
 * raises the level after a win and shows the buttons for the outcome; after that either
 * ResultPanelOpener opens the panel, or a car offer stands in for it and CloseOffer opens it
 * later. The flag isOtherPanelOnComplete chooses between the two. Rewarded videos answer through
 * hooks filled in Start, so asking for a video and granting its reward are separate methods.
 */
#include "game/results/result_panels.h"

#include "game/ads/ad_manager.h"
#include "game/core/game_manager.h"
#include "game/hud/hud.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "game/localization/localized_text.h"
#include "game/presentation/vibration.h"
#include "game/race/level_manager.h"
#include "game/results/car_offer.h"
#include "game/upgrades/upgrade_panel.h"
#include "game/vehicle/player.h"
#include "game/widgets/visibility.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/resources.h"
#include "platform/sequence/sequence.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_tweens.h"
#include "sdk/corvane.h"

#include <string>

namespace rl::game {

namespace {

using widgets::Show;

/// The text of `object`'s first child, where the prize figures go.
Text* FirstChildText(GameObject* object) {
  // An object without children gives null, and the callers then leave the text alone.
  if (!object || object->transform().childCount() == 0) return nullptr;
  return object->transform().GetChild(0)->gameObject().GetComponent<Text>();
}

void HideNameLabel() {
  if (Player* player = Player::instance; player && player->nameCanvas && player->nameCanvas->activeSelf())
    player->nameCanvas->SetActive(false);
}

int LevelMoney() {
  return Player::instance ? Player::instance->levelMoney : 0;
}

}  // namespace

void ResultPanels::Awake() {
  instance = this;
}

void ResultPanels::Start() {
  // The callbacks below are kept by other objects that may outlast this one, so they hold a Ref
  // and test it before each call.
  Ref<ResultPanels> self = this;
  // Coins spent in the menu count the counter down as collected ones count it up.
  if (HUD* hud = HUD::instance)
    if (UpgradePanel* upgrades = hud->upgradePanel())
      upgrades->CashTextAnimate = [self] {
        if (self) self->CashTextAnimate();
      };
  // The race screen registers its hooks when it wakes; the result rewards are ours to fill.
  hooks_ = HudAdHooks::instance;
  if (!hooks_) return;
  hooks_->WatchAdsX3RewardTrigger = [self] {
    if (self) self->WatchAdsX3RewardTrigger();
  };
  hooks_->NewCarClaimRewardTrigger = [self] {
    if (self) self->NewCarClaimRewardTrigger();
  };
}

void ResultPanels::OnDestroy() {
  // Clears the pointer only if it is still this object, so a successor that has already woken
  // keeps its place.
  if (instance == this) instance = nullptr;
  // hooks_ is a bare pointer and cannot tell whether its object is gone. Comparing it with the
  // current instance first means a stale pointer is never followed.
  if (hooks_ && hooks_ == HudAdHooks::instance) {
    hooks_->WatchAdsX3RewardTrigger = nullptr;
    hooks_->NewCarClaimRewardTrigger = nullptr;
  }
}

void ResultPanels::Complete(bool victoryOrFail) {
  if (HUD* hud = HUD::instance) {
    Show(hud->selectedGear(), false);
    Show(hud->retryButton, false);
    Show(hud->speedoMeterArea, false);
    Show(hud->upperPanel, false);
    if (GameManager::OfflineOrCooler == 2 && hud->oilProgressBar)
      if (Transform* bar = hud->oilProgressBar->transform().parent()) bar->gameObject().SetActive(false);
  }
  // The seam is empty while the slow-motion finish is not in the scene, and calling an empty
  // std::function throws.
  if (hideNitroOffers) hideNitroOffers();

  // Read once before the level is raised, so the completion report names the level just raced.
  const int level = GameManager::Level;
  if (Text* title = resultTitle.get()) {
    // The title's own line is written when the panel first shows; both must name the outcome.
    const int line = victoryOrFail ? LocalLine::YouWin : LocalLine::YouLose;
    if (auto* localized = title->GetComponent<LocalizedText>()) localized->textInteger = line;
    title->text = LocalizedLine(line);
  }
  if (victoryOrFail) {
    Corvane::LevelCompleted(level);
    // With a table of 30 levels, winning level 30 stores 31, which is past the end and resets
    // RandomLevel below.
    GameManager::Level = level + 1;
    Show(levelCashPanel, true);
    Show(watchAdsButton, true);
    Show(noThanksVictoryButton, true);
    // Past the end of the level table the next races are drawn at random again from its start.
    if (LevelManager* levels = LevelManager::instance; levels && level + 1 > static_cast<int>(levels->levels.size()))
      GameManager::RandomLevel = 0;
    if (startSlowMotionFinish) startSlowMotionFinish();
  } else {
    Show(speedUpTryAgainButton, true);
    Show(noThanksFailedButton, true);
    Corvane::LevelFailed(level);
  }
}

// Needs the level already raised, so it belongs after Complete(true): a win on level 5 must be
// asked about as level 6. Without a level manager the boss cycle counts as 5 levels.
int ResultPanels::CompleteBossClaimSorgusu() const {
  const int density = LevelManager::instance ? LevelManager::instance->bossLevelDensityLocal : 5;
  // Despite the key's name, a stored 1 means the car is owned; NewCarClaimRewardTrigger writes
  // that value.
  return CarToOffer(GameManager::Level, density, [](int car) { return PlayerPrefs::GetInt(CarLockedKey(car)) == 1; });
}

void ResultPanels::SetPrizeTexts() {
  const int money = LevelMoney();
  if (Text* cash = FirstChildText(levelCashPanel.get())) cash->text = std::to_string(money);
  // The factor must match the payment in WatchAdsX3RewardTrigger: level money of 120 shows 360
  // here and pays 360 there.
  if (Text* triple = watchAdsButton ? FirstChildText(&watchAdsButton->gameObject()) : nullptr)
    triple->text = std::to_string(money * 3);
}

void ResultPanels::ResultPanelOpener(bool isVictory) {
  // While an offer is standing in, nothing happens here, not even the interstitial; CloseOffer
  // opens the panel later.
  if (isOtherPanelOnComplete) return;
  HUD* hud = HUD::instance;
  HideNameLabel();
  // The switch puts the interstitial either here, before the prize is shown, or after a plain
  // collect in NextLevelButtonHandleEvent, not in both.
  if (hud && !hud->interstitialAdAfterRewardLocal && AdManager::Instance) AdManager::Instance->ShowInterstitial(true);
  if (isVictory) SetPrizeTexts();
  if (hud) Show(hud->victoryPanel, true);
  Vibration::VibratePop();
}

void ResultPanels::NewCarPanelOpener(int index) {
  Vibration::VibratePop();
  Show(newCarPanel, true);
  Show(newCarPanelNoTh, false);
  // The name must match the pattern RegisterCarPictures uses.
  if (newCarPanelIcon) newCarPanelIcon->sprite = Sprite::Load("BossSprites/Boss" + std::to_string(index));
  newCarIndex = index;
  // Cleared before the delayed step is set up, so a claim from an earlier offer does not keep this
  // one's decline button hidden.
  offerClaimed_ = false;
  Ref<ResultPanels> self = this;
  Invoke(
      [self] {
        // A car claimed meanwhile keeps its claimed look: declining it now would be a lie.
        if (self && !self->offerClaimed_) Show(self->newCarPanelNoTh, true);
      },
      1.25f);
}

// Only asks for the video. The car is granted in NewCarClaimRewardTrigger, which is called through
// the hook.
void ResultPanels::NewCarClaimHandleEvent() {
  if (AdManager::Instance) AdManager::Instance->ShowRewarded(AdManager::RewardedAdsType::GET_CAR);
}

void ResultPanels::NewCarClaimRewardTrigger() {
  // Set first, so the delayed step in NewCarPanelOpener finds it and leaves the decline button
  // hidden.
  offerClaimed_ = true;
  GameManager::SelectedCarIndex = newCarIndex;
  // From here on the ownership test in CompleteBossClaimSorgusu counts this car as owned, so it is
  // not offered again.
  PlayerPrefs::SetInt(CarLockedKey(newCarIndex), 1);

  if (GameObject* panel = newCarPanel.get()) {
    Transform& parts = panel->transform();
    // Looks a child up by position and gives null past the end. The numbers depend on the order in
    // which NewCarOffer creates the children.
    auto part = [&parts](int index) -> GameObject* {
      return index < parts.childCount() ? &parts.GetChild(index)->gameObject() : nullptr;
    };
    if (GameObject* caption = part(1)) {
      if (auto* text = caption->GetComponent<Text>()) text->text = LocalizedLine(LocalLine::NewCarUnlocked);
      UiTweens::Scale(caption->transform(), Vector3(1.25f, 1.25f, 1.0f), 0.5f).SetLoops(16, LoopType::Yoyo);
    }
    // Takes away the glow, the claim button and the decline button; child 7 then puts the OK
    // button where the claim button was.
    for (int offerOnly : {0, 2, 3}) Show(part(offerOnly), false);
    Show(part(7), true);
  }
  if (newCarPanelClaim) newCarPanelClaim->interactable = false;
  Corvane::Event("user_claimed_car", GameManager::Level,
                 Params::New().Set("claimedCarIndex", "car" + std::to_string(newCarIndex)));
}

void ResultPanels::CloseOffer(bool declined) {
  Show(newCarPanel, false);
  if (isOtherPanelOnComplete) {
    // The flag is dropped before the result panel opens, so closing again does not open it a
    // second time. An offer that was not standing in for the panel just closes.
    isOtherPanelOnComplete = false;
    CompletePanelOpenerWithoutDelay();
  }
  if (declined) Corvane::Event("user_declined_car", GameManager::Level);
}

void ResultPanels::NewCarPanelNoThanks() {
  CloseOffer(true);
}

void ResultPanels::NewCarPanelCloser() {
  CloseOffer(false);
}

// Opens the same panel as ResultPanelOpener but asks for no interstitial, and also runs the coin
// counter.
void ResultPanels::CompletePanelOpenerWithoutDelay() {
  HideNameLabel();
  if (GameManager::LevelStatus == 1) SetPrizeTexts();
  CashTextAnimate();
  if (HUD* hud = HUD::instance) Show(hud->victoryPanel, true);
  Vibration::VibratePop();
}

// Loads the active scene again. The next race differs because Complete has already raised the
// level in GameManager, which is not part of the scene.
void ResultPanels::ReloadScene() {
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}

}  // namespace rl::game
