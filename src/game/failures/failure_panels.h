// FailurePanels: the race screen's side of a failed race. The explosion and empty-tank panels
// with their countdown and continue-with-a-video offer, the oil bar and its more-fuel button, the
// retry choices of a lost race and the in-race retry button. Every way out reloads the scene; a
// watched continue lets the race go on in the same scene.
//
// The fields are the race screen's failure widgets under its names. The screen's own widgets and
// tuning (gear panel, speedometer, retry button, the oil values, "delayerForInter",
// "nitroActivateLevel") are read from `HUD.instance` when used. The ad controller reaches the
// rewards through the screen's advertisement hooks, which the panels fill when the scene starts;
// the player's car calls the openers, `OilProgressShow` and `FailureCountdownDisplay`.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

#include <string>

namespace rl::game {

class Timer;

class FailurePanels : public Component {
 public:
  /// The current scene's failure panels.
  static inline FailurePanels* instance = nullptr;

  // --- Widgets (editor data) ---
  Ref<GameObject> explodePanel;
  /// The countdown ring: seconds left ÷ total.
  Ref<Image> explodeTimeProgress;
  Ref<Text> explodeTimeProgressText;
  /// Shown once the countdown has run out; its first child is its caption.
  Ref<Button> explodeTryAgainButton;
  Ref<Button> explodeRewardedButton;
  Ref<GameObject> fuelPanel;
  Ref<Image> fuelTimeProgress;
  Ref<Text> fuelTimeProgressText;
  Ref<Button> fuelTryAgainButton;
  Ref<Button> fuelRewardedButton;
  /// The lost race's result panel: restart with the boost for a video, or just try again.
  Ref<Button> speedUpTryAgainButton, noThanksFailedButton;
  /// Nitro buttons of the running race, hidden while a panel is open.
  Ref<GameObject> gameplayNitroButton, freeGameplayNitroButton;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // --- Explosion ---
  /// Opens the explosion panel with a full countdown.
  void ExplodedPanelOpener();
  /// Asks for the continue video.
  void ExplodePanelRewardedButtonHandleEvent();
  /// The continue video was watched: the race goes on.
  void ExplodePanelRewardedTrigger();
  /// The continue video was skipped or failed: the race is over.
  void ExplodedPanelOpenerAfterSkippedAds();
  void ExplodePanelTryAgainButtonHandleEvent();

  // --- Empty tank ---
  void FuelPanelOpener();
  void FuelPanelRewardedButtonHandleEvent();
  /// The continue video was watched: refill, the race goes on.
  void FuelPanelRewardedTrigger();
  void FuelPanelOpenerAfterSkippedAds();
  void FuelPanelTryAgainButtonHandleEvent();

  // --- Oil ---
  /// Redraws the oil bar; shows the more-fuel button when the tank runs low.
  void OilProgressShow();
  void MoreFuelRewardedButtonHandleEvent();
  /// The more-fuel video was watched: the race unfreezes with a refill.
  void MoreFuelRewardTrigger();

  // --- Lost race and the in-race retry ---
  void TryAgainButtonHandleEvent();
  void WatchAdsSpeedUpButtonHandleEvent();
  /// The speed-up video was watched: the race restarts with the try-again boost.
  void WatchAdsSpeedUpRewardTrigger();
  void RetryButtonHandleEvent();

  /// The countdown of the open panel, every frame while the race is failed: the ring and the
  /// whole seconds left; at 0.2 s or less the timer stops and the try-again button comes.
  void FailureCountdownDisplay(Timer* timer);

  /// Seconds of the tank used after a refill of `1 − rewardPercentage` of the tank.
  static float RefilledUsage(float usageTime, float totalTime, float rewardPercentage);
  /// The countdown length as its seconds text: shortest form, "4" for 4.0, "3.5" for 3.5.
  static std::string SecondsText(float seconds);

  /// A way out (give-up, skipped continue, speed-up) is under way; the scene reloads soon.
  bool leaving() const { return leaving_; }

 private:
  struct Widgets {
    Ref<GameObject>& panel;
    Ref<Image>& progress;
    Ref<Text>& progressText;
    Ref<Button>& tryAgainButton;
  };
  Widgets Explosion() { return {explodePanel, explodeTimeProgress, explodeTimeProgressText, explodeTryAgainButton}; }
  Widgets Fuel() { return {fuelPanel, fuelTimeProgress, fuelTimeProgressText, fuelTryAgainButton}; }

  void OpenPanel(Widgets widgets);
  /// Continue steps 1 and 2: the race runs again with the in-race display back.
  void ResumeRace(Widgets widgets);
  /// The nitro button the continued race offers.
  void ShowNitroButtons();
  /// The gear lever's hint finger goes away.
  void HideTutorialHand();
  /// Reloads at once after a skipped continue, with its event.
  void LeaveAfterSkippedAds(const char* event);
  /// The shared give-up: level status 0, the events, a wait, an interstitial, 0.3 s, reload.
  /// `levelFailed` adds the level-failed call after `event` (null: none).
  void GiveUp(const char* event, bool levelFailed, float firstWaitS);
  Sequence GiveUpSequence(float firstWaitS);
  /// Starts a way out unless one is already under way.
  bool BeginLeaving();
  static void ReloadScene();

  bool leaving_ = false;
};

}  // namespace rl::game
