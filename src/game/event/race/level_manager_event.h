// LevelManagerEvent: the event race scene's controller, the main race controller's simpler twin.
// One opponent in lane 0 and a fixed cycle of four tracks, opponents and names picked by the event
// level; no boss levels, no level bonus for the opponent, no reminder or review prompt. The race
// ends for the player the moment the opponent crosses the finish first.
#pragma once

#include "game/core/game_state.h"
#include "game/opponents/finish_order.h"
#include "game/vehicle/car_links.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rl::game {

class LevelManagerEvent : public Component, public FinishOrder {
 public:
  /// Starts before every other object of its scene.
  static constexpr int executionOrder = -100;
  /// Tracks, opponents and names come round in this many.
  static constexpr int kTrackCount = 4;
  static constexpr const char* kDefaultEnemyPower = "100|100|100|100";

  static inline LevelManagerEvent* instance = nullptr;
  static inline GameState gameState = GameState::BeforeStart;

  // Editor data.
  /// Camera rig carrying the TransformFixer that follows the car body.
  Ref<Transform> playerFollower;
  /// Player cars, indexed by GameManager::SelectedCarIndex; each car's body (first child) carries
  /// a Player and a disabled PlayerEvent.
  std::vector<Template> playerPrefabs;
  Vector3 playerPos{0.0f, 0.0f, 0.0f};
  /// The event tracks, by track index.
  std::vector<Template> levels;
  /// The opponent of each track index.
  std::vector<Template> enemyPrefabs;
  /// The opponent's name of each track index.
  std::vector<std::string> nameIndex;
  /// Lane start points; the opponent races in lane 0.
  std::vector<Ref<Transform>> enemiesPos;

  // Race state.
  Ref<GameObject> newPlayer;
  std::vector<int> avaibleMapList;   // not used in the event
  std::vector<int> repeatedMapList;  // not used in the event
  std::vector<std::string> namesList;  // not used in the event
  Ref<GameObject> finishLine;
  float coefficientOfEnemyPower = 1.0f;
  /// The placed opponent (lane 0); its first child is its body.
  std::vector<Ref<GameObject>> enemyInScene;
  /// The opponent's progress bar.
  std::vector<Ref<GameObject>> enemiesSlider;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The track, opponent and name index of an event level: level mod 4 (4 → 0, 5 → 1).
  static int TrackIndexOf(int eventLevel);
  /// Opponent strength of an event level from the plain list `list`: entry `eventLevel` ÷ 100,
  /// else 1.
  static float EnemyPowerOf(std::string_view list, int eventLevel);
  /// Opponent strength of the current event level from "coefficientOfEnemyPowerForEvent".
  float TextSeperatorOfEnemyPower() const;
  /// Places the selected car and hands its body from its Player to its PlayerEvent.
  void PlayerInstantiater();
  /// The single opponent in lane 0, named and tuned for the track, its bar on the race screen.
  void EnemySpawner();
  /// The opponent crossed the finish: before the player, that ends the race for the player.
  void FailPanelRankSort(Enemy& enemy);
  /// Ranks the field and fills the event screen's ranking rows.
  void RankingArrange();
  using FinishOrder::RankingArrange;

 private:
  /// This controller as the cars see it.
  class CarView : public CarRace {
   public:
    explicit CarView(LevelManagerEvent& owner) : owner_(owner) {}
    GameState gameState() const override { return LevelManagerEvent::gameState; }
    Transform* finishLine() const override { return owner_.finishLine ? &owner_.finishLine->transform() : nullptr; }
    int bossLevelDensityLocal() const override { return 0; }
    void FailPanelRankSort(Enemy& enemy) override { owner_.FailPanelRankSort(enemy); }
    void SetGameState(GameState state) override { LevelManagerEvent::gameState = state; }
    void RecordPlayerFinish(const std::string& username) override { owner_.RecordPlayerFinish(username); }
    void RankingArrange() override { owner_.RankingArrange(); }
    int playerFinishIndex() const override { return owner_.playerFinishIndex; }
    void SetPlayerFinishLine() override { owner_.isPlayerFinishLine = true; }
    GameObject* playerNameLabel() const override;

   private:
    LevelManagerEvent& owner_;
  };

  void UpdateProgressBar();
  CarView carView_{*this};
};

/// Moves the car body's effects from its Player to its PlayerEvent, removes the Player and
/// switches the PlayerEvent on; a body without both keeps what it has.
void HandOverToEventCar(GameObject& car);

}  // namespace rl::game
