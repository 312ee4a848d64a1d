/*
 * Takes a failed race either back to running or out through a scene reload. A continue button only
 * asks for a video; the outcome comes back later through the hooks filled in Start, as a reward
 * trigger that resumes the race or a skipped-ad call that leaves it. All ways out pass through
 * BeginLeaving, so the first one taken shuts out the rest, and leaving_ also stops new video
 * requests. Fuel is kept in the HUD as time used, so a refill lowers that number.
 */
#include "game/failures/failure_panels.h"

#include "game/ads/ad_manager.h"
#include "game/ads/ad_screens.h"
#include "game/controls/shift_knob.h"
#include "game/controls/small_circle.h"
#include "game/core/game_manager.h"
#include "game/failures/failures_automation.h"
#include "game/hud/hud.h"
#include "game/presentation/timer.h"
#include "game/race/level_manager.h"
#include "game/vehicle/player.h"
#include "game/widgets/visibility.h"
#include "platform/app/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_tweens.h"
#include "sdk/corvane.h"

#include <charconv>
#include <cmath>

namespace rl::game {

namespace {

using widgets::Show;

void SendEvent(const char* type) {
  Corvane::Event(type, GameManager::Level);
}

// Only requests the video. The reward itself is granted in the trigger methods, which the ad
// controller calls through the hooks.
void Rewarded(AdManager::RewardedAdsType type) {
  if (AdManager* ads = AdManager::Instance) ads->ShowRewarded(type);
}

/// Continue step 2's other half: the gear panel, the speedometer and the in-race retry button.
void ShowInRaceDisplay() {
  HUD* hud = HUD::instance;
  if (!hud) return;
  Show(hud->selectedGear(), true);
  Show(hud->speedoMeterArea, true);
  Show(hud->retryButton, true);
}

/// The car drives again: engine on, body back in the physics, its own tweens finished.
void RestartCar(Player& player) {
  player.enableEngineSound = true;
  player.theEngineIsRunning = true;
  // While kinematic the body ignores forces, so this has to be undone before the engine can move
  // the car.
  if (Rigidbody* body = player.ms_Rigidbody.get()) {
    body->isKinematic = false;
    body->collisionDetectionMode = CollisionDetectionMode::Discrete;
  }
}

void KillCarTweens(Player& player) {
  KillTweens(static_cast<const Object*>(&player));
}

void KillCameraTweens() {
  if (Camera* camera = Camera::main()) KillTweens(static_cast<const Object*>(camera));
}

}  // namespace

void FailurePanels::Awake() {
  instance = this;
  if (Engine* engine = Engine::CurrentOrNull()) RegisterFailuresAutomation(*engine);
}

void FailurePanels::Start() {
  // The ad controller pays the failure videos through the screen's hooks.
  HudAdHooks* hooks = HudAdHooks::instance;
  if (!hooks) return;
  // Wraps a member function for a hook. The Ref is tested when the hook runs, because a video can
  // end after this component has been destroyed.
  auto call = [self = Ref<FailurePanels>(this)](void (FailurePanels::*operation)()) {
    return [self, operation] {
      if (self) (self.get()->*operation)();
    };
  };
  hooks->ExplodePanelRewardedTrigger = call(&FailurePanels::ExplodePanelRewardedTrigger);
  hooks->ExplodedPanelOpenerAfterSkippedAds = call(&FailurePanels::ExplodedPanelOpenerAfterSkippedAds);
  hooks->FuelPanelRewardedTrigger = call(&FailurePanels::FuelPanelRewardedTrigger);
  hooks->FuelPanelOpenerAfterSkippedAds = call(&FailurePanels::FuelPanelOpenerAfterSkippedAds);
  hooks->MoreFuelRewardTrigger = call(&FailurePanels::MoreFuelRewardTrigger);
  hooks->WatchAdsSpeedUpRewardTrigger = call(&FailurePanels::WatchAdsSpeedUpRewardTrigger);
}

void FailurePanels::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// --- Opening ---

void FailurePanels::ExplodedPanelOpener() {
  OpenPanel(Explosion());
}

void FailurePanels::FuelPanelOpener() {
  OpenPanel(Fuel());
}

// Hides both nitro buttons for as long as the panel is open; ShowNitroButtons brings one back
// after a continue. The ring and the number start at their full values, before the first
// FailureCountdownDisplay call.
void FailurePanels::OpenPanel(Widgets widgets) {
  Show(gameplayNitroButton, false);
  Show(freeGameplayNitroButton, false);
  Show(widgets.panel, true);
  if (widgets.progressText)
    if (const Player* player = Player::instance)
      widgets.progressText->text = SecondsText(player->explodedTimerSecondLocal);
  if (widgets.progress) widgets.progress->fillAmount = 1.0f;
}

std::string FailurePanels::SecondsText(float seconds) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds);
  return std::string(buffer, result.ptr);
}

// Draws one step of the countdown, and only while the timer runs in a failed race. Mode 1 uses the
// explosion panel and mode 2 the fuel panel. With 3.7 of 5 seconds left the ring shows 0.74 and
// the text 3.
void FailurePanels::FailureCountdownDisplay(Timer* timer) {
  if (!timer || !timer->Running() || LevelManager::gameState != GameState::Failed) return;
  const int mode = GameManager::OfflineOrCooler;
  if (mode != 1 && mode != 2) return;
  Widgets widgets = mode == 1 ? Explosion() : Fuel();
  const float left = timer->SecondsLeft();
  if (widgets.progress) widgets.progress->fillAmount = left / timer->totalSecondsPublic;
  if (widgets.progressText) widgets.progressText->text = std::to_string(static_cast<int>(std::trunc(left)));
  // The countdown ends at 0.2 s, not at zero, and a short tween empties the rest of the ring. The
  // timer is stopped here so that later calls do not start the tweens again.
  if (left > 0.2f) return;
  // Only now is the plain way out offered.
  timer->Stop();
  if (widgets.progress) UiTweens::Fill(*widgets.progress, 0.0f, 0.15f);
  if (Button* button = widgets.tryAgainButton.get()) {
    button->gameObject().SetActive(true);
    Transform& face = button->transform();
    if (face.childCount() > 0)
      if (auto* caption = face.GetChild(0)->gameObject().GetComponent<Text>()) UiTweens::Fade(*caption, 0.82f, 0.5f);
  }
}

// --- Continues ---

void FailurePanels::ExplodePanelRewardedButtonHandleEvent() {
  // Once the scene is on its way out, no new video may start.
  if (leaving_) return;
  Rewarded(AdManager::RewardedAdsType::CONTINUE);
  SendEvent("user_continue_ads_speed_up");
}

void FailurePanels::FuelPanelRewardedButtonHandleEvent() {
  if (leaving_) return;
  Rewarded(AdManager::RewardedAdsType::CONTINUE_FUEL);
  SendEvent("user_continue_ads_fuel");
}

// The part both continues share. Leaving the Failed state also makes FailureCountdownDisplay
// return early, and the try-again link is hidden again so that another failure starts without it.
void FailurePanels::ResumeRace(Widgets widgets) {
  LevelManager::gameState = GameState::Normal;
  Show(widgets.tryAgainButton, false);
  Show(widgets.panel, false);
  ShowInRaceDisplay();
}

// Continues after an explosion. Drive modes above 1 restart in gear 1, while the others go through
// PlayerStartCheck, which is called only after RestartCar has switched the engine back on.
void FailurePanels::ExplodePanelRewardedTrigger() {
  ResumeRace(Explosion());
  Player* player = Player::instance;
  const bool tapModes = GameManager::DriveMode > 1;
  if (player && tapModes) player->currentGear = 1;
  if (player) {
    player->isEngineBombWorking = false;
    RestartCar(*player);
    if (GameObject* flame = player->smokePartic.get()) Object::Destroy(flame);
    KillCarTweens(*player);
  }
  if (!tapModes && player) player->PlayerStartCheck();
  ShowNitroButtons();
  KillCameraTweens();
  if (ShiftKnob* knob = ShiftKnob::instance) knob->MoveThere(knob->startingSmallCircle.get());
  HideTutorialHand();
}

// Continues after running dry. The tank is refilled and the bar redrawn before the car restarts,
// and the knob goes to list slot 1 instead of the starting slot.
void FailurePanels::FuelPanelRewardedTrigger() {
  ResumeRace(Fuel());
  if (HUD* hud = HUD::instance) {
    hud->oilUsageTime = RefilledUsage(hud->oilUsageTime, hud->oilTotalTime, hud->oilRewardPercentage);
    OilProgressShow();
  }
  ShowNitroButtons();
  if (Player* player = Player::instance) {
    player->fuelOver = false;
    player->fuelPanelOpened = false;
    RestartCar(*player);
    KillCarTweens(*player);
    player->wheelManuelTorque = 1.2f;
  }
  KillCameraTweens();
  if (ShiftKnob* knob = ShiftKnob::instance) knob->MoveThere(knob->ListSlot(1));
  HideTutorialHand();
}

// An empty 30 s tank with a reward of 0.5 gives 30 + 15 = 45, clamped to 1, which leaves 29 s.
// Usage can't drop below 0 either.
float FailurePanels::RefilledUsage(float usageTime, float totalTime, float rewardPercentage) {
  // The limit is in seconds of the tank used, not a share of it: at most 1 s counts as used after
  // a refill, whatever the tank's size.
  return Mathf::Clamp01(usageTime + totalTime * (1.0f - rewardPercentage));
}

void FailurePanels::ShowNitroButtons() {
  const HUD* hud = HUD::instance;
  if (!hud) return;
  const float from = hud->nitroActivateLevelLocal;
  // 0 turns the nitro buttons off altogether. With a value of 5 they stay hidden at level 4 and
  // appear from level 5 on.
  if (from == 0.0f || from > static_cast<float>(GameManager::Level)) return;
  // With uses left the normal button appears, with none the free one.
  Show(GameManager::NitroUsageCount != 0 ? gameplayNitroButton : freeGameplayNitroButton, true);
}

void FailurePanels::HideTutorialHand() {
  ShiftKnob* knob = ShiftKnob::instance;
  Image* finger = knob ? knob->tutorialParmak.get() : nullptr;
  if (!finger) return;
  // Older tweens on the transform and on the image are stopped separately, and before the new
  // fade: afterwards the call would stop that fade as well.
  KillTweens(static_cast<const Object*>(&finger->transform()));
  KillTweens(static_cast<const Object*>(finger));
  UiTweens::Fade(*finger, 0.0f, 0.2f);
}

void FailurePanels::ExplodedPanelOpenerAfterSkippedAds() {
  LeaveAfterSkippedAds("user_exploded_skippedReward");
}

void FailurePanels::FuelPanelOpenerAfterSkippedAds() {
  LeaveAfterSkippedAds("user_fuel_skippedReward");
}

// Leaves at once. Unlike GiveUp it sends no level-failed report, asks for no interstitial and does
// not wait.
void FailurePanels::LeaveAfterSkippedAds(const char* event) {
  if (!BeginLeaving()) return;
  SendEvent(event);
  ReloadScene();
}

// --- Oil ---

void FailurePanels::OilProgressShow() {
  HUD* hud = HUD::instance;
  if (!hud) return;
  // The share of the tank still left: 24 of 30 s used gives 0.2.
  const float fill = (hud->oilTotalTime - hud->oilUsageTime) / hud->oilTotalTime;
  if (hud->oilProgressBar) hud->oilProgressBar->fillAmount = fill;
  GameObject* button = hud->moreFuelButton.get();
  if (!button) return;
  // The limit itself counts as low. The button is switched only when its state has to change.
  const bool low = fill <= hud->oilMoreFuelActivatePercentage;
  if (low && !button->activeSelf())
    button->SetActive(true);
  else if (!low && button->activeSelf())
    button->SetActive(false);
}

void FailurePanels::MoreFuelRewardedButtonHandleEvent() {
  if (leaving_) return;
  Rewarded(AdManager::RewardedAdsType::MORE_FUEL);
  SendEvent("user_moreFuel_ads");
}

void FailurePanels::MoreFuelRewardTrigger() {
  // Comes before the HUD check, so time runs again even when there is no HUD to refill.
  Time::timeScale = 1.0f;
  HUD* hud = HUD::instance;
  if (!hud) return;
  // Hidden straight away, but OilProgressShow puts it back if the refilled tank is still at or
  // below the limit.
  Show(hud->moreFuelButton, false);
  hud->oilUsageTime = RefilledUsage(hud->oilUsageTime, hud->oilTotalTime, hud->oilMoreFuelRewardPercentage);
  OilProgressShow();
}

// --- Ways out ---

bool FailurePanels::BeginLeaving() {
  // A second tap while the scene is on its way out would report the failure twice.
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void FailurePanels::ReloadScene() {
  // Reloading by the active scene's own index restarts whichever scene the panels are in.
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}

void FailurePanels::ExplodePanelTryAgainButtonHandleEvent() {
  GiveUp("user_exploded_noThanks", true, 0.1f);
}

void FailurePanels::FuelPanelTryAgainButtonHandleEvent() {
  GiveUp("user_fuel_noThanks", true, 0.1f);
}

void FailurePanels::TryAgainButtonHandleEvent() {
  // The lost race's panel has sent the level-failed call already.
  const HUD* hud = HUD::instance;
  GiveUp("user_tryAgain_noThanks", false, hud ? hud->delayerForInsterLocal : 0.5f);
}

void FailurePanels::RetryButtonHandleEvent() {
  const HUD* hud = HUD::instance;
  // A null event skips the custom event, while the level-failed report is still sent.
  GiveUp(nullptr, true, hud ? hud->delayerForInsterLocal : 0.5f);
}

// The shared way out for the try-again and retry buttons. The check comes first, so a second tap
// neither reports again nor starts a second sequence.
void FailurePanels::GiveUp(const char* event, bool levelFailed, float firstWaitS) {
  if (!BeginLeaving()) return;
  GameManager::LevelStatus = 0;
  if (event) SendEvent(event);
  if (levelFailed) Corvane::LevelFailed(GameManager::Level);
  StartSequence(GiveUpSequence(firstWaitS));
}

// Waits, asks for an interstitial, waits another 0.3 s and reloads. From a failure panel that is
// 0.1 + 0.3 = 0.4 s, and without an ad controller the waits stay the same.
Sequence FailurePanels::GiveUpSequence(float firstWaitS) {
  co_await WaitForSeconds(firstWaitS);
  if (AdManager* ads = AdManager::Instance) ads->ShowInterstitial(true);
  co_await WaitForSeconds(0.3f);
  ReloadScene();
}

void FailurePanels::WatchAdsSpeedUpButtonHandleEvent() {
  if (leaving_) return;
  Rewarded(AdManager::RewardedAdsType::SPEED_UP_AGAIN);
  SendEvent("user_tryAgain_ads_speed_up");
}

void FailurePanels::WatchAdsSpeedUpRewardTrigger() {
  if (!BeginLeaving()) return;
  GameManager::LevelStatus = 0;
  // The boost is stored in GameManager, not in this component, and has to be set before the reload
  // for the next attempt to find it.
  GameManager::TryAgainBoost = 1;
  ReloadScene();
}

}  // namespace rl::game
