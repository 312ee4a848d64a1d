// TransformFixer: keeps the camera rig on the car's position (not its rotation).
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace rl::game {

class TransformFixer : public Component {
 public:
  /// The car body to follow; set by the race controller when it places the car.
  Ref<Transform> playerTransform;

  void Update() override;
};

}  // namespace rl::game
