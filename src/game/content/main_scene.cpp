// The main race scene: profile, sound effects, texts, light, chase camera and its rig, the start
// gantry, the opponents' start points, the race screen with its race telemetry and the car shop,
// and the race controller with its templates.
#include "game/ads/ad_manager.h"
#include "game/ads/ad_overlay.h"
#include "game/audio/game_audio_source.h"
#include "game/camera/camera_controller.h"
#include "game/content/car_bodies.h"
#include "game/content/materials.h"
#include "game/content/player_cars.h"
#include "game/content/race_scene_parts.h"
#include "game/content/race_screen.h"
#include "game/content/race_view_screen.h"
#include "game/content/scenes.h"
#include "game/content/shop_screen.h"
#include "game/content/start_light.h"
#include "game/content/track_layout.h"
#include "game/content/tracks.h"
#include "game/controls/keyboard_controls.h"
#include "game/failures/failure_panel_builder.h"
#include "game/localization/asset_path.h"
#include "game/nitro/nitro_screen.h"
#include "game/presentation/transform_fixer.h"
#include "game/race/level_manager.h"
#include "game/results/result_panels.h"
#include "game/results/result_screen.h"
#include "game/telemetry/telemetry_chart.h"
#include "game/track/takoz.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"

namespace rl::game {

namespace {

// Creates one bare marker object per opponent slot, in slot order, so index n of the returned list
// is the start point of slot n. Keep the loop ascending, as the list carries no slot number of its
// own.
std::vector<Ref<Transform>> PlaceOpponentStarts() {
  std::vector<Ref<Transform>> starts;
  for (int slot = 0; slot < kOpponentSlots; ++slot) {
    GameObject* go = GameObject::Create("EnemyPos" + std::to_string(slot));
    go->transform().localPosition = OpponentStart(slot);
    starts.emplace_back(&go->transform());
  }
  return starts;
}

}  // namespace

// Builds the scene in dependency order: the sun before the camera that keeps it, the race screen
// before the panels that need its HUD, and the rig and start points before the controller is
// complete.
void BuildMainScene() {
  PlaceGameManager();
  GameObject::Create("GameAudioSource")->AddComponent<GameAudioSource>();
  PlaceLocalizationManager();

  // The fog ends at 420, inside the chase camera's far plane of 700, so distant track fades out
  // before it is clipped.
  RenderSettings::fog = true;
  RenderSettings::fogStartDistance = 60.0f;
  RenderSettings::fogEndDistance = 420.0f;
  Transform* sun = PlaceSun();
  Transform* rig = PlaceFollowerRig();
  PlaceChaseCamera(sun);
  PlaceWedge();
  PlaceRaceView();
  // The start light is built first because the race screen stores it in the HUD and passes it to
  // the start light board widgets.
  HUD* hud = PlaceRaceScreen(PlaceStartLight());
  ResultPanels* results = PlaceResultPanels(*hud);
  PlaceRaceTelemetry(*hud);
  FailurePanels& failures = PlaceFailurePanels(*hud);
  // The binding dereferences both buttons, so it is skipped when the result panels or either
  // button is absent.
  if (results && results->speedUpTryAgainButton && results->noThanksFailedButton)
    BindLostRaceButtons(failures, *results->speedUpTryAgainButton, *results->noThanksFailedButton);
  PlaceNitroPanels(*hud);
  PlaceShop(*hud);
  GameObject::Create("KeyboardControls")->AddComponent<KeyboardControls>();

  GameObject* controller = GameObject::Create("LevelManager");
  auto* levelManager = controller->AddComponent<LevelManager>();
  levelManager->playerFollower = rig;
  levelManager->playerPrefabs = PlayerCarTemplates();
  // The chase camera and the wedge are placed from this same constant, so moving the start moves
  // all three together.
  levelManager->playerPos = kPlayerStart;
  // Like the car lists, these are templates, so filling the field puts no track in the scene.
  levelManager->levels = TrackTemplates();
  levelManager->enemiesPos = PlaceOpponentStarts();
  levelManager->enemyPrefabs = OpponentCarTemplates();
  levelManager->bossPrefabs = BossCarTemplates();
  levelManager->textFile = LoadTextAsset("Resources/OpponentNames.txt");
  levelManager->zevoAbiBossMaterial = BossCarMaterial();
  GameObject::Create("AdManager")->AddComponent<AdManager>();
  PlaceAdOverlay();
}

}  // namespace rl::game
