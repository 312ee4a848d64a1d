// The main race scene: profile, race controller with its templates, and the camera rig.
#include "game/ads/ad_manager.h"
#include "game/content/materials.h"
#include "game/content/opponent_names.h"
#include "game/content/player_cars.h"
#include "game/content/scenes.h"
#include "game/content/tracks.h"
#include "game/presentation/transform_fixer.h"
#include "game/race/level_manager.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"

namespace rl::game {

namespace {

/// The rig the camera rides on: it keeps to the car body's position, the camera sits inside it.
Transform* PlaceCameraRig() {
  GameObject* rig = GameObject::Create("PlayerFollower");
  rig->AddComponent<TransformFixer>();
  GameObject* camera = GameObject::Create("Main Camera", &rig->transform());
  camera->tag = "MainCamera";
  camera->transform().localPosition = Vector3(0.0f, 2.2f, -6.0f);
  camera->AddComponent<Camera>();
  return &rig->transform();
}

}  // namespace

void BuildMainScene() {
  PlaceGameManager();
  Transform* rig = PlaceCameraRig();

  GameObject* controller = GameObject::Create("LevelManager");
  auto* levelManager = controller->AddComponent<LevelManager>();
  levelManager->playerFollower = rig;
  levelManager->playerPrefabs = PlayerCarTemplates();
  levelManager->playerPos = kPlayerStart;
  levelManager->levels = TrackTemplates();
  levelManager->textFile = OpponentNames();
  levelManager->zevoAbiBossMaterial = BossCarMaterial();
  GameObject::Create("AdManager")->AddComponent<AdManager>();
}

}  // namespace rl::game
