// Enemy: one computer-driven opponent: the player's torque model with the wheel-spin cuts always
// on, timed automatic gear changes, and a report to the race controller at the finish line.
//
// Its strength grows with the level: the power coefficient stretches its gear bands when it is
// created, and the spawner then raises its gear ratio and engine torque.
#pragma once

#include "game/vehicle/vehicle_records.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <array>
#include <string>

namespace rl {
class GameObject;
class Rigidbody;
class Sequence;
class Transform;
class WheelCollider;
}  // namespace rl

namespace rl::game {

class Enemy : public Component {
 public:
  TorqueAdjustmentClassFree _vehicleTorque;
  VehicleAdjustmentClassFree _vehicleSettings;
  float vehicleScale = 0.0f;   // the car's vertical world scale; multiplies the torque
  float verticalInput = 0.8f;  // throttle level
  float engineInput = 0.0f;    // throttle the torque model uses, fixed at set-up
  float torqueM = 0.0f;        // N·m, last wheel torque before the gear factor
  float rpmTempTorque = 0.0f;  // |rpm| of the last wheel evaluated
  float adjustTorque = 0.0f;   // last gear factor applied
  float timeAutoGear = 0.0f;   // s the shift sequence holds after engaging the new gear
  float mediumRPM = 0.0f;      // rpm of the right front wheel, read by the gear logic
  Ref<Rigidbody> ms_Rigidbody;
  std::array<Ref<WheelCollider>, 4> wheelColliderList;  // right front, left front, right rear, left rear
  std::array<Ref<Transform>, 4> wheelTransformList;     // their meshes
  VehicleWheelsClassFree _wheels;
  float KMh = 0.0f;  // km/h, measured only while the race runs
  int currentGear = 1;
  float timeAutoGearDelayTime = 0.0f;  // s of extra wait before engaging gear 3 or higher
  Ref<GameObject> nameCanvas;
  std::string myName;
  bool changinGearsAuto = false;  // a shift sequence is running
  bool isCompleteLevel = false;   // crossed the finish line

  /// Power coefficient, then body and wheels: the opponent is ready when the spawner gets it.
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  /// Stretches the gear curves and speed tables by the level's power coefficient.
  void CoefficientOfTorque();
  /// Throttle, scale, wheel lists and rigid body.
  void SetValues();
  /// Drive torque for one physics wheel, N·m.
  float VehicleTorque(WheelCollider& wheel);
  /// Motor torque on the driven wheels, then the launch push.
  void ApplyTorque();
  /// Chooses the gear from the speed; shifts run as timed sequences.
  void AutomaticGears();
  /// Engages `gear` after 0.4 s (plus the slot's delay from gear 3 up), then holds timeAutoGear.
  Sequence TimeAutoGears(int gear);
  void meshMove();
  static float ClampAngle(float angle, float min, float max);

  /// The highest gear the gear logic may engage: numberOfGears, within the tables.
  int TopGear() const;

 private:
  void StartShift(int gear, float hold);
};

}  // namespace rl::game
