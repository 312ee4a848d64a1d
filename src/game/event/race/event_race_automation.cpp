/*
 * Publishes the event race to automation as JSON. Each registered callback looks for the event
 * object when it is called, not when it is registered, and falls back to the main race's reader,
 * so one registration serves both kinds of scene.
 */
#include "game/event/race/event_race_automation.h"

#include "game/controls/lever_automation.h"
#include "game/core/game_manager.h"
#include "game/event/lever/shift_knob_event.h"
#include "game/event/car/player_event.h"
#include "game/event/race/level_manager_event.h"
#include "game/race/race_automation.h"
#include "game/vehicle/vehicle_automation.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"

#include <nlohmann/json.hpp>

namespace rl::game {

nlohmann::json EventRaceState() {
  const LevelManagerEvent* manager = LevelManagerEvent::instance;
  // The null pointer becomes a JSON null, not an empty object.
  if (!manager) return nullptr;
  const int eventLevel = GameManager::EventLevel;
  // An absent finish line, opponent or player car is written as null instead of being left out, so
  // a reader can rely on these keys.
  nlohmann::json state = {
      {"state", GameStateName(LevelManagerEvent::gameState)},
      {"eventLevel", eventLevel},
      {"trackIndex", LevelManagerEvent::TrackIndexOf(eventLevel)},
      {"finishZ",
       manager->finishLine ? nlohmann::json(manager->finishLine->transform().position().z) : nlohmann::json(nullptr)},
      {"coefficientOfEnemyPower", manager->coefficientOfEnemyPower},
      {"nameIndex", manager->nameIndex},
      {"opponent", !manager->enemyInScene.empty() && manager->enemyInScene[0]
                       ? nlohmann::json(manager->enemyInScene[0]->name)
                       : nlohmann::json(nullptr)},
      {"newPlayer", manager->newPlayer ? nlohmann::json(manager->newPlayer->name) : nlohmann::json(nullptr)}};
  // Merges the finish-order keys into the same object; a key with the same name would replace the
  // value set above.
  state.update(FinishOrderState(*manager));
  return state;
}

void RegisterEventRaceAutomation(Engine& engine) {
  engine.automation().AddState("race", [] { return LevelManagerEvent::instance ? EventRaceState() : RaceState(); });
  engine.automation().AddState(
      "player", [] { return PlayerEvent::instance ? PlayerCarState(PlayerEvent::instance) : PlayerCarState(); });
  engine.automation().AddState("lever", [] {
    return ShiftKnobEvent::instance ? LeverState(ShiftKnobEvent::instance) : LeverState();
  });
}

}  // namespace rl::game
