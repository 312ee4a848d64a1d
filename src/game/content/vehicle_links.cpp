#include "game/content/vehicle_links.h"

#include "game/race/level_manager.h"
#include "game/vehicle/car_links.h"
#include "game/vehicle/vehicle_automation.h"

namespace rl::game {

namespace {

/// LevelManager as the cars see it, for the whole run: live while a main race scene has one.
class MainRaceLink final : public CarRace {
 public:
  GameState gameState() const override { return LevelManager::gameState; }
  Transform* finishLine() const override {
    const LevelManager* manager = LevelManager::instance;
    return manager && manager->finishLine ? &manager->finishLine->transform() : nullptr;
  }
  int bossLevelDensityLocal() const override {
    return LevelManager::instance ? LevelManager::instance->bossLevelDensityLocal : 0;
  }
  void FailPanelRankSort(Enemy& enemy) override {
    if (LevelManager::instance) LevelManager::instance->FailPanelRankSort(enemy);
  }
  bool live() const override { return LevelManager::instance != nullptr; }
};

MainRaceLink mainRaceLink;

}  // namespace

void InstallVehicleLinks(Engine& engine) {
  CarRace::main = &mainRaceLink;
  RegisterVehicleAutomation(engine);
}

}  // namespace rl::game
