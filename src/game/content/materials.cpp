/*
 * Builds the boss cars' lit material on the first call and returns that same shared instance on
 * later calls.
 */
#include "game/content/materials.h"

#include "game/content/baked_car_models.h"

namespace rl::game {

std::shared_ptr<Material> BossCarMaterial() {
  static const auto material = [] {
    auto boss = std::make_shared<Material>(ShaderKind::Lit, Color::White(), "ZevoAbiBoss");
    boss->SetMainTexture(CarPaintAtlas());
    return boss;
  }();
  return material;
}

}  // namespace rl::game
