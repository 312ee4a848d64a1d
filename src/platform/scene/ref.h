// Ref<T>: a weak reference to an engine object that reads as null once the object is destroyed.
#pragma once

#include "platform/scene/object.h"

#include <cassert>
#include <cstddef>
#include <memory>

namespace rl {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? object->handle() : nullptr), cached_(object) {}

  /// The object, or null when it was never set or has been destroyed.
  T* get() const { return handle_ && handle_->object ? cached_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    assert(get() && "dereferenced a null Ref");
    return get();
  }
  T& operator*() const { return *operator->(); }
  operator T*() const { return get(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  std::shared_ptr<ObjectHandle> handle_;
  T* cached_ = nullptr;  // kept typed so multiple inheritance needs no cast at read time
};

}  // namespace rl
