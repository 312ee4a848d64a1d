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

/// The rig that keeps to the car body's position (not its rotation); the camera watches it while
/// a blown engine tumbles the car.
Transform* PlaceFollowerRig() {
  GameObject* rig = GameObject::Create("PlayerFollower");
  rig->AddComponent<TransformFixer>();
  return &rig->transform();
}

Transform* PlaceSun() {
  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform().SetRotation(Euler(50.0f, -35.0f, 0.0f));
  sun->AddComponent<Light>();
  return &sun->transform();
}

void PlaceChaseCamera(Transform* sun) {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  auto* camera = go->AddComponent<Camera>();
  camera->farClipPlane = 700.0f;
  // Wide enough for the next lane's car, level with the player, to be in a portrait picture.
  camera->fieldOfView = 75.0f;
  go->AddComponent<AudioListener>();
  auto* chase = go->AddComponent<CameraController>();
  chase->directionalLight = sun;
  chase->offset = chase->offsetArray[0];
  // Start where the chase would put it behind the car at the line, looking at the car.
  go->transform().SetPosition(kPlayerStart + chase->offset);
  go->transform().LookAt(kPlayerStart);
}

/// The wedge chock behind the player's start, its slope towards the car.
void PlaceWedge() {
  GameObject* wedge = GameObject::Create("Takoz");
  wedge->transform().localPosition = kPlayerStart + Vector3(0.0f, -0.2f, -Takoz::kBehind);
  AddMesh(*wedge, Mesh::Wedge({1.6f, 0.6f, 1.0f}, 0.05f),
          std::make_shared<Material>(ShaderKind::Lit, Color{0.95f, 0.75f, 0.1f}, "Takoz"));
  wedge->AddComponent<BoxCollider>(Vector3(1.6f, 0.6f, 1.0f));
  wedge->AddComponent<Takoz>();
}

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

void BuildMainScene() {
  PlaceGameManager();
  GameObject::Create("GameAudioSource")->AddComponent<GameAudioSource>();
  PlaceLocalizationManager();

  RenderSettings::fog = true;
  RenderSettings::fogStartDistance = 60.0f;
  RenderSettings::fogEndDistance = 420.0f;
  Transform* sun = PlaceSun();
  Transform* rig = PlaceFollowerRig();
  PlaceChaseCamera(sun);
  PlaceWedge();
  PlaceRaceView();
  HUD* hud = PlaceRaceScreen(PlaceStartLight());
  ResultPanels* results = PlaceResultPanels(*hud);
  PlaceRaceTelemetry(*hud);
  FailurePanels& failures = PlaceFailurePanels(*hud);
  if (results && results->speedUpTryAgainButton && results->noThanksFailedButton)
    BindLostRaceButtons(failures, *results->speedUpTryAgainButton, *results->noThanksFailedButton);
  PlaceNitroPanels(*hud);
  PlaceShop(*hud);
  GameObject::Create("KeyboardControls")->AddComponent<KeyboardControls>();

  GameObject* controller = GameObject::Create("LevelManager");
  auto* levelManager = controller->AddComponent<LevelManager>();
  levelManager->playerFollower = rig;
  levelManager->playerPrefabs = PlayerCarTemplates();
  levelManager->playerPos = kPlayerStart;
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
