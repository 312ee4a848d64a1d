// StartLightAnimation: the start light's countdown, played each time its object is switched on:
// the red lamps light one by one, then the green lamp lights at the start signal. It calls the
// TLight beside it at its keyed times, as an animation's events would.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/sequence/sequence.h"

#include <vector>

namespace rl::game {

class StartLightAnimation : public Component {
 public:
  // Editor data.
  /// Lit in turn; they go out at the start signal.
  std::vector<Ref<GameObject>> redLamps;
  /// Lit at the start signal (outside the light's own object, so it stays lit after the light hides).
  Ref<GameObject> greenLamp;
  /// Seconds after switch-on at which each red lamp lights.
  std::vector<float> redLampTimes{0.0f, 1.0f, 2.0f};
  /// Seconds after switch-on of TLight::TrafficSoundPlay (the clip beeps with the lamps).
  float countdownSoundTime = 0.0f;
  /// Seconds after switch-on of the start signal.
  float startSignalTime = 3.0f;
  /// The event scene's light gives the event race's start signal.
  bool eventScene = false;

  void OnEnable() override;

 private:
  Sequence Play();
};

}  // namespace rl::game
