// Collider shapes: what a collider describes, and the Bullet shapes built from it.
#pragma once

#include "platform/physics/physics_internal.h"

#include <vector>

namespace rl::physics_detail {

/// Which collider class `c` is; a collider's class never changes, so this is asked once.
ColliderKind KindOf(const Collider& c);
/// The shape of `c`, a collider of `kind`, in its object's axes, scale applied.
ShapeDesc DescribeShape(const Collider& c, ColliderKind kind);
/// A shape for a collider that is an object of its own (static or trigger); a box's centre goes
/// into the object's transform (see StandaloneOffset).
ShapeSet BuildStandaloneShape(const ShapeDesc& desc);
/// Where a standalone shape's origin sits in its collider's object frame.
Vector3 StandaloneOffset(const ShapeDesc& desc);
/// The shape of a body made of `descs` placed at `poses` (body object frame), with its origin at
/// the centre of mass `centerOfMass` (Bullet turns a body about its shape's origin).
ShapeSet BuildBodyShape(const std::vector<ShapeDesc>& descs, const std::vector<Pose>& poses, Vector3 centerOfMass);
/// m: a sphere radius that fits inside the shape, for continuous collision detection.
float InscribedRadius(const btCollisionShape& shape);

}  // namespace rl::physics_detail
