#include "game/content/race_scene_parts.h"

#include "game/camera/camera_controller.h"
#include "game/content/materials.h"
#include "game/content/player_cars.h"
#include "game/presentation/transform_fixer.h"
#include "game/track/takoz.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"

#include <memory>

namespace rl::game {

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

void PlaceWedge() {
  GameObject* wedge = GameObject::Create("Takoz");
  wedge->transform().localPosition = kPlayerStart + Vector3(0.0f, -0.2f, -Takoz::kBehind);
  AddMesh(*wedge, Mesh::Wedge({1.6f, 0.6f, 1.0f}, 0.05f),
          std::make_shared<Material>(ShaderKind::Lit, Color{0.95f, 0.75f, 0.1f}, "Takoz"));
  wedge->AddComponent<BoxCollider>(Vector3(1.6f, 0.6f, 1.0f));
  wedge->AddComponent<Takoz>();
}

}  // namespace rl::game
