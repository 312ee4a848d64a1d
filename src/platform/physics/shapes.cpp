/*
 * Turns collider components into Bullet shapes in two stages. DescribeShape reduces a collider to
 * a plain ShapeDesc with the scale applied, which callers can also compare to notice changes. A
 * static or trigger collider then gets a shape of its own, with a box's centre handed out
 * separately by StandaloneOffset, while a body's colliders are merged into one shape around the
 * centre of mass. The returned ShapeSet owns the root and its children, so it must outlive the
 * Bullet object that uses them.
 */
#include "platform/physics/shapes.h"

#include "platform/physics/collider.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace rl::physics_detail {

namespace {

// Bullet rounds convex hulls by their margin outwards; box corners are pulled in by as much so
// a box keeps its size.
constexpr float kHullMargin = 0.01f;      // m
constexpr float kMinHalfExtent = 0.001f;  // m

// The margin of a Bullet box lies inside its extents, so it is held to half the smallest half
// extent: 0.02 m gives a margin of 0.01 m instead of 0.04 m.
std::unique_ptr<btBoxShape> MakeBox(Vector3 halfExtents) {
  Vector3 he = glm::max(glm::abs(halfExtents), Vector3(kMinHalfExtent));
  auto box = std::make_unique<btBoxShape>(ToBt(he));
  box->setMargin(std::min(0.04f, 0.5f * std::min({he.x, he.y, he.z})));
  return box;
}

std::unique_ptr<btConvexHullShape> MakeHull(const std::vector<Vector3>& points) {
  auto hull = std::make_unique<btConvexHullShape>();
  for (const Vector3& p : points) hull->addPoint(ToBt(p), false);
  hull->recalcLocalAabb();
  hull->setMargin(kHullMargin);
  return hull;
}

// The bits of `i` choose the signs: 5 (binary 101) is +x, −y, +z. A half extent of 0.5 m becomes
// 0.49 m, and the hull margin brings it back to 0.5 m.
std::vector<Vector3> BoxCorners(const ShapeDesc& d) {
  Vector3 he = glm::max(glm::abs(d.halfExtents) - Vector3(kHullMargin), Vector3(kMinHalfExtent));
  std::vector<Vector3> out;
  for (int i = 0; i < 8; ++i)
    out.push_back(d.center + Vector3(i & 1 ? he.x : -he.x, i & 2 ? he.y : -he.y, i & 4 ? he.z : -he.z));
  return out;
}

// Expects a unit quaternion; q and −q are the same rotation, hence the absolute value.
bool IsIdentity(const Quaternion& q) {
  return std::fabs(q.w) > 1.0f - 1e-6f;
}

}  // namespace

ColliderKind KindOf(const Collider& c) {
  if (dynamic_cast<const BoxCollider*>(&c)) return ColliderKind::Box;
  if (dynamic_cast<const MeshCollider*>(&c)) return ColliderKind::Mesh;
  if (dynamic_cast<const PlaneCollider*>(&c)) return ColliderKind::Plane;
  return ColliderKind::Other;
}

ShapeDesc DescribeShape(const Collider& c, ColliderKind kind) {
  ShapeDesc d;
  const Vector3 scale = c.transform().lossyScale();
  if (kind == ColliderKind::Box) {
    const auto& box = static_cast<const BoxCollider&>(c);
    d.type = ShapeDesc::Type::Box;
    d.halfExtents = glm::abs(box.size * scale) * 0.5f;
    d.center = box.center * scale;
  } else if (const auto* mesh = kind == ColliderKind::Mesh ? static_cast<const MeshCollider*>(&c) : nullptr;
             mesh && !mesh->vertices.empty()) {
    d.type = ShapeDesc::Type::Hull;
    d.points.reserve(mesh->vertices.size());
    for (const Vector3& v : mesh->vertices) d.points.push_back(v * scale);
  } else if (kind == ColliderKind::Plane) {
    d.type = ShapeDesc::Type::Plane;
  } else {
    // A mesh without vertices: a speck that touches almost nothing.
    d.type = ShapeDesc::Type::Box;
    d.halfExtents = Vector3(kMinHalfExtent);
  }
  return d;
}

ShapeSet BuildStandaloneShape(const ShapeDesc& desc) {
  ShapeSet set;
  switch (desc.type) {
    case ShapeDesc::Type::Box:
      set.root = MakeBox(desc.halfExtents);
      break;
    case ShapeDesc::Type::Hull:
      set.root = MakeHull(desc.points);
      break;
    case ShapeDesc::Type::Plane:
      set.root = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
      break;
  }
  return set;
}

Vector3 StandaloneOffset(const ShapeDesc& desc) {
  return desc.type == ShapeDesc::Type::Box ? desc.center : Vector3(0.0f);
}

// `descs` and `poses` run in parallel and must hold no plane. Children are added in the order of
// `descs`, and ResolveCollider relies on that to map a child index back to a collider.
ShapeSet BuildBodyShape(const std::vector<ShapeDesc>& descs, const std::vector<Pose>& poses, Vector3 centerOfMass) {
  ShapeSet set;
  if (descs.empty()) {
    // A Bullet body needs some shape; SyncBody marks a body without colliders as hollow, so this
    // sphere meets nothing.
    set.root = std::make_unique<btSphereShape>(0.05f);
    return set;
  }
  if (descs.size() == 1) {
    const ShapeDesc& d = descs[0];
    const Pose& p = poses[0];
    const Vector3 offset = p.position + p.rotation * d.center - centerOfMass;
    if (d.type == ShapeDesc::Type::Box && IsIdentity(p.rotation) && glm::length(offset) < 1e-5f) {
      set.root = MakeBox(d.halfExtents);
      return set;
    }
    // An off-centre single shape stays convex (a compound would lose continuous detection).
    std::vector<Vector3> points = d.type == ShapeDesc::Type::Box ? BoxCorners(d) : d.points;
    for (Vector3& v : points) v = p.position + p.rotation * v - centerOfMass;
    set.root = MakeHull(points);
    return set;
  }
  auto compound = std::make_unique<btCompoundShape>();
  for (size_t i = 0; i < descs.size(); ++i) {
    const ShapeDesc& d = descs[i];
    const Pose& p = poses[i];
    std::unique_ptr<btCollisionShape> child;
    btTransform local;
    local.setRotation(ToBt(p.rotation));
    if (d.type == ShapeDesc::Type::Box) {
      child = MakeBox(d.halfExtents);
      local.setOrigin(ToBt(p.position + p.rotation * d.center - centerOfMass));
    } else {
      child = MakeHull(d.points);
      // Hull points already include any offset from the collider's origin, so only the pose is
      // applied.
      local.setOrigin(ToBt(p.position - centerOfMass));
    }
    // The compound keeps a raw pointer; `children` holds the ownership.
    compound->addChildShape(local, child.get());
    set.children.push_back(std::move(child));
  }
  set.root = std::move(compound);
  return set;
}

float InscribedRadius(const btCollisionShape& shape) {
  // The swept sphere sits at the shape's origin (the centre of mass), which need not be its middle.
  btTransform identity;
  identity.setIdentity();
  btVector3 lo, hi;
  shape.getAabb(identity, lo, hi);
  // Bounds from −0.2 m to 0.8 m in y, and wider in x and z, give 0.2 m here and a radius of 0.16
  // m. An origin outside the bounds gives a negative value, which the floor below catches.
  const float nearestFace = std::min({-lo.x(), -lo.y(), -lo.z(), hi.x(), hi.y(), hi.z()});
  return std::max(0.01f, 0.8f * nearestFace);
}

}  // namespace rl::physics_detail
