#include "game/race/race_automation.h"

#include "game/race/level_manager.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"

namespace rl::game {

nlohmann::json RaceState() {
  const LevelManager* manager = LevelManager::instance;
  if (!manager) return nullptr;
  return {{"state", GameStateName(LevelManager::gameState)},
          {"map", manager->map},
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
