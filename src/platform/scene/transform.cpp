/*
 * Keeps a tree of local poses and works out world ones by walking the parent links. Code may write
 * the local fields directly, so a query compares their bits with the last pose seen and takes a
 * new stamp from one shared counter when they differ. Matrices are kept with the stamp they were
 * computed at and rebuilt once it no longer matches. World setters convert through the parent's
 * current pose, so place a parent before its children.
 */
#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace rl {

Transform::Transform() = default;

Transform::~Transform() = default;

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // The world pose is computed through the parent links, so it has to be read before they change.
  const Vector3 worldPos = worldPositionStays ? position() : Vector3(0.0f);
  const Quaternion worldRot = worldPositionStays ? rotation() : kIdentity;
  const Vector3 worldScale = worldPositionStays ? lossyScale() : Vector3(1.0f);
  DetachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // World scale 6 under a parent scale of 2 gives local 3; a parent axis of 0 gives 0 instead of
    // dividing by zero.
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.0f);
    localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                  ps.z != 0 ? worldScale.z / ps.z : 0};
  }
  // Comes last because it can run enable and disable callbacks, which then see the new parent and
  // the final pose.
  if (World* w = World::CurrentOrNull()) w->OnHierarchyActiveChanged(gameObject());
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  // Taken out first, so the index counts the remaining siblings: moving A to 1 in A, B, C gives B,
  // A, C.
  std::erase(s, this);
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Goes down one name per step into the first child that matches, without backing up: "a/b" is null
// when the first "a" has no "b", even if a later "a" has one.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

namespace {

uint64_t gLastStamp = 0;

// Bitwise, so that a kept result is only ever reused for exactly the pose it was computed from.
// Word by word rather than memcmp, which is not inlined and costs a call per field.
template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(sizeof(T) % sizeof(uint32_t) == 0);
  uint32_t wa[sizeof(T) / sizeof(uint32_t)], wb[sizeof(T) / sizeof(uint32_t)];
  std::memcpy(wa, &a, sizeof(T));
  std::memcpy(wb, &b, sizeof(T));
  uint32_t differ = 0;
  for (size_t i = 0; i < sizeof(T) / sizeof(uint32_t); ++i) differ |= wa[i] ^ wb[i];
  return differ == 0;
}

}  // namespace

uint64_t Transform::LocalStamp() const {
  if (localStamp_ == 0 || !SameBits(seenPosition_, localPosition) || !SameBits(seenRotation_, localRotation) ||
      !SameBits(seenScale_, localScale)) {
    seenPosition_ = localPosition;
    seenRotation_ = localRotation;
    seenScale_ = localScale;
    localStamp_ = ++gLastStamp;
  }
  return localStamp_;
}

uint64_t Transform::worldStamp() const {
  // A new parent has another stamp than the old one (stamps are unique), so a re-parent is
  // noticed like a move; a root reads 0 for its parent, which no transform's stamp is.
  const uint64_t fromParent = parent_ ? parent_->worldStamp() : 0;
  const uint64_t fromLocal = LocalStamp();
  if (fromLocal != worldFromLocal_ || fromParent != worldFromParent_) {
    worldFromLocal_ = fromLocal;
    worldFromParent_ = fromParent;
    // The parent was asked first, so a move anywhere above arrives here as a changed parent stamp.
    worldStamp_ = ++gLastStamp;
  }
  return worldStamp_;
}

const Matrix4x4& Transform::KeptLocalMatrix() const {
  const uint64_t stamp = LocalStamp();
  if (localMatrixAt_ != stamp) {
    Matrix4x4 m = glm::translate(Matrix4x4(1.0f), localPosition);
    m = m * glm::mat4_cast(localRotation);
    localMatrix_ = glm::scale(m, localScale);
    localMatrixAt_ = stamp;
  }
  return localMatrix_;
}

const Matrix4x4& Transform::WorldMatrix() const {
  if (!parent_) return KeptLocalMatrix();
  const uint64_t stamp = worldStamp();
  if (worldMatrixAt_ != stamp) {
    // Composed from this one up, as always: a product with the parent's kept matrix would round
    // differently.
    Matrix4x4 m = KeptLocalMatrix();
    // With parent P and grandparent G this builds G * (P * L).
    for (const Transform* p = parent_; p; p = p->parent_) m = p->KeptLocalMatrix() * m;
    worldMatrix_ = m;
    worldMatrixAt_ = stamp;
  }
  return worldMatrix_;
}

const Matrix4x4& Transform::WorldInverse() const {
  const uint64_t stamp = worldStamp();
  if (!inverse_) inverse_ = std::make_unique<Inverse>();
  if (inverse_->at != stamp) {
    inverse_->matrix = glm::inverse(WorldMatrix());
    inverse_->at = stamp;
  }
  return inverse_->matrix;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition;
  return parent_->TransformPoint(localPosition);
}

void Transform::SetPosition(Vector3 worldPosition) {
  // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
  localPosition = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

// Not kept: the product of a few quaternions costs less than checking that a kept one still holds.
Quaternion Transform::rotation() const {
  Quaternion q = localRotation;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation * q;
  return q;
}

void Transform::SetRotation(Quaternion worldRotation) {
  // The inverse on the left takes the parent's turn out: under a parent yawed 90 degrees, a world
  // yaw of 120 leaves a local yaw of 30.
  localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation) : worldRotation;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale;
  // Multiplies axis by axis and ignores rotation, so it is only approximate for a rotated child of
  // an unevenly scaled parent.
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale;
  return s;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 dir = worldTarget - position();
  // LookRotation answers identity for a zero direction, so without this return, looking at its own
  // position would reset the rotation.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
  // Self turns the delta by the rotation but does not scale it: (0, 0, 2) at a yaw of 90 degrees
  // moves 2 along world x.
  if (relativeTo == Space::World) SetPosition(position() + delta);
  else SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(Vector3 eulerDeg, Space relativeTo) {
  Quaternion r = Euler(eulerDeg);
  // Multiplying on the right turns about the transform's own axes; on the left, as in the world
  // case, about the world's.
  if (relativeTo == Space::Self) localRotation = glm::normalize(localRotation * r);
  else SetRotation(glm::normalize(r * rotation()));
}

Vector3 Transform::TransformPoint(Vector3 local) const { return Vector3(WorldMatrix() * Vector4(local, 1.0f)); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return Vector3(WorldInverse() * Vector4(world, 1.0f));
}

}  // namespace rl
