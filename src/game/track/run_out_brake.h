// RunOutBrake: the braked stretch of road after the finish line, in the main race and the event
// race alike. A winning car coasts with its motor cut; here its wheels are braked so it comes to
// rest over the prize lines instead of rolling off the end of the road. The brake stays on through the slow-motion finish: its throw still
// carries the car on a few metres, and released for that second a fast car would run out of road.
#pragma once

#include "game/vehicle/player_car.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace rl::game {

class RunOutBrake : public Component {
 public:
  /// m/s² the brake asks of the player's car while it is inside after winning. Each wheel gets
  /// its share by the weight it carries, so the light ones do not lock first and slide.
  float deceleration = 0.0f;
  /// The stretch starts at this object and runs `length` metres along its +Z, `width` across.
  float length = 0.0f;
  float width = 0.0f;

  void FixedUpdate() override;
  /// The car whose body is at `car` lies on the stretch.
  bool Holds(const Transform& car) const;

 private:
  /// The event race's car, whose controller is the player car with the event's records.
  using EventCarBody = PlayerCar<RecordVariant::Three, RecordVariant::Three>;
  template <class Car>
  void Brake(const Car& car) const;

  Ref<EventCarBody> eventCar_;
};

}  // namespace rl::game
