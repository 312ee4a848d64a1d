/*
 * Ties the event screen to its scene: Awake publishes the instance and registers the ad hooks,
 * then Start lays out the lobby.
 */
#include "game/event/hud_event.h"

#include "game/hud/screen_ratio.h"

namespace rl::game {

void HUDevent::Awake() {
  instance = this;
  adHooks_.bannerObject = bannerObject;
  adHooks_.startButton = startButton;
  Ref<HUDevent> self = this;
  // Each hook tests its Ref first, so a callback that outlives the screen does nothing.
  auto call = [self](void (HUDevent::*operation)()) {
    return [self, operation] {
      if (self) (self.get()->*operation)();
    };
  };
  adHooks_.GameStarter = call(&HUDevent::GameStarter);
  adHooks_.WatchAdsX3RewardTrigger = call(&HUDevent::WatchAdsX3RewardTrigger);
  adHooks_.WatchAdsSpeedUpRewardTrigger = call(&HUDevent::WatchAdsSpeedUpRewardTrigger);
  adHooks_.Register();
  ScreenResolutionArranger();
}

void HUDevent::OnDestroy() {
  // Leaves the pointer alone when another screen has already taken it.
  if (instance == this) instance = nullptr;
}

void HUDevent::Start() {
  SetValues();
}

void HUDevent::ScreenResolutionArranger() {
  FitCanvasToScreen(canvasScaler.get());
}

}  // namespace rl::game
