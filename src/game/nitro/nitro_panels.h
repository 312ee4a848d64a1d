// NitroPanels: the race screen's nitro and slow-motion finish. It offers an in-race nitro (free the
// first time, then for a rewarded video) a while after the race starts, sells a rocket launch
// before the start, runs the nitro's timer with exhaust flames and motion blur, and, after a win,
// drops the game into slow motion while the player taps a needle up; the needle's height sets the
// impulse that throws the car over the prize lines. It also runs the result sequence that opens
// the result panel once the car has come to rest.
//
// It lives on the race canvas beside the HUD: the screen's own flag `HUD.isNitroOnline` (the slow
// motion is running) and tuning (the nitro levels and seconds, "interstitialAdAfterReward") are
// read from `HUD.instance`; the result panels start the slow motion and hide the offers through
// their seams, which this fills when the scene starts, as it fills the ad controller's nitro hooks.
// The player's car, through its CarNitro link, calls NitroCloserDelayStarter when it first moves,
// CloseNitroPanel when it passes a prize line during the slow motion, and starts Delay as a timed
// sequence of its own.
#pragma once

#include "game/nitro/slow_motion.h"
#include "game/vehicle/car_links.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/selectable.h"

namespace rl::game {

struct HudAdHooks;
class Player;
class ResultPanels;

class NitroPanels : public Component {
 public:
  static inline NitroPanels* instance = nullptr;

  // --- Widgets (editor data) ---
  /// The slow-motion panel: the tap button and the needle.
  Ref<GameObject> nitroPanel;
  /// The needle; only its turn about the screen axis is set.
  Ref<Transform> nitroIbre;
  /// The in-race nitro offer paid by a rewarded video.
  Ref<GameObject> gameplayNitroButton;
  /// The first in-race nitro offer, free.
  Ref<GameObject> freeGameplayNitroButton;

  // --- State of this race screen ---
  /// Needle value, 0..1 (0.06..0.81 while the slow motion runs).
  float oran = 0.0f;
  /// The previous smoothed needle value.
  float ilkOran = 0.0f;
  /// Taps on the nitro panel in this race.
  int lastNitroTapCount = 0;

  /// The slow motion's figures (slow_motion.h), as the panels' own.
  static constexpr float kFinalImpulse = slow_motion::kFinalImpulse;
  static constexpr float kNeedleMin = slow_motion::kNeedleMin, kNeedleMax = slow_motion::kNeedleMax;
  static constexpr float kImpulseFloor = slow_motion::kImpulseFloor;
  /// Share of the previous frame the main camera keeps while a nitro burns (its motion blur, which
  /// the panels give the camera when it has none).
  static constexpr float kNitroMotionBlur = 0.6f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // --- Offers ---
  /// The race has started: the in-race offer comes "nitroActivateSecond" + 4 s later on levels
  /// from "nitroActivateLevel" on; a rocket launch not bought by now is gone.
  void NitroOfferTimerStarter();
  /// The paid offer: asks for the nitro video; the button stays for another.
  void NitroGameplayAdsHandleEvent();
  /// The nitro video was watched: counts the use, the race runs again and the nitro fires.
  void NitroGameplayAdsRewardTrigger();
  /// The free offer: the nitro fires at once, and the use counts, so later offers are the paid one.
  void FreeGameplayNitroHandleEvent();
  /// The pre-start offer: asks for the rocket-launch video.
  void NitroLaunchAdsHandleEvent();
  /// The rocket-launch video was watched: the nitro is on, its timer starts with the car.
  void NitroLaunchAdsRewardTrigger();

  // --- The nitro on the car ---
  /// The car's first movement with the nitro on.
  void NitroCloserDelayStarter();
  /// Flames and motion blur for the car's nitro time, then the nitro off.
  Sequence NitroCloserDelayer();

  // --- The slow-motion finish ---
  /// After a win: 0.11 s, then the slow motion with the nitro panel.
  void NitroPanelAndSlowMotionOpen();
  /// Time scale from 0.001 back to 1 over `duration` (scaled) seconds while the needle decays;
  /// at the end the car is thrown on by the needle's height.
  void SlowMotion(float duration);
  /// A press of the nitro panel's tap button.
  void NitroTapTapTap();
  /// The slow motion's panel closes and the camera swings wide over the prize lines (once).
  void CloseNitroPanel();

  // --- The end of the race ---
  /// The result sequence, started on the car: the new-car offer or the result panel, and the
  /// "user_finalResults" report.
  Sequence Delay(bool isVictory);

  /// The in-race offer's wait is running.
  bool offerPending() const { return offerPending_; }
  /// Nitro timers running now.
  int runningNitroTimers() const { return runningTimers_; }

 private:
  Sequence NitroOfferTimer(float seconds);
  Sequence NitroPanelAndSlowMotion();
  /// The nitro goes on the car and its timer starts.
  void StartNitro(Player& player);
  /// One slow-motion frame of the heartbeat: a beat on the first frame, then one per beat length of
  /// real time.
  void HeartbeatStep();
  void EndSlowMotion();
  void HideOffers();

  /// The nitro panels as the player's car sees them.
  class CarView final : public CarNitro {
   public:
    explicit CarView(NitroPanels& owner) : owner_(owner) {}
    void NitroCloserDelayStarter() override { owner_.NitroCloserDelayStarter(); }
    void CloseNitroPanel() override { owner_.CloseNitroPanel(); }
    Sequence Delay(bool isVictory) override { return owner_.Delay(isVictory); }

   private:
    NitroPanels& owner_;
  };

  HudAdHooks* hooks_ = nullptr;
  CarView carView_{*this};
  /// The result panels whose seams this filled.
  Ref<ResultPanels> results_;
  bool offerPending_ = false;
  int runningTimers_ = 0;
  /// Real seconds until the next heartbeat of the slow-motion finish.
  float nextHeartbeat_ = 0.0f;
};

}  // namespace rl::game
