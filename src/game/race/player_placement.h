// The player's car placed at the start: the selected template, handed to the camera rig and the
// chase camera. The main race and the event race place their cars the same way.
#pragma once

#include "platform/scene/game_object.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

#include <functional>
#include <vector>

namespace rl::game {

/// Places the template of GameManager::SelectedCarIndex (car 0 for an index outside the list) at
/// `position`, replacing `newPlayer`, and hands its body (first child) to the camera rig
/// `follower` and the chase camera. `prepare` runs on the placed car before it is positioned.
void PlaceSelectedCar(Ref<GameObject>& newPlayer, const std::vector<Template>& playerPrefabs, Vector3 position,
                      Transform* follower, const std::function<void(GameObject& car)>& prepare = {});

}  // namespace rl::game
