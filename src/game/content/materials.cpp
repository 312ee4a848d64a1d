#include "game/content/materials.h"

namespace rl::game {

std::shared_ptr<Material> BossCarMaterial() {
  static const auto material = std::make_shared<Material>(ShaderKind::Lit, Color::White(), "ZevoAbiBoss");
  return material;
}

}  // namespace rl::game
