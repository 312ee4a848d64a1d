// The body work every car shares: rigid-body set-up, wheel visuals, the launch push, the label.
#pragma once

#include "platform/scene/ref.h"

#include <array>

namespace rl {
class Component;
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace rl

namespace rl::game {

/// Takes the car's rigid body and sets it up for racing: gravity, `massKg`, no air drag yet,
/// angular drag 0.05, at most 14 rad/s of spin, depenetration at most 8 m/s, interpolation,
/// continuous collision; 20 wheel sub-steps at every speed; the centre of mass at `centerOfMass`
/// (or the body's origin). Null when the car has no rigid body.
Rigidbody* ConfigureCarBody(Component& car, int massKg, Transform* centerOfMass);

/// Wheel i's mesh takes the physics wheel's pose (suspension travel and spin included).
void FollowWheelPoses(const std::array<Ref<WheelCollider>, 4>& wheels, const std::array<Ref<Transform>, 4>& meshes);

/// A nose-up start in gear 1 gets a forward push of 15 m/s² (whatever the mass) below 15 km/h.
void LaunchPush(Transform& car, Rigidbody& body, float kmh, int currentGear);

/// The name label turns to the main camera, staying level.
void FaceCamera(Transform& label);

}  // namespace rl::game
