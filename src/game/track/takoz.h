// Takoz: a wedge prop that pushes a car touching it forward and levels it.
#pragma once

#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"

namespace rl {
class Transform;
}

namespace rl::game {

class Takoz : public Component {
 public:
  /// Acceleration given along the touching car's forward axis, m/s².
  static constexpr float kPush = 5.0f;
  /// Metres behind the car the wedge is put.
  static constexpr float kBehind = 7.0f;

  /// Puts the wedge 7 m behind `car` along the world forward axis.
  void TakozKoy(Transform& car);
  void OnCollisionEnter(Collision& collision) override;
};

}  // namespace rl::game
