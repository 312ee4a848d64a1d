// FinishOrder: the finishing order a race controller keeps. Opponents that cross before the player
// are recorded as they cross; when the player crosses, the rest are ranked by how far they got and
// the result panel's rows type out the names.
#pragma once

#include "platform/scene/game_object.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

#include <span>
#include <string>
#include <vector>

namespace rl::game {

class Enemy;

class FinishOrder {
 public:
  /// Background of the player's row when the player won, and when not.
  static constexpr Color kWinnerRowColor{0.51f, 0.88f, 0.18f, 1.0f};
  static constexpr Color kLoserRowColor{1.0f, 0.26f, 0.31f, 1.0f};
  /// s the rows take to type out their names; s the player's row takes to change colour.
  static constexpr float kRowTypeSeconds = 1.5f;
  static constexpr float kRowColorSeconds = 0.5f;

  /// Opponents not yet ranked, in the order they were placed.
  std::vector<Ref<Enemy>> enemiesInLevel;
  /// Names in finishing order.
  std::vector<std::string> finishSıralaması;
  /// z (m) of each opponent in enemiesInLevel when the player crossed, in the same order.
  std::vector<float> tempListFloat;
  /// The player's place in finishSıralaması, counting from 0.
  int playerFinishIndex = 0;
  bool isPlayerFinishLine = false;

  /// An opponent crossed the finish: recorded while the player is still racing, else left to be
  /// ranked by distance.
  void FailPanelRankSort(Enemy& enemy);
  /// The player crossed the finish: its name takes the next place and the opponents still racing
  /// note how far they got.
  void RecordPlayerFinish(const std::string& username);
  /// Ranks the opponents still racing, furthest first (ties in placing order), then fills the
  /// rows: row k types out the k-th name and the player's row turns white on green (a win) or red.
  void RankingArrange(std::span<const Ref<GameObject>> rows);

  /// Background of the player's row for its place.
  static Color RowColor(int place) { return place == 0 ? kWinnerRowColor : kLoserRowColor; }

 private:
  void RankByDistance();
  void ShowRows(std::span<const Ref<GameObject>> rows) const;
};

}  // namespace rl::game
