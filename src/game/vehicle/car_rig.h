// CarRig: the physical parts of a car template: body, box hull, four physics wheels, the
// centre-of-mass point, the balance probe and the name label, filled into the car's records.
//
// Templates build a rig inside their builder (the tree is still detached), add the controller and
// hand it the rig, so the controller's creation work finds everything in place.
#pragma once

#include "platform/physics/wheel_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

#include <array>
#include <string>

namespace rl::game {

/// The car's layer: the balance probe and the cars' own rays leave it out.
inline constexpr int kCarLayer = 9;

struct CarRigDef {
  Vector3 hullSize{1.8f, 0.6f, 4.2f};      ///< m, full edge lengths of the body's box
  float hullLift = 0.75f;                  ///< m, box centre above the body's origin
  float wheelBase = 2.7f;                  ///< m, front axle to rear axle
  float track = 1.6f;                      ///< m, left wheel centre to right
  float hubHeight = 0.55f;                 ///< m above the body's origin at full compression
  Vector3 centerOfMass{0.0f, 0.3f, 0.0f};  ///< m, body space
  /// Wheel settings; the default pulls a 2,000 kg car from standstill without spinning away, and
  /// its spin damping (rolling loss growing with speed) ends gear 1's pull near 65 km/h.
  WheelColliderDef wheel{
      .radius = 0.45f,
      .mass = 30.0f,
      .suspensionDistance = 0.25f,
      .suspensionSpring = {.spring = 60000.0f, .damper = 6500.0f, .targetPosition = 0.5f},
      .forceAppPointDistance = 0.15f,
      .wheelDampingRate = 5.0f,
      .forwardFriction = {.extremumSlip = 0.2f,
                          .extremumValue = 1.6f,
                          .asymptoteSlip = 0.8f,
                          .asymptoteValue = 1.2f,
                          .stiffness = 1.0f},
      .sidewaysFriction = {.extremumSlip = 0.2f,
                           .extremumValue = 1.4f,
                           .asymptoteSlip = 0.5f,
                           .asymptoteValue = 1.1f,
                           .stiffness = 1.0f},
      .center = Vector3(0.0f),
  };
};

/// The opponents' body: the same hull on wheels with little rolling loss, so that an opponent
/// with the default gearbox reaches its top gear.
inline CarRigDef OpponentRigDef() {
  CarRigDef def;
  def.wheel.wheelDampingRate = 1.0f;
  return def;
}

/// The parts a controller's records refer to. Wheel order: right front, left front, right rear,
/// left rear.
struct CarRig {
  GameObject* body = nullptr;  ///< first child of the car's root, carrying the rigid body
  std::array<WheelCollider*, 4> wheels{};
  /// The visible wheels, from the car's model; null leaves a wheel without one.
  std::array<Transform*, 4> meshes{};
  Transform* centerOfMass = nullptr;
  Transform* probe = nullptr;        ///< the balance probe's origin, at the nose
  GameObject* nameCanvas = nullptr;  ///< its first child's first child carries the name
};

/// Builds the body "Body" under `root` with its rigid body, hull and physics wheels (the visible
/// wheels come with the car's model).
CarRig BuildCarRig(GameObject& root, const CarRigDef& def = {});

/// Points the controller's records at the rig's parts.
template <class Car>
void FillCarRecords(Car& car, const CarRig& rig) {
  for (int i = 0; i < 4; ++i) {
    car._wheels.at(i).wheelCollider = rig.wheels[i];
    car._wheels.at(i).wheelMesh = rig.meshes[i];
  }
  car._vehicleSettings.centerOfMass = rig.centerOfMass;
  car.nameCanvas = rig.nameCanvas;
  if constexpr (requires { car.rayCastObj; }) car.rayCastObj = rig.probe;
}

}  // namespace rl::game
