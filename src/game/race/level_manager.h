// LevelManager: the main race scene's controller. At scene start it sets the race up: race state,
// the level's tuning, the opponent name pool, the player's car, the level's track and the daily
// reminder. The track then has it fill the starting grid (its opponent field); while the race runs
// it moves the opponents' progress bars and records who finishes before the player.
#pragma once

#include "game/core/game_state.h"
#include "game/opponents/opponent_field.h"
#include "game/vehicle/car_links.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

#include <memory>
#include <string>
#include <vector>

namespace rl::game {

class LevelManager : public Component, public OpponentField {
 public:
  /// Starts before every other object of its scene.
  static constexpr int executionOrder = -100;

  static inline LevelManager* instance = nullptr;
  static inline GameState gameState = GameState::BeforeStart;

  // Editor data.
  /// Camera rig carrying the TransformFixer that follows the car body.
  Ref<Transform> playerFollower;
  /// Player cars, indexed by GameManager::SelectedCarIndex; each car's first child is its body.
  std::vector<Template> playerPrefabs;
  Vector3 playerPos{0.0f, 0.0f, 0.0f};
  /// Track templates: map m is element m - 1.
  std::vector<Template> levels;
  /// Opponent names, one per line.
  std::shared_ptr<TextAsset> textFile;
  /// Shared by the boss cars; each race starts it untinted.
  std::shared_ptr<Material> zevoAbiBossMaterial;

  // Race state.
  Ref<GameObject> newPlayer;
  std::vector<int> avaibleMapList;
  std::vector<int> repeatedMapList;
  /// The map number the placed track belongs to; 0 while none is placed.
  int map = 0;
  /// Every this-many levels is a boss level; below 1 there are none.
  int bossLevelDensityLocal = 5;
  Ref<GameObject> finishLine;
  std::vector<std::string> namesArray;
  float expectedTime = 30.0f;
  float coefficientOfExpectedTime = 1.0f;
  float coefficientOfEnemyPower = 1.0f;
  int levelEnemyCount = 2;
  int rateUsShowLevel = 2;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Places the selected car at playerPos (replacing the one placed before) and hands its body to
  /// the camera rig. A selected index outside the templates places car 0.
  void PlayerInstantiater();
  /// Opponent strength of the current level: its "coefficientOfEnemyPower" entry ÷ 100, else 1.
  float TextSeperatorOfEnemyPower() const;
  /// Opponent count of the current level: 0 on level 1, else its "enemyCountInLevel" entry, else 3.
  int TextSeperatorOfEnemyCount() const;
  /// Builds avaibleMapList and repeatedMapList from "discardLevel" and the track templates.
  void TextSeperatorOfPreLevelListArrange();
  /// Builds the map lists, then places the track of the current level.
  void TextSeperatorOfLevelGenerator();

  /// Whether `level` is a boss level under bossLevelDensityLocal (never when it is below 1).
  bool IsBossLevel(int level) const;

  /// Fills the grid with `enemyCount` opponents for the current level, tuned from the placed
  /// track's slots, their bars on the race screen's top bar.
  void EnemySpawner(int enemyCount);
  /// Ranks the field and fills the race screen's ranking rows.
  void RankingArrange();
  using OpponentField::RankingArrange;

 private:
  /// This controller as the cars see it (they build before this folder, so they ask through CarRace).
  class CarView : public CarRace {
   public:
    explicit CarView(LevelManager& owner) : owner_(owner) {}
    GameState gameState() const override { return LevelManager::gameState; }
    Transform* finishLine() const override { return owner_.finishLine ? &owner_.finishLine->transform() : nullptr; }
    int bossLevelDensityLocal() const override { return owner_.bossLevelDensityLocal; }
    void FailPanelRankSort(Enemy& enemy) override { owner_.FailPanelRankSort(enemy); }
    void SetGameState(GameState state) override { LevelManager::gameState = state; }
    void RecordPlayerFinish(const std::string& username) override { owner_.RecordPlayerFinish(username); }
    void RankingArrange() override { owner_.RankingArrange(); }
    int playerFinishIndex() const override { return owner_.playerFinishIndex; }
    void SetPlayerFinishLine() override { owner_.isPlayerFinishLine = true; }

   private:
    LevelManager& owner_;
  };

  void ReadNames();
  void UpdateProgressBars();
  std::string notificationTitle_;
  std::string notificationBody_;
  CarView carView_{*this};
};

}  // namespace rl::game
