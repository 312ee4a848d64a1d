// Car bodies built in code: body (with a second material for the stripe), cabin, four wheels,
// an optional spoiler, back lights and exhaust glows, facing +z.
#pragma once

#include "platform/scene/game_object.h"
#include "platform/scene/math.h"

#include <string>

namespace rl {

struct CarModelDef {
  Color bodyColor{0.8f, 0.1f, 0.1f, 1.0f};
  /// The stripe along the roof and bonnet (the body's second material).
  Color stripeColor{0.95f, 0.95f, 0.95f, 1.0f};
  /// Metres.
  float length = 4.2f;
  float width = 1.8f;
  float wheelRadius = 0.36f;
  bool spoiler = true;
};

/// A new car model named `name` in the current world, its rear axle's ground point at the origin
/// plane; children "Body", "Cabin", "Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR", "Spoiler",
/// "Back Light L/R", "Exhaust".
GameObject* BuildCarModel(const CarModelDef& def, const std::string& name = "Car", Transform* parent = nullptr);

}  // namespace rl
