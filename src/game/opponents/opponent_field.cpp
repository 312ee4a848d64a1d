/*
 * Fills the race with opponents, slot by slot: SpawnField draws a name and a car template without
 * replacement, places the car at the slot's start position, then has it named, given a progress
 * bar and tuned. enemyInScene and enemiesSlider are addressed by slot, while enemiesInLevel gains
 * an entry only for a car that has an Enemy, so an index into one need not fit the other.
 * SetProgressBar later moves a bar from the car's z.
 */
#include "game/opponents/opponent_field.h"

#include "game/vehicle/enemy.h"
#include "platform/device/random.h"
#include "platform/scene/resources.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <algorithm>

namespace rl::game {

namespace {

template <class T>
void EraseAt(std::vector<T>& list, int index) {
  list.erase(list.begin() + index);
}

}  // namespace

// With a density of 5 and three boss templates, boss level 5 gives index 0, level 10 gives 1, and
// level 15 wraps round to 0.
std::optional<size_t> OpponentField::BossTemplateIndex(int level, int bossLevelDensity, size_t bossCount) {
  if (bossCount == 0 || !IsBossLevel(level, bossLevelDensity)) return std::nullopt;
  const size_t b = static_cast<size_t>(level / bossLevelDensity) % bossCount;
  return b > 0 ? b - 1 : 0;
}

// Both bonuses grow linearly and then stop: level 10 gives 0.125 and 0.2, the gear speed tops out
// at level 128 and the torque at level 110.
LevelBonus OpponentField::LevelBonusOf(int level) {
  const float l = static_cast<float>(level);
  return {.speedOfGear = std::clamp(l * 0.0125f, 0.0f, 1.6f), .engineTorque = std::clamp(l * 0.02f, 0.0f, 2.2f)};
}

void OpponentField::SpawnField(int enemyCount, const SpawnRules& rules, std::span<const SlotTuning> slots,
                               Transform* upperPanel) {
  const size_t count = static_cast<size_t>(std::max(enemyCount, 0));
  enemiesSlider.assign(count, nullptr);
  if (enemyInScene.size() < count) enemyInScene.resize(count);
  // What a pool that runs dry starts again from.
  const std::vector<std::string> allNames = namesList;
  const std::vector<Template> allTemplates = enemyPrefabs;
  const bool bossLevel = IsBossLevel(rules.level, rules.bossLevelDensity);
  const std::optional<size_t> bossIndex = BossTemplateIndex(rules.level, rules.bossLevelDensity, bossPrefabs.size());
  const LevelBonus bonus = LevelBonusOf(rules.level);

  for (size_t i = 0; i < count; ++i) {
    // Refilling only an empty pool keeps draws distinct for as long as possible: from three names,
    // the fourth opponent is the first that can repeat one.
    if (namesList.empty()) namesList = allNames;
    if (enemyPrefabs.empty()) enemyPrefabs = allTemplates;
    // An empty pool makes this draw meaningless, so each use of `n` and `p` below first checks
    // that its pool has entries.
    const int n = Random::Range(0, static_cast<int>(namesList.size()));
    const int p = Random::Range(0, static_cast<int>(enemyPrefabs.size()));
    nameIndex = namesList.empty() ? std::string() : namesList[static_cast<size_t>(n)];
    Template chosen;
    if (bossIndex)
      chosen = bossPrefabs[*bossIndex];
    else if (!enemyPrefabs.empty())
      chosen = enemyPrefabs[static_cast<size_t>(p)];
    // The ordinary template leaves the draw on boss levels too, as the name does.
    if (!namesList.empty()) EraseAt(namesList, n);
    if (!enemyPrefabs.empty()) EraseAt(enemyPrefabs, p);

    const Transform* start = i < enemiesPos.size() ? enemiesPos[i].get() : nullptr;
    // A skipped slot has still used up its name and template, and its progress bar stays null;
    // later slots keep their own indices.
    if (!chosen || !start) continue;
    GameObject* car = Instantiate(chosen, start->position(), kIdentity);
    if (!car) continue;
    enemyInScene[i] = car;
    // The Enemy component sits on the car's first child, not on its root.
    Enemy* enemy =
        car->transform().childCount() > 0 ? car->transform().GetChild(0)->gameObject().GetComponent<Enemy>() : nullptr;
    // The prefix depends on the level alone, so a boss level without boss templates still puts it
    // on an ordinary car.
    const std::string name = bossLevel ? kBossPrefix + nameIndex : nameIndex;
    if (enemy) {
      enemiesInLevel.push_back(enemy);
      NameOpponent(*car, *enemy, name);
    } else {
      car->name = name;
    }
    if (upperPanel) enemiesSlider[i] = PlaceProgressBar(*upperPanel);
    // Slots beyond the end of `slots` keep the tuning their template came with.
    if (enemy && i < slots.size()) TuneOpponent(*enemy, slots[i], rules.strength, bonus);
  }
}

void TuneOpponent(Enemy& enemy, const SlotTuning& slot, float strength, LevelBonus bonus) {
  enemy.timeAutoGearDelayTime = slot.delayTime;
  // Strength scales the slot's value but not the bonus: torque 2 at strength 1.5 with a bonus of
  // 0.2 gives 3.2.
  enemy._vehicleTorque.speedOfGear = slot.speedOfGear * strength + bonus.speedOfGear;
  enemy._vehicleTorque.engineTorque = slot.engineTorque * strength + bonus.engineTorque;
  enemy._vehicleTorque.numberOfGears = slot.numberOfGear;
}

void NameOpponent(GameObject& car, Enemy& enemy, const std::string& name) {
  enemy.myName = name;
  car.name = name;
  // The label is the first child of the canvas's first child; without it the car still has its
  // name.
  if (!enemy.nameCanvas || enemy.nameCanvas->transform().childCount() == 0) return;
  Transform* holder = enemy.nameCanvas->transform().GetChild(0);
  if (holder->childCount() == 0) return;
  if (Text* label = holder->GetChild(0)->gameObject().GetComponent<Text>()) label->text = name;
}

GameObject* PlaceProgressBar(Transform& upperPanel) {
  std::shared_ptr<Template> bar = Resources::LoadTemplate(OpponentField::kProgressBarPath);
  if (!bar || !*bar) return nullptr;
  GameObject* placed = Instantiate(*bar, &upperPanel);
  if (!placed || placed->transform().childCount() == 0) return placed;
  Transform* inner = placed->transform().GetChild(0);
  if (inner->childCount() == 0) return placed;
  if (Image* marker = inner->GetChild(0)->gameObject().GetComponent<Image>()) marker->color = Random::ColorHSV();
  return placed;
}

void SetProgressBar(GameObject& bar, float carZ, float finishZ) {
  // A car at z 250 with the finish at 1000 gives 0.25, so progress counts from z 0 and finishZ
  // must not be zero.
  if (Slider* slider = bar.GetComponent<Slider>()) slider->SetValue(1.0f - (finishZ - carZ) / finishZ);
}

}  // namespace rl::game
