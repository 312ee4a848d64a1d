// RunOutBrake: the braked stretch of road after the finish line. A winning car coasts with its
// motor cut; here its wheels are braked so it comes to rest over the prize lines instead of rolling
// off the end of the road. The brake stays on through the slow-motion finish: its throw still
// carries the car on a few metres, and released for that second a fast car would run out of road.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <array>

namespace rl {
class Transform;
class WheelCollider;
}  // namespace rl

namespace rl::game {

class RunOutBrake : public Component {
 public:
  /// m/s² the brake asks of the player's car (the main race's or the event race's) while it is
  /// inside after winning. Each wheel gets
  /// its share by the weight it carries, so the light ones do not lock first and slide.
  float deceleration = 0.0f;
  /// The stretch starts at this object and runs `length` metres along its +Z, `width` across.
  float length = 0.0f;
  float width = 0.0f;

  void FixedUpdate() override;
  /// The car's body lies on the stretch.
  bool Holds(const Transform& body) const;

 private:
  void Brake(const std::array<Ref<WheelCollider>, 4>& wheels) const;
};

}  // namespace rl::game
