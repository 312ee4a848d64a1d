// TLight: the start light. Its countdown animation (StartLightAnimation) calls these at the
// countdown's start and at the start signal.
#pragma once

#include "platform/scene/component.h"

namespace rl::game {

class TLight : public Component {
 public:
  /// The countdown beeps.
  void TrafficSoundPlay();
  /// Main race start signal: the race runs, the player's name label shows, the light goes away.
  void CallHUD();
  /// Event race start signal.
  void CallHUDevent();
};

}  // namespace rl::game
