// GameState: the race state of a race scene, held by its race controller.
#pragma once

#include <cstdint>
#include <string_view>

namespace rl::game {

enum class GameState : int32_t {
  BeforeStart = 0,
  Normal = 1,
  KanEmme = 2,
  Victory = 3,
  Failed = 4,
  Finish = 5,
  Pause = 6
};

/// The value's name as written above; "Unknown" for a value outside the list.
std::string_view GameStateName(GameState state);

}  // namespace rl::game
