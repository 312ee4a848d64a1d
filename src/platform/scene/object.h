// The base of every engine object: identity, a weak-handle block, and deferred destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace rl {

class Object;
class GameObject;
class Transform;

/// Shared by an object and every Ref to it; `object` turns null when the object is destroyed.
struct ObjectHandle {
  Object* object = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Unique for the life of the process, in creation order.
  uint64_t GetInstanceID() const { return id_; }
  const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }
  /// True once Destroy() was asked for; the object goes away at the end of the frame.
  bool pendingDestroy() const { return pendingDestroy_; }

  /// Removes a game object (with its children) or a single component at the end of the frame.
  static void Destroy(Object* obj);
  /// Keeps the root of `obj`'s object across scene loads.
  static void DontDestroyOnLoad(Object* obj);

  /// First component of type T on an active object, in creation order (world.h defines these).
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

 private:
  friend class World;
  uint64_t id_;
  std::shared_ptr<ObjectHandle> handle_;
  bool pendingDestroy_ = false;
};

}  // namespace rl
