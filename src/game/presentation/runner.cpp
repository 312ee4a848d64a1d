#include "game/presentation/runner.h"

#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace rl::game {

void Runner::Update() {
  if (speed < 1.0f) speed += acceleration * Time::deltaTime;
  transform().Translate(Vector3(0.0f, 0.0f, speed), Space::World);
}

}  // namespace rl::game
