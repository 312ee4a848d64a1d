// The race camera as the race controller sees it. The camera builds on the race controller, so it
// registers here while it is the main camera's, and the controller hands it each car body it places.
#pragma once

namespace rl {
class Transform;
}

namespace rl::game {

class ChaseCamera {
 public:
  virtual ~ChaseCamera() = default;
  virtual void Follow(Transform& body) = 0;

  /// The main camera's chase camera while it lives, else null.
  static inline ChaseCamera* main = nullptr;
};

}  // namespace rl::game
