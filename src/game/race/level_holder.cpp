#include "game/race/level_holder.h"

#include "game/core/game_manager.h"
#include "game/race/level_manager.h"
#include "platform/device/random.h"
#include "platform/render/light.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"

#include <algorithm>
#include <string>

namespace rl::game {

namespace {
/// The theme cadence when the remote density turns boss levels off.
constexpr int kDefaultThemeSpan = 5;
}  // namespace

int LevelHolder::ThemeOfLevel(int level, int bossLevelDensity, int themeCount) {
  if (themeCount < 1) return 0;
  const int span = bossLevelDensity >= 1 ? bossLevelDensity : kDefaultThemeSpan;
  // Stored levels below 1 race level 1's track, so they wear its theme too.
  const int t = (std::max(level, 1) - 1) / span;
  return t % themeCount;
}

int LevelHolder::EnemyCountOfLevel(int levelEnemyCount, bool bossLevel) {
  if (bossLevel) return 1;
  // A negative remote entry would leave the track without a finish line.
  return std::clamp(levelEnemyCount, 0, 3);
}

std::optional<std::array<int, 2>> LevelHolder::RoadTextureChoices(int theme) {
  static constexpr std::array<std::array<int, 2>, 8> kChoices{
      {{2, 3}, {4, 5}, {0, 1}, {6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15}}};
  if (theme < 0 || theme >= static_cast<int>(kChoices.size())) return std::nullopt;
  return kChoices[static_cast<size_t>(theme)];
}

std::optional<LevelHolder::FinishLinePlace> LevelHolder::FinishLineFor(int count) {
  switch (count) {
    case 0:
      return FinishLinePlace{"FinishPrefabs/FinishLine0", 7.1f};
    case 1:
      return FinishLinePlace{"FinishPrefabs/FinishLine1", 3.95f};
    case 2:
      return FinishLinePlace{"FinishPrefabs/FinishLine2", 0.1f};
    case 3:
      return FinishLinePlace{"FinishPrefabs/FinishLine3", -3.25f};
    default:
      return std::nullopt;
  }
}

void LevelHolder::Start() {
  LevelManager* manager = LevelManager::instance;
  const int level = GameManager::Level;
  const int density = manager ? manager->bossLevelDensityLocal : kDefaultThemeSpan;
  skyBoxIndex = ThemeOfLevel(level, density, static_cast<int>(skyMat.size()));
  skyboxRenk = static_cast<SkyBoxColor>(skyBoxIndex);
  const bool boss = manager ? manager->IsBossLevel(level) : false;
  enemyCount = EnemyCountOfLevel(manager ? manager->levelEnemyCount : 0, boss);
  RoadSpawner();
  ChangeSkyBoxColor();
  MaterialStarter();
  if (!manager) return;
  manager->finishLine = GameObject::FindWithTag("Finish");
  manager->EnemySpawner(enemyCount);
}

void LevelHolder::RoadSpawner() {
  if (!roadPrefab) return;
  Instantiate(roadPrefab, kPlayerRoadPos, kIdentity, &transform());
  if (LevelManager* manager = LevelManager::instance) {
    for (int i = 0; i < enemyCount; ++i) {
      const size_t slot = static_cast<size_t>(i);
      if (slot >= manager->enemiesPos.size() || !manager->enemiesPos[slot]) continue;
      Instantiate(roadPrefab, manager->enemiesPos[slot]->position() + kOpponentRoadOffset, kIdentity, &transform());
    }
  }
  FİnishLineSpawner();
}

void LevelHolder::FİnishLineSpawner() {
  std::optional<FinishLinePlace> place = FinishLineFor(enemyCount);
  if (!place || !finishPos) return;
  PlaceFinishLine(transform(), *place, *finishPos);
}

void LevelHolder::PlaceFinishLine(Transform& track, const FinishLinePlace& place, const Transform& finishPos) {
  std::shared_ptr<Template> line = Resources::LoadTemplate(place.path);
  if (!line || !*line) return;
  const Vector3 at = finishPos.position();
  Instantiate(*line, Vector3(place.x, at.y, at.z), kIdentity, &track);
}

void LevelHolder::ChangeSkyBoxColor() {
  const size_t theme = static_cast<size_t>(skyBoxIndex);
  if (theme < skyMat.size() && skyMat[theme]) RenderSettings::skybox = skyMat[theme];
  if (theme < fogColorForLevel.size()) RenderSettings::fogColor = fogColorForLevel[theme];
}

void LevelHolder::MaterialStarter() {
  std::optional<std::array<int, 2>> choices = RoadTextureChoices(skyBoxIndex);
  if (!choices || !textureMaterial) return;
  const size_t index = static_cast<size_t>((*choices)[static_cast<size_t>(Random::Range(0, 2))]);
  if (index < roadTextures.size() && roadTextures[index]) textureMaterial->SetTexture("_MainTex", roadTextures[index]);
}

}  // namespace rl::game
