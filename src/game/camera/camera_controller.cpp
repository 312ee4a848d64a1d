/*
 * Moves the race camera behind its target with eased position and rotation. Start or Follow
 * supplies the target, and each late update may swap it according to the race state before the
 * camera moves.
 */
#include "game/camera/camera_controller.h"

#include "game/race/level_manager.h"
#include "game/vehicle/player.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace rl::game {

void CameraController::Awake() {
  if (gameObject().CompareTag("MainCamera")) ChaseCamera::main = this;
}

void CameraController::OnDestroy() {
  // Clears the shared pointer only if it is still this camera, so a camera that has registered
  // since stays in place.
  if (ChaseCamera::main == this) ChaseCamera::main = nullptr;
}

void CameraController::Start() {
  // The event scene's car is followed here too once it exists.
  if (Player::instance) objectToFollow = &Player::instance->transform();
}

void CameraController::SwitchTarget() {
  // Where the wanted object is missing, the present target is kept.
  LevelManager* manager = LevelManager::instance;
  if (!manager) return;
  if (LevelManager::gameState == GameState::Victory) {
    if (manager->newPlayer && manager->newPlayer->transform().childCount() > 0)
      objectToFollow = manager->newPlayer->transform().GetChild(0);
  } else if (LevelManager::gameState == GameState::Failed && Player::instance &&
             Player::instance->isEngineBombWorking) {
    if (manager->playerFollower) objectToFollow = manager->playerFollower.get();
  }
}

Vector3 CameraController::WantedPosition(const Transform& target) const {
  // The offset turns with the target: the default (7, 3, -7) lies 7 m to its right, 3 m up and 7 m
  // behind.
  return target.position() + target.forward() * offset.z + target.right() * offset.x + target.up() * offset.y;
}

void CameraController::LateUpdate() {
  if (!objectToFollow) return;
  SwitchTarget();
  const Transform& target = *objectToFollow;
  Transform& self = transform();
  // At rate 10 a frame of 0.02 s covers a fifth of the remaining way. The look direction below is
  // taken from the new position, so the move comes first.
  self.SetPosition(rl::Lerp(self.position(), WantedPosition(target), followSpeed * Time::deltaTime));
  const Vector3 look = target.position() - self.position();
  // With the camera practically on the target there is no direction to look in, so the rotation is
  // left alone.
  if (Magnitude(look) < 1e-5f) return;
  self.SetRotation(Slerp(self.rotation(), LookRotation(look, Vectors::up), lookSpeed * Time::deltaTime));
}

}  // namespace rl::game
