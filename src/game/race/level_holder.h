// LevelHolder: the track builder every track template carries. For now it holds what the race
// controller reads of it; laying roads, the finish line and the sky comes with the track work.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace rl::game {

class LevelHolder : public Component {
 public:
  /// Final opponent count of this race (0 to 3).
  int enemyCount = 0;
  /// Gives the y and z of the finish line, in metres along the track.
  Ref<Transform> finishPos;
};

}  // namespace rl::game
