// The race camera's part of the automation state: `camera`.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

/// `camera`: offset, followSpeed, lookSpeed and fieldOfView of the main camera's chase camera;
/// null while there is none.
void RegisterCameraAutomation(Engine& engine);

nlohmann::json CameraState();

}  // namespace rl::game
