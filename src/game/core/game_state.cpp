/*
 * Maps each race state to a fixed string literal, so the returned view stays valid for the whole
 * run.
 */
#include "game/core/game_state.h"

namespace rl::game {

std::string_view GameStateName(GameState state) {
  switch (state) {
    case GameState::BeforeStart:
      return "BeforeStart";
    case GameState::Normal:
      return "Normal";
    case GameState::KanEmme:
      return "KanEmme";
    case GameState::Victory:
      return "Victory";
    case GameState::Failed:
      return "Failed";
    case GameState::Finish:
      return "Finish";
    case GameState::Pause:
      return "Pause";
  }
  // Reached by a number cast to GameState that matches no enumerator, such as 7.
  return "Unknown";
}

}  // namespace rl::game
