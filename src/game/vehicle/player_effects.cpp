// The player's car's particle effects: the start burst, trails and back lights, tyre smoke, exhaust
// puffs and flames, the red-line bubbles, the speed effect, and effect templates placed at the car.
#include "game/vehicle/player_effects.h"

#include "game/audio/audio_manager.h"
#include "game/vehicle/car_links.h"
#include "game/vehicle/player.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

#include <memory>

namespace rl::game {

namespace {

void Play(const Ref<ParticleSystem>& system) {
  if (system) system->Play();
}

}  // namespace

void EmissionSwitch::SetEnabled(bool on) const {
  if (system) system->emission.enabled = on;
}

bool EmissionSwitch::enabled() const {
  return system && system->emission.enabled;
}

void Player::TakeEmissionSwitches() {
  fastParticleEmission = EmissionSwitch{fastParticle};
  for (int f = 0; f < 2; ++f) {
    fireParticleEmission[f] = EmissionSwitch{fireParticles[f]};
    if (!fireParticles[f]) continue;
    Transform& flame = fireParticles[f]->transform();
    for (int c = 0; c < 4 && c < flame.childCount(); ++c)
      fireParticleEmission[2 + 4 * f + c] =
          EmissionSwitch{flame.GetChild(c)->gameObject().GetComponent<ParticleSystem>()};
  }
}

void Player::CarStartEffects() {
  if (isNitroOnline)
    if (CarNitro* nitro = CarNitro::instance) nitro->NitroCloserDelayStarter();
  TrailFunc(1.0f);
  FarFunc(1.0f);
  SmokeFunc();
  EgzosFunc();
  AudioManager::Play(AudioClipName::TyreSqueal);
}

void Player::TrailFunc(float time) {
  if (trailController) trailController->Trailtoogle(true);
  StartSequence(SwitchOffLater(time, true));
}

void Player::FarFunc(float time) {
  if (trailController) trailController->BackLightControl(true);
  StartSequence(SwitchOffLater(time, false));
}

Sequence Player::SwitchOffLater(float time, bool trail) {
  co_await WaitForSeconds(time);
  if (!trailController) co_return;
  if (trail)
    trailController->Trailtoogle(false);
  else
    trailController->BackLightControl(false);
}

void Player::SmokeFunc() {
  for (const Ref<ParticleSystem>& smoke : smokeParticles) Play(smoke);
}

void Player::EgzosFunc() {
  for (const Ref<ParticleSystem>& puff : egzosParticles) Play(puff);
}

void Player::FireHoleFunc() {
  for (const EmissionSwitch& flame : fireParticleEmission) flame.SetEnabled(true);
}

void Player::FireHoleCloserFunc() {
  for (const EmissionSwitch& flame : fireParticleEmission) flame.SetEnabled(false);
}

void Player::SpeedEffect() {
  if (KMh > 90.0f && !isPlayerFast) {
    isPlayerFast = true;
    fastParticleEmission.SetEnabled(true);
  } else if (KMh <= 90.0f && isPlayerFast) {
    isPlayerFast = false;
    fastParticleEmission.SetEnabled(false);
  }
}

void Player::RedLineBubbles(bool redLine) {
  if (redLine && !isBubbleAlive) {
    isBubbleAlive = true;
    for (const Ref<ParticleSystem>& bubble : bubbleParticles)
      if (bubble) bubble->gameObject().SetActive(true);
  } else if (!redLine) {
    isBubbleAlive = false;
    for (const Ref<ParticleSystem>& bubble : bubbleParticles)
      if (bubble) bubble->gameObject().SetActive(false);
  }
}

void Player::PlaceEffect(const char* name, Vector3 worldPoint, Ref<GameObject>* keep) {
  std::shared_ptr<Template> effect = Resources::LoadTemplate(name);
  if (!effect) return;
  GameObject* placed = Instantiate(*effect, &transform());
  placed->transform().SetPosition(worldPoint);
  if (keep) *keep = placed;
}

}  // namespace rl::game
