// The car's back lights and tyre trails, switched together by the race events.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <array>

namespace rl {
class TrailRenderer;
}

namespace rl::game {

/// On each tyre-trail object: switches its own trail.
class trailSpawner : public Component {
 public:
  Ref<TrailRenderer> myTrailer;

  void Start() override;
  /// Lays the trail (true) or stops laying it; a trail already laid fades as usual.
  void TireTrailActivate(bool emitter);
};

/// On each car: its back lights and trail spawners.
class TrailController : public Component {
 public:
  std::array<Ref<GameObject>, 2> backLights;
  std::array<Ref<trailSpawner>, 2> mytrailspawners;

  /// Shows or hides every back light.
  void BackLightControl(bool emitter);
  /// Switches every tyre trail.
  void Trailtoogle(bool emitter);
  static bool ToogleBool(bool a) { return !a; }
};

}  // namespace rl::game
