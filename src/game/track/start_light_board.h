// StartLightBoard: the start light on the race screen, under the top bar where it reads on every
// screen: one lamp per countdown step, lit as the gantry's lamps are, and a large "3", "2", "1",
// "GO!" under them. It only mirrors the gantry's countdown, which keeps the race's timing.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

#include <string>
#include <vector>

namespace rl::game {

class StartLightAnimation;

class StartLightBoard : public Component {
 public:
  // Editor data.
  /// The gantry's countdown this board shows.
  Ref<StartLightAnimation> light;
  /// The board's lamps: one for each red lamp of the gantry, then the green one.
  std::vector<Ref<Image>> lamps;
  Ref<Text> countdown;
  /// The figure's shadow, written with it.
  Ref<Text> countdownShadow;
  /// Shown while there is something to show.
  Ref<GameObject> board;
  Color redOn{1.0f, 0.16f, 0.1f, 1.0f};
  Color greenOn{0.2f, 1.0f, 0.35f, 1.0f};
  Color off{0.16f, 0.15f, 0.16f, 1.0f};
  /// Seconds (unscaled) "GO!" stays after the start signal.
  float goSeconds = 0.9f;

  static constexpr const char* kGo = "GO!";

  void Update() override;

 private:
  double goSince_ = -1.0;
};

}  // namespace rl::game
