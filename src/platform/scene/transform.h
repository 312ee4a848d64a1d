// Transform: local pose, parent and ordered children; world pose computed through the parents.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace rl {

enum class Space { Self, World };

class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  Vector3 localPosition{0.0f, 0.0f, 0.0f};
  Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale{1.0f, 1.0f, 1.0f};

  // --- Hierarchy ---
  Transform* parent() const { return parent_; }
  /// Reparents; with worldPositionStays the world pose is kept, else the local pose is.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  Transform* root();
  /// Child by name, or a path of names "a/b/c" below this transform (inactive ones included).
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

  // --- World pose ---
  Vector3 position() const;
  void SetPosition(Vector3 worldPosition);
  Quaternion rotation() const;
  void SetRotation(Quaternion worldRotation);
  /// Degrees, each 0..360.
  Vector3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Euler(deg)); }
  Vector3 localEulerAngles() const { return EulerAngles(localRotation); }
  void SetLocalEulerAngles(Vector3 deg) { localRotation = Euler(deg); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3(0, 1, 0));
  void Translate(Vector3 delta, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDeg, Space relativeTo = Space::Self);

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

  Matrix4x4 localToWorldMatrix() const { return WorldMatrix(); }
  Matrix4x4 worldToLocalMatrix() const { return WorldInverse(); }
  Matrix4x4 LocalMatrix() const { return KeptLocalMatrix(); }

  /// Moves whenever this transform's world pose may have changed: its own local pose, any
  /// ancestor's, or its parent. Stamps are unique over all transforms and never repeat, so a
  /// caller may keep one and compare it later: equal means the world pose is the same. It costs
  /// a walk up the parents comparing each local pose with the one last seen (the pose fields are
  /// written directly, so a change is noticed when asked, not when made).
  uint64_t worldStamp() const;

 private:
  friend class World;
  friend class GameObject;
  void DetachFromParent();
  uint64_t LocalStamp() const;
  const Matrix4x4& KeptLocalMatrix() const;
  const Matrix4x4& WorldMatrix() const;
  const Matrix4x4& WorldInverse() const;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // The world queries come many times a frame per transform, between far fewer pose changes:
  // each result is kept with the stamp it was computed at and recomputed, the same way, once
  // the stamp moves.
  mutable Vector3 seenPosition_{0.0f};
  mutable Quaternion seenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vector3 seenScale_{1.0f};
  mutable uint64_t localStamp_ = 0;  // 0: the local pose was never seen
  mutable uint64_t worldStamp_ = 0;
  mutable uint64_t worldFromLocal_ = 0, worldFromParent_ = 0;  // the stamps worldStamp_ was made from
  mutable uint64_t localMatrixAt_ = 0, worldMatrixAt_ = 0;
  mutable Matrix4x4 localMatrix_{1.0f};
  mutable Matrix4x4 worldMatrix_{1.0f};
  struct Inverse {
    Matrix4x4 matrix{1.0f};
    uint64_t at = 0;
  };
  mutable std::unique_ptr<Inverse> inverse_;  // only the few parents of placed objects need it
};

}  // namespace rl
