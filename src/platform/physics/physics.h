// Physics: scene queries and world settings, plus every physics component in one include.
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

#include <limits>
#include <optional>

namespace rl {

struct Physics {
  /// m/s², applied to every body with useGravity. Reset when a world is created.
  static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
  /// Whether ray casts report triggers when a query says UseGlobal.
  static inline bool queriesHitTriggers = true;

  /// The closest collider along the ray from `origin` in `direction` (need not be unit length)
  /// within `maxDistance` m, on a layer in `layerMask`. Never hits colliders of `ignoreBody`.
  /// Sees colliders added and transforms moved by code since the last step; a ray starting inside
  /// a collider does not hit that collider.
  static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           int layerMask = LayerMask::DefaultRaycastLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                           const Rigidbody* ignoreBody = nullptr);

  /// Applies transforms moved by code and changed settings to the world now, instead of at the
  /// next step (Raycast does this itself).
  static void SyncTransforms();
};

}  // namespace rl
