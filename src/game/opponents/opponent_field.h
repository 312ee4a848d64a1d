// OpponentField: the main race's starting grid. One opponent per lane, each with a name drawn from
// the pool ("BOSS " before it on boss levels), an ordinary template drawn at random or the level's
// boss template, a progress bar with a random marker colour on the race screen, and an engine
// scaled to the level.
#pragma once

#include "game/opponents/finish_order.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rl::game {

/// One grid slot's engine as the track sets it: base values before the strength and level bonus.
struct SlotTuning {
  float engineTorque = 0.0f;
  int numberOfGear = 0;
  float speedOfGear = 0.0f;
  /// s of extra wait before automatic shifts from gear 3 up.
  float delayTime = 0.0f;
};

/// The level's part in an opponent's engine: added to the scaled gear speed and torque.
struct LevelBonus {
  float speedOfGear = 0.0f;
  float engineTorque = 0.0f;
};

class OpponentField : public FinishOrder {
 public:
  static constexpr const char* kBossPrefix = "BOSS ";
  static constexpr const char* kProgressBarPath = "SliderArea";

  // Editor data.
  std::vector<Template> enemyPrefabs;
  std::vector<Template> bossPrefabs;
  /// Lane start points, one per slot.
  std::vector<Ref<Transform>> enemiesPos;

  // Race state.
  /// Placed cars by lane; each car's first child is its body.
  std::vector<Ref<GameObject>> enemyInScene;
  /// Progress bars by lane.
  std::vector<Ref<GameObject>> enemiesSlider;
  /// Names not yet given out in this race.
  std::vector<std::string> namesList;
  /// The name drawn last.
  std::string nameIndex;

  struct SpawnRules {
    int level = 1;
    /// Every this-many levels is a boss level; below 1 there are none.
    int bossLevelDensity = 5;
    /// `coefficientOfEnemyPower`: the level's strength factor.
    float strength = 1.0f;
  };

  /// Places `enemyCount` opponents, lane by lane. `slots` is the track's tuning by lane (a lane
  /// without one keeps its template's engine); bars go under `upperPanel` when there is one.
  /// Names and ordinary templates are not repeated within a race until the pool runs out; then
  /// they come round again from the full pool. A boss level without boss templates races an
  /// ordinary one.
  void SpawnField(int enemyCount, const SpawnRules& rules, std::span<const SlotTuning> slots, Transform* upperPanel);

  /// The boss template of `level`: (level ÷ density) mod count, one back unless that is 0; none
  /// when the level is not a boss level or there are no boss templates.
  static std::optional<size_t> BossTemplateIndex(int level, int bossLevelDensity, size_t bossCount);
  /// The gear speed bonus grows by 0.0125 per level up to 1.6, the torque bonus by 0.02 up to 2.2.
  static LevelBonus LevelBonusOf(int level);
  static bool IsBossLevel(int level, int bossLevelDensity) {
    return bossLevelDensity >= 1 && level % bossLevelDensity == 0;
  }
};

/// The body's engine for a slot: base × strength + the level's bonus; gear count and shift delay
/// as the slot gives them.
void TuneOpponent(Enemy& enemy, const SlotTuning& slot, float strength, LevelBonus bonus);
/// Names the opponent (`myName`), its label over the car and the placed car's object.
void NameOpponent(GameObject& car, Enemy& enemy, const std::string& name);
/// A "SliderArea" bar under `upperPanel` with its marker in a random opaque colour; null without
/// the panel or the template.
GameObject* PlaceProgressBar(Transform& upperPanel);
/// The bar's slider shows the share of the way to the finish at `finishZ` (m, not 0) the car at
/// `carZ` has covered.
void SetProgressBar(GameObject& bar, float carZ, float finishZ);

}  // namespace rl::game
