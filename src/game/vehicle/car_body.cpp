/*
 * Provides stateless helpers that act on the car parts passed in. ConfigureCarBody prepares the
 * rigid body and returns it, and LaunchPush takes a body by reference, so a caller must rule out
 * null in between.
 */
#include "game/vehicle/car_body.h"

#include "platform/physics/physics.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace rl::game {

Rigidbody* ConfigureCarBody(Component& car, int massKg, Transform* centerOfMass) {
  Rigidbody* body = car.GetComponent<Rigidbody>();
  if (!body) return nullptr;
  body->useGravity = true;
  body->mass = static_cast<float>(massKg);
  body->drag = 0.0f;
  body->angularDrag = 0.05f;
  body->maxAngularVelocity = 14.0f;
  body->maxDepenetrationVelocity = 8.0f;
  body->interpolation = RigidbodyInterpolation::Interpolate;
  body->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
  // One wheel's setting serves the whole body.
  if (WheelCollider* wheel = car.GetComponentInChildren<WheelCollider>())
    wheel->ConfigureVehicleSubsteps(1000.0f, 20, 20);
  // The marker's position is in world space and the body wants its own, hence the conversion.
  body->centerOfMass = centerOfMass ? car.transform().InverseTransformPoint(centerOfMass->position()) : Vector3(0.0f);
  return body;
}

void FollowWheelPoses(const std::array<Ref<WheelCollider>, 4>& wheels, const std::array<Ref<Transform>, 4>& meshes) {
  for (int i = 0; i < 4; ++i) {
    // A missing wheel or mesh skips that pair only; the rest still follow.
    if (!wheels[i] || !meshes[i]) continue;
    Vector3 position;
    Quaternion rotation;
    wheels[i]->GetWorldPose(position, rotation);
    meshes[i]->SetPositionAndRotation(position, rotation);
  }
}

void LaunchPush(Transform& car, Rigidbody& body, float kmh, int currentGear) {
  // This is a quaternion component, not an angle: for pure pitch, -0.15 is about 17 degrees nose
  // up.
  if (kmh < 15.0f && currentGear == 1 && car.localRotation.x < -0.15f)
    body.AddForce(car.forward() * 15.0f, ForceMode::Acceleration);
}

void FaceCamera(Transform& label) {
  GameObject* camera = GameObject::FindWithTag("MainCamera");
  if (!camera) return;
  const Vector3 c = camera->transform().position();
  // Aiming at the label's own height prevents tilt: a camera at (3, 5, -8) and a label at height 2
  // give the target (3, 2, -8).
  label.LookAt(Vector3(c.x, label.position().y, c.z));
}

}  // namespace rl::game
