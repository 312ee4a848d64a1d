#include "game/presentation/transform_fixer.h"

namespace rl::game {

void TransformFixer::Update() {
  if (Transform* target = playerTransform.get()) transform().SetPosition(target->position());
}

}  // namespace rl::game
