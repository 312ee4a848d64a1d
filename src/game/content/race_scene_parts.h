// The parts both race scenes place the same way: the sun, the camera rig that follows the car, the
// chase camera and the wedge chock behind the player's start.
#pragma once

namespace rl {
class Transform;
}

namespace rl::game {

/// The rig that keeps to the car body's position (not its rotation); the camera watches it while
/// a blown engine tumbles the car.
Transform* PlaceFollowerRig();
Transform* PlaceSun();
/// The main camera with its chase controller, the scene's light under it at the finish shot.
void PlaceChaseCamera(Transform* sun);
/// The wedge chock behind the player's start, its slope towards the car.
void PlaceWedge();

}  // namespace rl::game
