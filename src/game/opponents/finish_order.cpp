/*
 * Builds one list of names in finishing order, in three stages that must run in sequence.
 * Opponents are appended as they cross, then the player, and last the opponents still racing,
 * sorted by the z noted when the player crossed. Until that sort is done, enemiesInLevel and
 * tempListFloat are parallel, so nothing may be added to or removed from one alone. The result
 * rows are then filled from the finished list.
 */
#include "game/opponents/finish_order.h"

#include "game/vehicle/enemy.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

#include <algorithm>
#include <limits>

namespace rl::game {

void FinishOrder::FailPanelRankSort(Enemy& enemy) {
  if (isPlayerFinishLine) return;
  finishSıralaması.push_back(enemy.myName);
  // Leaving the list here keeps RankByDistance from ranking the same car a second time.
  std::erase_if(enemiesInLevel, [&](const Ref<Enemy>& e) { return e.get() == &enemy; });
}

void FinishOrder::RecordPlayerFinish(const std::string& username) {
  finishSıralaması.push_back(username);
  // With two opponents already recorded, the player is the third name and gets index 2.
  playerFinishIndex = static_cast<int>(finishSıralaması.size()) - 1;
  // A car already gone from the scene cannot say how far it got; it ranks behind everyone.
  for (const Ref<Enemy>& enemy : enemiesInLevel)
    tempListFloat.push_back(enemy ? enemy->transform().position().z : -std::numeric_limits<float>::infinity());
}

void FinishOrder::RankingArrange(std::span<const Ref<GameObject>> rows) {
  RankByDistance();
  ShowRows(rows);
}

void FinishOrder::RankByDistance() {
  // Distances missing for some opponents would leave them unranked forever; they rank last.
  tempListFloat.resize(enemiesInLevel.size(), -std::numeric_limits<float>::infinity());
  // Distances 40, 90, 90 take index 1, then index 1 again (the former third car), then index 0.
  while (!enemiesInLevel.empty()) {
    // max_element keeps the first of equal values: a tie goes to the car placed first.
    const auto best = std::max_element(tempListFloat.begin(), tempListFloat.end());
    const size_t i = static_cast<size_t>(best - tempListFloat.begin());
    const Ref<Enemy>& enemy = enemiesInLevel[i];
    finishSıralaması.push_back(enemy ? enemy->myName : std::string());
    // The name has to be read before this erase, because `enemy` refers to the element being
    // removed.
    enemiesInLevel.erase(enemiesInLevel.begin() + static_cast<std::ptrdiff_t>(i));
    tempListFloat.erase(best);
  }
}

void FinishOrder::ShowRows(std::span<const Ref<GameObject>> rows) const {
  // Stops at the shorter of the two lists: surplus names are not shown and surplus rows keep their
  // current state.
  for (size_t k = 0; k < finishSıralaması.size() && k < rows.size(); ++k) {
    GameObject* row = rows[k].get();
    if (!row) continue;
    row->SetActive(true);
    if (row->transform().childCount() == 0) continue;
    if (Text* label = row->transform().GetChild(0)->gameObject().GetComponent<Text>())
      UiTweens::TypeText(*label, finishSıralaması[k], kRowTypeSeconds, true, UiTweens::ScrambleMode::None);
  }
  if (playerFinishIndex < 0 || static_cast<size_t>(playerFinishIndex) >= rows.size()) return;
  GameObject* row = rows[static_cast<size_t>(playerFinishIndex)].get();
  if (!row) return;
  if (row->transform().childCount() > 0)
    if (Text* label = row->transform().GetChild(0)->gameObject().GetComponent<Text>())
      UiTweens::ToColor(*label, Color::White(), kRowColorSeconds);
  if (Image* background = row->GetComponent<Image>())
    UiTweens::ToColor(*background, RowColor(playerFinishIndex), kRowColorSeconds);
}

}  // namespace rl::game
