// Both effects are an unturned root with the systems under it pointing up, so the car can place
// the root where it likes without turning the fire sideways.
#include "game/nitro/nitro_effects.h"

#include "platform/render/particle_presets.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"

namespace rl::game {

namespace {

ParticleSystem& Upward(const char* name, Transform& parent) {
  GameObject* go = GameObject::Create(name, &parent);
  go->transform().localRotation = Euler(-90.0f, 0.0f, 0.0f);  // forward points up
  return *go->AddComponent<ParticleSystem>();
}

GameObject* OverheatFlame() {
  GameObject* root = GameObject::Create(kOverheatFlameTemplate);
  // A tall, steady tongue of fire with a hot core; it burns until the engine cools or blows.
  ParticleSystem& flame = Upward("Flame", root->transform());
  particles::Flame(flame);
  flame.main.startLifetime = 0.55f;
  flame.main.startSpeed = 5.5f;
  flame.main.startSize = 0.7f;
  flame.main.endSizeMultiplier = 0.3f;
  flame.main.gravityModifier = -0.2f;
  flame.emission.rateOverTime = 90.0f;
  flame.shape.angle = 10.0f;
  flame.shape.radius = 0.25f;
  ParticleSystem& core = Upward("Core", flame.transform());
  particles::Flame(core);
  core.main.startSpeed = 3.5f;
  core.main.startSize = 0.4f;
  core.main.startColor = {1.0f, 1.0f, 0.8f, 1.0f};
  ParticleSystem& smoke = Upward("Smoke", flame.transform());
  particles::TyreSmoke(smoke);
  smoke.main.startColor = {0.15f, 0.14f, 0.13f, 0.55f};
  smoke.main.endColor = {0.3f, 0.3f, 0.3f, 0.0f};
  smoke.main.startSpeed = 3.0f;
  smoke.main.gravityModifier = -0.1f;
  smoke.emission.rateOverTime = 18.0f;
  return root;
}

GameObject* EngineExplosion() {
  GameObject* root = GameObject::Create(kEngineExplosionTemplate);
  // A fireball, a flash of sparks and a column of black smoke that outlives both.
  ParticleSystem& fire = Upward("Fireball", root->transform());
  particles::Explosion(fire);
  fire.main.startSize = 1.8f;
  fire.main.startSpeed = 9.0f;
  fire.emission.burstCount = 120;
  ParticleSystem& sparks = Upward("Sparks", fire.transform());
  particles::Explosion(sparks);
  sparks.main.startSize = 0.15f;
  sparks.main.startSpeed = 18.0f;
  sparks.main.startLifetime = 0.8f;
  sparks.main.gravityModifier = 1.0f;
  sparks.main.startColor = {1.0f, 0.95f, 0.6f, 1.0f};
  sparks.main.endColor = {1.0f, 0.4f, 0.1f, 0.0f};
  sparks.emission.burstCount = 60;
  ParticleSystem& smoke = Upward("Smoke", fire.transform());
  particles::TyreSmoke(smoke);
  smoke.main.duration = 4.0f;
  smoke.main.loop = false;
  smoke.main.startLifetime = 3.5f;
  smoke.main.startSpeed = 4.0f;
  smoke.main.startSize = 1.4f;
  smoke.main.startColor = {0.08f, 0.08f, 0.08f, 0.7f};
  smoke.main.endColor = {0.25f, 0.25f, 0.25f, 0.0f};
  smoke.main.gravityModifier = -0.15f;
  smoke.emission.rateOverTime = 30.0f;
  smoke.shape.angle = 20.0f;
  return root;
}

}  // namespace

void RegisterNitroEffects() {
  if (!Resources::Has<Template>(kOverheatFlameTemplate))
    Resources::RegisterTemplate(kOverheatFlameTemplate, OverheatFlame);
  if (!Resources::Has<Template>(kEngineExplosionTemplate))
    Resources::RegisterTemplate(kEngineExplosionTemplate, EngineExplosion);
}

}  // namespace rl::game
