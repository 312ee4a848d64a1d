// Colliders: the shapes bodies collide with, and trigger volumes.
//
// A collider belongs to the nearest Rigidbody on its object or above it; without one it is static
// (a road, a wedge, a finish line). Shapes are built from the transform's scale when the collider
// is enabled, and rebuilt before the next step when their own fields change.
#pragma once

#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"

#include <memory>
#include <utility>
#include <vector>

namespace rl {

namespace physics_detail {
struct ColliderState;
struct WorldImpl;
ColliderState* StateOf(const Collider& c);
}  // namespace physics_detail

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  /// A trigger reports overlaps (OnTriggerEnter/Exit) and never pushes anything.
  bool isTrigger = false;
  /// Coulomb friction coefficient against other colliders (not used by wheels).
  float friction = 0.6f;
  /// Restitution 0 (no bounce) .. 1.
  float bounciness = 0.0f;

  /// The body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct physics_detail::WorldImpl;
  friend physics_detail::ColliderState* physics_detail::StateOf(const Collider& c);
  std::unique_ptr<physics_detail::ColliderState> state_;
};

/// A box of `size` around `center`, in the object's local space.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vector3 size_, Vector3 center_ = Vector3(0.0f)) : center(center_), size(size_) {}

  Vector3 center{0.0f};  ///< m, local
  Vector3 size{1.0f};    ///< m, local, full edge lengths
};

/// A convex hull of `vertices` (local space). Concave meshes are not supported: the hull is used.
class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  explicit MeshCollider(std::vector<Vector3> vertices_) : vertices(std::move(vertices_)) {}

  std::vector<Vector3> vertices;  ///< m, local
};

/// An endless plane through the object's origin, facing its local up. Static only: under a
/// Rigidbody it is reported and ignored.
class PlaneCollider : public Collider {};

}  // namespace rl
