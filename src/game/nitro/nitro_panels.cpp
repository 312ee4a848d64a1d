#include "game/nitro/nitro_panels.h"

#include "game/ads/ad_manager.h"
#include "game/ads/ad_screens.h"
#include "game/audio/audio_manager.h"
#include "game/camera/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/saturating.h"
#include "game/failures/failure_panels.h"
#include "game/hud/hud.h"
#include "game/nitro/nitro_automation.h"
#include "game/nitro/slow_motion.h"
#include "game/race/level_manager.h"
#include "game/results/result_panels.h"
#include "game/vehicle/player.h"
#include "game/widgets/visibility.h"
#include "platform/app/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/motion_blur.h"
#include "platform/scene/camera.h"
#include "platform/scene/math.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "sdk/corvane.h"

#include <memory>
#include <string>

namespace rl::game {

namespace {

using widgets::Show;
using widgets::Showing;

void Rewarded(AdManager::RewardedAdsType type) {
  if (AdManager* ads = AdManager::Instance) ads->ShowRewarded(type);
}

void MotionBlurOn(bool on) {
  if (Camera* camera = Camera::main())
    if (auto* blur = camera->GetComponent<MotionBlur>()) blur->SetEnabled(on);
}

/// A failure panel is open over the race.
bool FailurePanelShowing() {
  const FailurePanels* failures = FailurePanels::instance;
  return failures && (Showing(failures->explodePanel) || Showing(failures->fuelPanel));
}

}  // namespace

void NitroPanels::Awake() {
  instance = this;
  CarNitro::instance = &carView_;
  if (Engine* engine = Engine::CurrentOrNull()) RegisterNitroAutomation(*engine);
}

void NitroPanels::Start() {
  Ref<NitroPanels> self = this;
  auto call = [self](void (NitroPanels::*operation)()) {
    return [self, operation] {
      if (self) (self.get()->*operation)();
    };
  };
  // The race screen registers its hooks when it wakes; the nitro rewards are ours to fill.
  hooks_ = HudAdHooks::instance;
  if (hooks_) {
    hooks_->NitroLaunchAdsRewardTrigger = call(&NitroPanels::NitroLaunchAdsRewardTrigger);
    hooks_->NitroGameplayAdsRewardTrigger = call(&NitroPanels::NitroGameplayAdsRewardTrigger);
  }
  results_ = ResultPanels::instance;
  if (ResultPanels* results = results_.get()) {
    results->startSlowMotionFinish = call(&NitroPanels::NitroPanelAndSlowMotionOpen);
    results->hideNitroOffers = call(&NitroPanels::HideOffers);
  }
  // The nitro's streak, off until a nitro switches it on.
  if (Camera* camera = Camera::main(); camera && !camera->GetComponent<MotionBlur>()) {
    auto* blur = camera->gameObject().AddComponent<MotionBlur>();
    blur->amount = kNitroMotionBlur;
    blur->SetEnabled(false);
  }
  // A continue after a failure offers the same buttons at once.
  if (FailurePanels* failures = FailurePanels::instance) {
    failures->gameplayNitroButton = gameplayNitroButton;
    failures->freeGameplayNitroButton = freeGameplayNitroButton;
  }
}

void NitroPanels::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (CarNitro::instance == &carView_) CarNitro::instance = nullptr;
  if (hooks_ && hooks_ == HudAdHooks::instance) {
    hooks_->NitroLaunchAdsRewardTrigger = nullptr;
    hooks_->NitroGameplayAdsRewardTrigger = nullptr;
  }
  if (ResultPanels* results = results_.get()) {
    results->startSlowMotionFinish = nullptr;
    results->hideNitroOffers = nullptr;
  }
}

// --- Offers ---

void NitroPanels::NitroOfferTimerStarter() {
  HUD* hud = HUD::instance;
  // Bought or not, the rocket launch is a start offer; a launch bought mid-race would never end.
  if (hud && hud->rocketStartButton) hud->rocketStartButton->gameObject().SetActive(false);
  if (!hud || hud->nitroActivateLevelLocal == 0.0f ||
      hud->nitroActivateLevelLocal > static_cast<float>(GameManager::Level))
    return;
  StartSequence(NitroOfferTimer(hud->nitroActivateSecondLocal + 4.0f));
}

Sequence NitroPanels::NitroOfferTimer(float seconds) {
  offerPending_ = true;
  co_await WaitForSeconds(seconds);
  offerPending_ = false;
  // A failure panel takes the offer away for this attempt; a race already decided has no use for it.
  if (FailurePanelShowing()) co_return;
  if (LevelManager::gameState == GameState::Victory || LevelManager::gameState == GameState::Failed) co_return;
  Show(GameManager::NitroUsageCount == 0 ? freeGameplayNitroButton : gameplayNitroButton, true);
}

void NitroPanels::NitroGameplayAdsHandleEvent() {
  Rewarded(AdManager::RewardedAdsType::NITRO);
  Corvane::Event("user_nitroGameplay_ads_rewarded", GameManager::Level);
}

void NitroPanels::NitroGameplayAdsRewardTrigger() {
  GameManager::NitroUsageCount = SaturatingAdd(GameManager::NitroUsageCount, 1);
  // The video froze the race.
  Time::timeScale = 1.0f;
  if (Player* player = Player::instance) StartNitro(*player);
}

void NitroPanels::FreeGameplayNitroHandleEvent() {
  GameManager::NitroUsageCount = SaturatingAdd(GameManager::NitroUsageCount, 1);
  if (Player* player = Player::instance) StartNitro(*player);
}

void NitroPanels::NitroLaunchAdsHandleEvent() {
  Rewarded(AdManager::RewardedAdsType::ROCKET_LAUNCH);
  if (HUD* hud = HUD::instance; hud && hud->rocketStartButton) hud->rocketStartButton->gameObject().SetActive(false);
  Corvane::Event("user_rocketLaunch_ads_rewarded", GameManager::Level);
}

void NitroPanels::NitroLaunchAdsRewardTrigger() {
  Player* player = Player::instance;
  if (!player) return;
  // The whole nitro time is kept for the launch: the timer starts with the car's first movement,
  // or now if the car is already moving.
  if (player->isGameStarted)
    StartNitro(*player);
  else
    player->isNitroOnline = true;
}

void NitroPanels::HideOffers() {
  Show(gameplayNitroButton, false);
  Show(freeGameplayNitroButton, false);
}

// --- The nitro on the car ---

void NitroPanels::StartNitro(Player& player) {
  player.isNitroOnline = true;
  StartSequence(NitroCloserDelayer());
}

void NitroPanels::NitroCloserDelayStarter() {
  StartSequence(NitroCloserDelayer());
}

Sequence NitroPanels::NitroCloserDelayer() {
  ++runningTimers_;
  Show(freeGameplayNitroButton, false);
  Player* player = Player::instance;
  if (player) player->FireHoleFunc();
  AudioManager::Play(AudioClipName::Nitro);
  MotionBlurOn(true);
  Ref<Player> car = player;
  co_await WaitForSeconds(player ? player->nitroTimerLocal : 0.0f);
  --runningTimers_;
  // The first timer to end switches the nitro off, even with a second one running.
  if (car) {
    car->isNitroOnline = false;
    car->FireHoleCloserFunc();
  }
  MotionBlurOn(false);
}

// --- The slow-motion finish ---

void NitroPanels::NitroPanelAndSlowMotionOpen() {
  StartSequence(NitroPanelAndSlowMotion());
}

Sequence NitroPanels::NitroPanelAndSlowMotion() {
  co_await WaitForSeconds(0.11);
  SlowMotion(1.0f);
  Show(nitroPanel, true);
}

void NitroPanels::SlowMotion(float duration) {
  if (HUD* hud = HUD::instance) hud->isNitroOnline = true;
  nextHeartbeat_ = 0.0f;
  Ref<NitroPanels> self = this;
  slow_motion::Run(
      *this, duration,
      [self] {
        if (!self) return;
        slow_motion::NeedleStep(self->oran, self->ilkOran, self->nitroIbre.get());
        self->HeartbeatStep();
      },
      [self] {
        if (self) self->EndSlowMotion();
      });
}

void NitroPanels::HeartbeatStep() {
  // About 80 beats a minute of real time, so the pulse races on while the world crawls.
  constexpr float kBeatSeconds = 0.75f;
  nextHeartbeat_ -= Time::unscaledDeltaTime;
  if (nextHeartbeat_ > 0.0f) return;
  nextHeartbeat_ += kBeatSeconds;
  if (nextHeartbeat_ <= 0.0f) nextHeartbeat_ = kBeatSeconds;
  AudioManager::Play(AudioClipName::Heartbeat);
}

void NitroPanels::EndSlowMotion() {
  Show(nitroPanel, false);
  if (Player* player = Player::instance) {
    slow_motion::Throw(oran, player->ms_Rigidbody.get());
    player->isLevelFinish = false;
  } else {
    slow_motion::Throw(oran, nullptr);
  }
  if (HUD* hud = HUD::instance) hud->isNitroOnline = false;
  if (!slow_motion::WideShotTaken()) CloseNitroPanel();
}

void NitroPanels::NitroTapTapTap() {
  // The next slow-motion step clamps it.
  oran += 0.2f;
  ++lastNitroTapCount;
}

void NitroPanels::CloseNitroPanel() {
  Show(nitroPanel, false);
  slow_motion::WideShot();
}

// --- The end of the race ---

Sequence NitroPanels::Delay(bool isVictory) {
  Ref<NitroPanels> self = this;
  ResultPanels* results = ResultPanels::instance;
  Ref<ResultPanels> panels = results;
  if (results && results->CompleteBossClaimSorgusu() != 0 && GameManager::LevelStatus != 0) {
    co_await WaitForSeconds(0.5);
    if (panels) {
      panels->isOtherPanelOnComplete = true;
      // Asked again: the offer is the car the query names now.
      panels->NewCarPanelOpener(panels->CompleteBossClaimSorgusu());
    }
  }
  co_await WaitForSeconds(1.75);
  if (panels) panels->ResultPanelOpener(isVictory);
  const Player* player = Player::instance;
  const int lastKmh = player ? player->lastKmh : 0;
  const int lastMultiplier = player ? player->lastMultiplier : 0;
  const int taps = self ? self->lastNitroTapCount : 0;
  Corvane::Event("user_finalResults", GameManager::Level,
                 Params::New()
                     .Set("lastSpeed", lastKmh)
                     .Set("lastNitroTapCount", static_cast<double>(taps))
                     .Set("lastMultiplier", "x" + std::to_string(lastMultiplier)));
}

}  // namespace rl::game
