/*
 * Reports the chase camera's settings and current position as JSON for the automation state.
 * Registration hands the engine a callback, so the values are read when the state is asked for,
 * not when it is registered.
 */
#include "game/camera/camera_automation.h"

#include "game/camera/camera_controller.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"

#include <nlohmann/json.hpp>

namespace rl::game {

nlohmann::json CameraState() {
  Camera* camera = Camera::main();
  CameraController* chase = camera ? camera->GetComponent<CameraController>() : nullptr;
  // Covers both a missing main camera and one without a chase controller; nullptr turns into JSON
  // null. Past this line the camera pointer is known to be set.
  if (!chase) return nullptr;
  const Vector3 p = camera->transform().position();
  return {{"offset", {chase->offset.x, chase->offset.y, chase->offset.z}},
          {"followSpeed", chase->followSpeed},
          {"lookSpeed", chase->lookSpeed},
          {"fieldOfView", camera->fieldOfView},
          {"position", {p.x, p.y, p.z}},
          {"objectToFollow",
           chase->objectToFollow ? nlohmann::json(chase->objectToFollow->gameObject().name) : nlohmann::json(nullptr)}};
}

void RegisterCameraAutomation(Engine& engine) {
  engine.automation().AddState("camera", [] { return CameraState(); });
}

}  // namespace rl::game
