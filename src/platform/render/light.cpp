/*
 * Keeps a list of enabled lights, from which main() picks the sun, and sets up the sky and the
 * defaults for the scene-wide render settings.
 */
#include "platform/render/light.h"

#include <algorithm>

namespace rl {

std::vector<Light*>& Light::Registry() {
  static std::vector<Light*> lights;
  return lights;
}

void Light::OnEnable() {
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Light::OnDisable() {
  std::erase(Registry(), this);
}

Light::~Light() {
  // Covers a light destroyed while still listed, which would leave a dangling pointer for main()
  // to follow.
  std::erase(Registry(), this);
}

// The list runs in order of enabling, so a light switched off and on again moves behind the
// others.
Light* Light::main() {
  for (Light* l : Registry())
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

std::shared_ptr<Material> RenderSettings::MakeSky(Color top, Color horizon, Color bottom) {
  auto m = std::make_shared<Material>(ShaderKind::Sky, top, "Sky");
  m->SetColor("_TopColor", top);
  m->SetColor("_HorizonColor", horizon);
  m->SetColor("_BottomColor", bottom);
  return m;
}

void RenderSettings::Reset() {
  skybox.reset();
  ambientLight = {0.45f, 0.47f, 0.52f, 1.0f};
  fog = false;
  fogColor = {0.75f, 0.8f, 0.86f, 1.0f};
  fogStartDistance = 40.0f;
  fogEndDistance = 300.0f;
}

}  // namespace rl
