// GameObject: a named, tagged node with a Transform and components.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

// Owns its components through unique_ptr, so the pointers returned by AddComponent and the
// GetComponent family are borrowed and must not be deleted by the caller.
class GameObject final : public Object {
 public:
  /// A new object in the current world, under `parent` (local pose identity). TTransform is
  /// Transform or a subclass (RectTransform for widgets).
  template <class TTransform = Transform>
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr) {
    // The object is complete, with its transform in place, before it is parented.
    GameObject* go = Construct(std::move(name), std::make_unique<TTransform>());
    if (parent) go->transform().SetParent(parent, false);
    return go;
  }

  std::string name;
  std::string tag = "Untagged";
  /// Physics layer 0..31.
  int layer = 0;

  Transform& transform() const { return *transform_; }

  bool activeSelf() const { return activeSelf_; }
  // The effective state, cached: it can be false while activeSelf() is true, when an object above
  // is inactive.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Deactivation sends OnDisable and ends the timed sequences of every component below.
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    // The constructor of T runs before Attach, so gameObject() and transform() are not yet usable
    // inside it; such work belongs in Awake.
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = owned.get();
    // The start order and the skipped passes are worked out here because Attach sees only a
    // Component and no longer knows T.
    Attach(std::move(owned), ExecutionOrderOf<T>(), Component::PassesWithoutCallback<T>());
    return component;
  }

  template <class T>
  T* GetComponent() const {
    // The cast also matches classes derived from T, and the earliest added match wins. Components
    // waiting to be destroyed are passed over, so a replacement added after them is found.
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// Depth-first, this object first; skips inactive objects unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    // Each child runs the same activity test on itself, so an inactive child hides its whole
    // subtree unless includeInactive is set.
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    // One vector is passed down the whole recursion. With children B and C under A, and D under B,
    // the matches come out in the order A, B, D, C.
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    // Starts at this object, so a match here comes before one on a parent; activity is not tested
    // on the way up.
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// First active object with this name, in creation order.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class World;
  friend class Object;
  explicit GameObject(std::string name);
  static GameObject* Construct(std::string name, std::unique_ptr<Transform> transform);
  void Attach(std::unique_ptr<Component> component, int executionOrder, uint8_t passesWithout);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_->children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  // Points at the transform held in components_[0], so it stays valid as long as that entry does.
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // the transform is entry 0
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool awaitingAwake_ = false;  // built inside a template or scene build not yet attached
  bool dontDestroyOnLoad_ = false;
};

// Component's lookup templates are defined here because they need the full GameObject, which
// component.h only declares; code that calls them must include this header. They go through
// gameObject_, so the component must already be attached.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace rl
