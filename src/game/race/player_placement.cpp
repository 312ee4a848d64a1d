/*
 * Replaces the player's car in a fixed order: the old object is destroyed, then the new one is
 * created, prepared, positioned, stored in the caller's reference and finally handed to the
 * cameras.
 */
#include "game/race/player_placement.h"

#include "game/core/game_manager.h"
#include "game/presentation/transform_fixer.h"
#include "game/race/chase_camera.h"
#include "platform/scene/transform.h"

namespace rl::game {

void PlaceSelectedCar(Ref<GameObject>& newPlayer, const std::vector<Template>& playerPrefabs, Vector3 position,
                      Transform* follower, const std::function<void(GameObject& car)>& prepare) {
  if (newPlayer) Object::Destroy(newPlayer.get());
  newPlayer = nullptr;
  if (playerPrefabs.empty()) return;
  int index = GameManager::SelectedCarIndex;
  // With three templates, an index of 3 or -1 becomes 0.
  if (index < 0 || static_cast<size_t>(index) >= playerPrefabs.size()) index = 0;
  GameObject* car = Instantiate(playerPrefabs[static_cast<size_t>(index)]);
  if (!car) return;
  if (prepare) prepare(*car);
  car->transform().SetPosition(position);
  newPlayer = car;
  // The reference is already set, so a childless car stays placed while both camera targets keep
  // their values.
  if (car->transform().childCount() == 0) return;
  Transform* body = car->transform().GetChild(0);
  if (follower)
    if (auto* fixer = follower->GetComponent<TransformFixer>()) fixer->playerTransform = body;
  if (ChaseCamera::main) ChaseCamera::main->Follow(*body);
}

}  // namespace rl::game
