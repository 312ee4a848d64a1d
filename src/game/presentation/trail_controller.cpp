#include "game/presentation/trail_controller.h"

#include "platform/render/trail_renderer.h"

namespace rl::game {

void trailSpawner::Start() {
  myTrailer = GetComponent<TrailRenderer>();
}

void trailSpawner::TireTrailActivate(bool emitter) {
  if (myTrailer) myTrailer->emitting = emitter;
}

void TrailController::BackLightControl(bool emitter) {
  for (const Ref<GameObject>& light : backLights)
    if (light) light->SetActive(emitter);
}

void TrailController::Trailtoogle(bool emitter) {
  for (const Ref<trailSpawner>& spawner : mytrailspawners)
    if (spawner) spawner->TireTrailActivate(emitter);
}

}  // namespace rl::game
