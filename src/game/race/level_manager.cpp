#include "game/race/level_manager.h"

#include "game/ads/ad_manager.h"
#include "game/core/game_manager.h"
#include "game/core/list_text.h"
#include "game/opponents/field_screen.h"
#include "game/race/daily_reminder.h"
#include "game/race/level_holder.h"
#include "game/race/level_table.h"
#include "game/race/player_placement.h"
#include "platform/device/device.h"
#include "platform/scene/game_object.h"
#include "sdk/remote_config.h"

#include <algorithm>

namespace rl::game {

namespace {

constexpr const char* kDefaultLevelArranger =
    "1:1|2:2|3:3|4:4|5:5|6:6|7:7|8:8|9:9|10:10|11:11|12:12|13:13|14:14|15:15|16:16|17:17|18:18|19:19|20:20|21:"
    "21|22:22|23:23|24:24|25:25|26:26|27:27|28:28|29:29|30:30|31:31|32:32|33:33|34:34|35:35|36:36|37:37|38:38|"
    "39:39|40:40|41:41|42:42|100:5";

/// A race screen that has not registered its parts still has its top bar by name; the bar is
/// hidden before the race, so hidden objects count.
Transform* FindUpperPanel() {
  for (const std::unique_ptr<GameObject>& go : World::Current().objects())
    if (go && !go->pendingDestroy() && go->name == "upperPanel") return &go->transform();
  return nullptr;
}

}  // namespace

void LevelManager::Awake() {
  instance = this;
  CarRace::main = &carView_;
  if (!Device::mobileUtilities().initialized()) Device::mobileUtilities().Initialize();
}

void LevelManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (CarRace::main == &carView_) CarRace::main = nullptr;
}

void LevelManager::Start() {
  Device::vibration().Init();
  gameState = GameState::BeforeStart;
  notificationTitle_ = RemoteConfig::GetInstance().Get("notificationTitle", "Come And Defeat Your Enemies, Racer!");
  notificationBody_ = RemoteConfig::GetInstance().Get("notificationBody", "RACE NOW!");
  coefficientOfEnemyPower = TextSeperatorOfEnemyPower();
  levelEnemyCount = TextSeperatorOfEnemyCount();
  bossLevelDensityLocal = RemoteConfig::GetInstance().GetInt("bossLevelDensity", 5);
  rateUsShowLevel = RemoteConfig::GetInstance().GetInt("rateUsShowLevel", 2);
  ReadNames();
  PlayerInstantiater();
  TextSeperatorOfLevelGenerator();
  if (zevoAbiBossMaterial) zevoAbiBossMaterial->SetColor("_Color", Color::White());
  if (AdManager* ads = AdManager::Instance) {
    ads->ShowHideBanner(true, true);
    ads->isEditorBuild = false;
  }
  RescheduleDailyReminder(notificationTitle_, notificationBody_);
  if (GameManager::Level == rateUsShowLevel) Device::storeReview().RequestReview();
}

void LevelManager::Update() {
  if (gameState == GameState::Normal) UpdateProgressBars();
}

void LevelManager::ReadNames() {
  if (!textFile) return;
  namesArray.clear();
  for (std::string_view line : SplitEntries(textFile->text, '\n')) namesArray.emplace_back(line);
  namesList.insert(namesList.end(), namesArray.begin(), namesArray.end());
}

void LevelManager::PlayerInstantiater() {
  PlaceSelectedCar(newPlayer, playerPrefabs, playerPos, playerFollower.get());
}

float LevelManager::TextSeperatorOfEnemyPower() const {
  std::string list = RemoteConfig::GetInstance().Get("coefficientOfEnemyPower", "100");
  std::optional<int32_t> entry = PlainListEntry(list, GameManager::Level);
  return entry ? static_cast<float>(*entry) / 100.0f : 1.0f;
}

int LevelManager::TextSeperatorOfEnemyCount() const {
  std::string list = RemoteConfig::GetInstance().Get("enemyCountInLevel", "3");
  const int level = GameManager::Level;
  if (level == 1) return 0;
  return PlainListEntry(list, level).value_or(3);
}

void LevelManager::TextSeperatorOfPreLevelListArrange() {
  MapLists lists = BuildMapLists(static_cast<int>(levels.size()), RemoteConfig::GetInstance().Get("discardLevel", ""));
  avaibleMapList = std::move(lists.avaible);
  repeatedMapList = std::move(lists.repeated);
}

void LevelManager::TextSeperatorOfLevelGenerator() {
  TextSeperatorOfPreLevelListArrange();
  std::string arranger = RemoteConfig::GetInstance().Get("levelArranger", kDefaultLevelArranger);
  map = ChooseMap(GameManager::Level, static_cast<int>(levels.size()), MapLists{avaibleMapList, repeatedMapList},
                  arranger);
  if (map < 1) return;
  // A track keeps its template's own position and rotation.
  Instantiate(levels[static_cast<size_t>(map) - 1]);
}

bool LevelManager::IsBossLevel(int level) const {
  return OpponentField::IsBossLevel(level, bossLevelDensityLocal);
}

void LevelManager::EnemySpawner(int enemyCount) {
  std::vector<SlotTuning> slots;
  if (const LevelHolder* track = Object::FindObjectOfType<LevelHolder>()) {
    const size_t n = std::min(
        {track->engineTorque.size(), track->numberOfGear.size(), track->speedOfGear.size(), track->delayTime.size()});
    for (size_t i = 0; i < n; ++i)
      slots.push_back({.engineTorque = track->engineTorque[i],
                       .numberOfGear = track->numberOfGear[i],
                       .speedOfGear = track->speedOfGear[i],
                       .delayTime = track->delayTime[i]});
  }
  Transform* upperPanel = FieldScreen::main ? FieldScreen::main->upperPanel() : FindUpperPanel();
  SpawnField(
      enemyCount,
      {.level = GameManager::Level, .bossLevelDensity = bossLevelDensityLocal, .strength = coefficientOfEnemyPower},
      slots, upperPanel);
}

void LevelManager::RankingArrange() {
  RankingArrange(FieldScreen::main ? FieldScreen::main->rankingPanelPoses() : std::span<const Ref<GameObject>>());
}

void LevelManager::UpdateProgressBars() {
  LevelHolder* builder = Object::FindObjectOfType<LevelHolder>();
  if (!builder || !finishLine) return;
  const float finishZ = finishLine->transform().position().z;
  // A finish line at the start line would make every share infinite.
  if (finishZ == 0.0f) return;
  for (int i = 0; i < builder->enemyCount; ++i) {
    const size_t slot = static_cast<size_t>(i);
    if (slot >= enemiesSlider.size() || !enemiesSlider[slot]) continue;
    if (slot >= enemyInScene.size() || !enemyInScene[slot] || enemyInScene[slot]->transform().childCount() == 0)
      continue;
    SetProgressBar(*enemiesSlider[slot], enemyInScene[slot]->transform().GetChild(0)->position().z, finishZ);
  }
}

}  // namespace rl::game
