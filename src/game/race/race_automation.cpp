/*
 * Builds a JSON snapshot of the race on request. The registered callback runs RaceState, which
 * reads the controller and the track afresh and merges in the fields from FinishOrderState. Absent
 * objects become null values instead of missing keys, so the keys stay the same whenever a
 * controller exists.
 */
#include "game/race/race_automation.h"

#include "game/core/game_manager.h"
#include "game/race/level_holder.h"
#include "game/race/level_manager.h"
#include "game/vehicle/enemy.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"

#include <nlohmann/json.hpp>

namespace rl::game {

nlohmann::json FinishOrderState(const FinishOrder& order) {
  // A car gone from the scene reads as null.
  nlohmann::json names = nlohmann::json::array();
  // An empty reference keeps its slot: three opponents with the middle one gone give name, null,
  // name, so positions still match the source list.
  for (const Ref<Enemy>& enemy : order.enemiesInLevel)
    names.push_back(enemy ? nlohmann::json(enemy->myName) : nlohmann::json(nullptr));
  return {{"enemiesInLevel", names},
          {"finishOrder", order.finishSıralaması},
          {"playerFinishIndex", order.playerFinishIndex},
          {"isPlayerFinishLine", order.isPlayerFinishLine}};
}

nlohmann::json RaceState() {
  const LevelManager* manager = LevelManager::instance;
  if (!manager) return nullptr;
  // Looked up apart from the controller, so theme and enemyCount can be null while the other
  // fields are filled.
  const LevelHolder* track = Object::FindObjectOfType<LevelHolder>();
  nlohmann::json state = {{"state", GameStateName(LevelManager::gameState)},
          {"map", manager->map},
          {"theme", track ? nlohmann::json(track->skyBoxIndex) : nlohmann::json(nullptr)},
          {"enemyCount", track ? nlohmann::json(track->enemyCount) : nlohmann::json(nullptr)},
          {"finishZ", manager->finishLine ? nlohmann::json(manager->finishLine->transform().position().z)
                                          : nlohmann::json(nullptr)},
          {"coefficientOfEnemyPower", manager->coefficientOfEnemyPower},
          {"levelEnemyCount", manager->levelEnemyCount},
          {"bossLevelDensityLocal", manager->bossLevelDensityLocal},
          {"rateUsShowLevel", manager->rateUsShowLevel},
          {"avaibleMapList", manager->avaibleMapList},
          {"repeatedMapList", manager->repeatedMapList},
          {"namesList", manager->namesList},
          {"bossLevel", manager->IsBossLevel(GameManager::Level)},
          {"newPlayer", manager->newPlayer ? nlohmann::json(manager->newPlayer->name) : nlohmann::json(nullptr)}};
  // update() overwrites equal keys, so a name used in both objects would keep the finishing
  // order's value.
  state.update(FinishOrderState(*manager));
  return state;
}

void RegisterRaceAutomation(Engine& engine) {
  // The controller is looked up inside each call, so registering needs no race in the scene.
  engine.automation().AddState("race", [] { return RaceState(); });
}

}  // namespace rl::game
