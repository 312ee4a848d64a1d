#include "game/race/race_automation.h"

#include "game/race/level_holder.h"
#include "game/race/level_manager.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"

namespace rl::game {

nlohmann::json RaceState() {
  const LevelManager* manager = LevelManager::instance;
  if (!manager) return nullptr;
  const LevelHolder* track = Object::FindObjectOfType<LevelHolder>();
  return {{"state", GameStateName(LevelManager::gameState)},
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
          {"newPlayer", manager->newPlayer ? nlohmann::json(manager->newPlayer->name) : nlohmann::json(nullptr)}};
}

void RegisterRaceAutomation(Engine& engine) {
  engine.automation().AddState("race", [] { return RaceState(); });
}

}  // namespace rl::game
