/*
 * Waits frame by frame until the race controller lists an opponent, then fills the cards in a
 * single pass.
 */
#include "game/race/rival_line_up.h"

#include "game/race/level_manager.h"
#include "game/vehicle/enemy.h"

namespace rl::game {

void RivalLineUp::Update() {
  const LevelManager* race = LevelManager::instance;
  if (filled_ || !race || race->enemiesInLevel.empty()) return;
  // Nothing here resets this flag, so opponents leaving the list later do not alter the cards.
  filled_ = true;
  for (size_t i = 0; i < cards.size(); ++i) {
    // With four cards and two opponents, the last two get null and are hidden.
    const Enemy* rival = i < race->enemiesInLevel.size() ? race->enemiesInLevel[i].get() : nullptr;
    if (cards[i]) cards[i]->SetActive(rival != nullptr);
    if (!rival) continue;
    if (i < names.size() && names[i]) names[i]->text = rival->myName;
    // The marker's colour on the progress bar: the slider's handle, first child of its first child.
    const GameObject* bar = i < race->enemiesSlider.size() ? race->enemiesSlider[i].get() : nullptr;
    const Image* marker = nullptr;
    if (bar && bar->transform().childCount() > 0 && bar->transform().GetChild(0)->childCount() > 0)
      marker = bar->transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<Image>();
    // Without a marker image the chip keeps its own colour.
    if (i < chips.size() && chips[i] && marker) chips[i]->color = marker->color;
  }
}

}  // namespace rl::game
