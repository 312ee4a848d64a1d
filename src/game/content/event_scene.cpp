// The event race scene: profile, sound effects, texts, light, chase camera and its rig, the start
// gantry over two lanes, the event screen with its lever, the opponent's start point and the event
// race controller with its templates: the event cars, the four winter tracks and their opponents.
#include "game/ads/ad_manager.h"
#include "game/ads/ad_overlay.h"
#include "game/audio/game_audio_source.h"
#include "game/content/car_bodies.h"
#include "game/content/event_screen.h"
#include "game/content/event_tracks.h"
#include "game/content/player_cars.h"
#include "game/content/race_scene_parts.h"
#include "game/content/scenes.h"
#include "game/content/start_light.h"
#include "game/content/track_layout.h"
#include "game/event/hud_event.h"
#include "game/event/lever/event_gear_area.h"
#include "game/event/race/level_manager_event.h"
#include "platform/render/light.h"
#include "platform/scene/game_object.h"

namespace rl::game {

void BuildEventScene() {
  PlaceGameManager();
  GameObject::Create("GameAudioSource")->AddComponent<GameAudioSource>();
  PlaceLocalizationManager();

  // Winter air: the fog closes in sooner than on the main tracks.
  RenderSettings::fog = true;
  RenderSettings::fogStartDistance = 40.0f;
  RenderSettings::fogEndDistance = 330.0f;
  Transform* sun = PlaceSun();
  Transform* rig = PlaceFollowerRig();
  PlaceChaseCamera(sun);
  PlaceWedge();
  HUDevent* hud = PlaceEventScreen(PlaceStartLight(2, true));
  if (hud && hud->gearArea) BuildEventGearArea(hud->gearArea->transform());

  GameObject* start = GameObject::Create("EnemyPos0");
  start->transform().localPosition = OpponentStart(0);

  GameObject* controller = GameObject::Create("LevelManagerEvent");
  auto* levelManager = controller->AddComponent<LevelManagerEvent>();
  levelManager->playerFollower = rig;
  levelManager->playerPrefabs = EventPlayerCarTemplates();
  levelManager->playerPos = kPlayerStart;
  levelManager->levels = EventTrackTemplates();
  levelManager->enemiesPos = {&start->transform()};
  levelManager->enemyPrefabs = EventOpponentTemplates();
  levelManager->nameIndex = EventOpponentNames();
  GameObject::Create("AdManager")->AddComponent<AdManager>();
  PlaceAdOverlay();
}

}  // namespace rl::game
