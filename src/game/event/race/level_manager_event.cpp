/*
 * Runs one event race, from building the scene to the end forced by the opponent. Awake publishes
 * the controller and its car view, Start puts the track, the player and the opponent in place, and
 * Update then only refreshes the opponent's progress bar. The cars reach the controller through
 * CarRace::event, whose calls work on the same static gameState and the same finish order.
 */
#include "game/event/race/level_manager_event.h"

#include "game/ads/ad_manager.h"
#include "game/core/game_manager.h"
#include "game/core/list_text.h"
#include "game/event/car/player_event.h"
#include "game/event/race/level_holder_event.h"
#include "game/opponents/field_screen.h"
#include "game/opponents/opponent_field.h"
#include "game/race/player_placement.h"
#include "game/vehicle/enemy.h"
#include "game/vehicle/player.h"
#include "platform/device/device.h"
#include "sdk/remote_config.h"

namespace rl::game {

void LevelManagerEvent::Awake() {
  instance = this;
  CarRace::event = &carView_;
  if (!Device::mobileUtilities().initialized()) Device::mobileUtilities().Initialize();
}

void LevelManagerEvent::OnDestroy() {
  if (instance == this) instance = nullptr;
  // Cleared only if it is still this controller's view, because carView_ is a member and the
  // pointer would dangle once the controller is gone.
  if (CarRace::event == &carView_) CarRace::event = nullptr;
}

// The C++ remainder keeps the sign of the dividend: for -1 it is -1, adding 4 gives 3, and the
// second remainder leaves 3. For 5 the steps are 1, 5 and 1.
int LevelManagerEvent::TrackIndexOf(int eventLevel) {
  // A stored level below 0 still picks one of the four.
  return ((eventLevel % kTrackCount) + kTrackCount) % kTrackCount;
}

// The level is passed on unwrapped, unlike the track index, so two levels on the same track can
// have different strengths. An entry of 85 gives 0.85.
float LevelManagerEvent::EnemyPowerOf(std::string_view list, int eventLevel) {
  const std::optional<int32_t> entry = PlainListEntry(list, eventLevel);
  return entry ? static_cast<float>(*entry) / 100.0f : 1.0f;
}

float LevelManagerEvent::TextSeperatorOfEnemyPower() const {
  return EnemyPowerOf(RemoteConfig::GetInstance().Get("coefficientOfEnemyPowerForEvent", kDefaultEnemyPower),
                      GameManager::EventLevel);
}

// The order matters: EnemySpawner looks up the LevelHolderEvent of the track instantiated here and
// passes on the strength read here. The state is static and survives a scene reload, so it is set
// back to BeforeStart first.
void LevelManagerEvent::Start() {
  Device::vibration().Init();
  gameState = GameState::BeforeStart;
  coefficientOfEnemyPower = TextSeperatorOfEnemyPower();
  const size_t k = static_cast<size_t>(TrackIndexOf(GameManager::EventLevel));
  // A track keeps its template's own position and rotation.
  if (k < levels.size() && levels[k]) Instantiate(levels[k]);
  PlayerInstantiater();
  EnemySpawner();
  if (AdManager* ads = AdManager::Instance) ads->ShowHideBanner(true, true);
}

void LevelManagerEvent::Update() {
  if (gameState == GameState::Normal) UpdateProgressBar();
}

// The effect references are copied before the Player is destroyed, and the PlayerEvent is enabled
// last, when it already has them.
void HandOverToEventCar(GameObject& car) {
  if (car.transform().childCount() == 0) return;
  GameObject& body = car.transform().GetChild(0)->gameObject();
  Player* main = body.GetComponent<Player>();
  PlayerEvent* event = body.GetComponent<PlayerEvent>();
  if (!main || !event) return;
  event->fastParticle = main->fastParticle;
  event->bubbleParticles = main->bubbleParticles;
  event->fireParticles = main->fireParticles;
  event->smokeParticles = main->smokeParticles;
  event->egzosParticles = main->egzosParticles;
  event->smokePartic = main->smokePartic;
  Object::Destroy(main);
  event->SetEnabled(true);
}

GameObject* LevelManagerEvent::CarView::playerNameLabel() const {
  return PlayerEvent::instance ? PlayerEvent::instance->nameCanvas.get() : nullptr;
}

void LevelManagerEvent::PlayerInstantiater() {
  PlaceSelectedCar(newPlayer, playerPrefabs, playerPos, playerFollower.get(), HandOverToEventCar);
}

void LevelManagerEvent::EnemySpawner() {
  const LevelHolderEvent* track = Object::FindObjectOfType<LevelHolderEvent>();
  const size_t k = static_cast<size_t>(TrackIndexOf(GameManager::EventLevel));
  // Slot 0 exists but is null from here on, so the early returns below leave a list that readers
  // can index and test.
  enemyInScene.assign(1, nullptr);
  enemiesSlider.assign(1, nullptr);
  if (k >= enemyPrefabs.size() || !enemyPrefabs[k] || enemiesPos.empty() || !enemiesPos[0]) return;
  GameObject* car = Instantiate(enemyPrefabs[k], enemiesPos[0].get());
  if (!car) return;
  enemyInScene[0] = car;
  Enemy* enemy =
      car->transform().childCount() > 0 ? car->transform().GetChild(0)->gameObject().GetComponent<Enemy>() : nullptr;
  // A track index past the end of the name list gives an empty name.
  const std::string name = k < nameIndex.size() ? nameIndex[k] : std::string();
  if (enemy) {
    enemiesInLevel.push_back(enemy);
    NameOpponent(*car, *enemy, name);
  } else {
    car->name = name;
  }
  if (FieldScreen* screen = FieldScreen::event)
    if (Transform* upperPanel = screen->upperPanel()) enemiesSlider[0] = PlaceProgressBar(*upperPanel);
  // Without a track component the opponent is left untuned, with the values of its own prefab.
  if (enemy && track)
    TuneOpponent(*enemy,
                 {.engineTorque = track->engineTorque,
                  .numberOfGear = track->numberOfGear,
                  .speedOfGear = track->speedOfGear,
                  .delayTime = track->delayTime},
                 coefficientOfEnemyPower, LevelBonus{});
}

// Once the player has finished, the opponent's crossing is ignored here. Otherwise the opponent
// enters the finish order first, and only then is the player's car made to finish and fail.
void LevelManagerEvent::FailPanelRankSort(Enemy& enemy) {
  if (isPlayerFinishLine) return;
  FinishOrder::FailPanelRankSort(enemy);
  // The event race does not wait for the player to reach the line.
  if (PlayerEvent* car = PlayerEvent::instance) {
    car->PlayerFinishTheLevel();
    car->FinishFailed();
  }
}

void LevelManagerEvent::RankingArrange() {
  // With no event screen an empty span is passed, so there are no rows to fill.
  RankingArrange(FieldScreen::event ? FieldScreen::event->rankingPanelPoses() : std::span<const Ref<GameObject>>());
}

void LevelManagerEvent::UpdateProgressBar() {
  if (enemiesSlider.empty() || !enemiesSlider[0] || !finishLine) return;
  if (enemyInScene.empty() || !enemyInScene[0] || enemyInScene[0]->transform().childCount() == 0) return;
  const float finishZ = finishLine->transform().position().z;
  // A finish line at the start line would make the share infinite.
  if (finishZ == 0.0f) return;
  SetProgressBar(*enemiesSlider[0], enemyInScene[0]->transform().GetChild(0)->position().z, finishZ);
}

}  // namespace rl::game
