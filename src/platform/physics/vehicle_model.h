// The wheel model: per-wheel ray-cast suspension and slip-based tyres driving one body.
#pragma once

#include "platform/physics/physics_internal.h"

namespace rl::physics_detail {

struct VehicleModel {
  /// Refreshes the wheels' geometry on the body and their sprung masses (before each step).
  static void Prepare(BodyState& body);
  /// One physics step of `dt` seconds for every wheel of `body`: suspension, tyre forces in
  /// sub-steps, and the wheels' spin. Runs before the body's velocity is integrated.
  static void Step(BodyState& body, btCollisionWorld& world, float dt);
};

}  // namespace rl::physics_detail
