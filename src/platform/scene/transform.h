// Transform: local pose, parent and ordered children; world pose computed through the parents.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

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

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  Matrix4x4 LocalMatrix() const;

 private:
  friend class World;
  friend class GameObject;
  void DetachFromParent();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // LocalMatrix as last built and the pose it was built from: world queries ask for it many
  // times a frame, and the pose is public, so it is compared rather than flagged.
  mutable Matrix4x4 localMatrix_{1.0f};
  mutable Vector3 matrixPosition_{0.0f};
  mutable Quaternion matrixRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vector3 matrixScale_{1.0f};
  mutable bool localMatrixBuilt_ = false;
};

}  // namespace rl
