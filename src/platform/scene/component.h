// Component: the unit of game behaviour, with the engine's lifecycle callbacks and timed sequences.
#pragma once

#include "platform/scene/object.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Sequence;

/// Identifies one running timed sequence; 0 is never used.
using SequenceId = uint64_t;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // --- Lifecycle, called by the engine (see World) ---
  /// Once, when the component is created or instantiated on an active object.
  virtual void Awake() {}
  virtual void OnEnable() {}
  /// Once, before the first Update (start queue at the beginning of a frame).
  virtual void Start() {}
  virtual void Update() { skipsPass_ |= kSkipsUpdate; }
  /// Once per fixed physics step, before the physics world steps.
  virtual void FixedUpdate() { skipsPass_ |= kSkipsFixedUpdate; }
  virtual void LateUpdate() { skipsPass_ |= kSkipsLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  virtual void OnCollisionEnter(Collision& collision) { (void)collision; }
  virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy. Kept as a flag, not looked up: every frame
  /// pass asks it of every component.
  bool isActiveAndEnabled() const { return activeAndEnabled_; }

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return *transform_; }
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // --- Timed sequences owned by this component (platform/sequence) ---
  /// Runs `sequence` at once up to its first wait; it then belongs to this component.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  /// Ends every suspended sequence this component owns; safe from inside one of them.
  void StopAllTimedSequences();
  /// Calls `fn` after `delaySeconds`, then every `intervalSeconds` (scaled time).
  SequenceId InvokeRepeating(std::function<void()> fn, float delaySeconds, float intervalSeconds);
  /// Calls `fn` once after `delaySeconds` (scaled time).
  SequenceId Invoke(std::function<void()> fn, float delaySeconds);

  /// Lower starts first among the objects of a freshly built scene (a class's `executionOrder`).
  int executionOrder() const { return executionOrder_; }

 private:
  friend class GameObject;
  friend class World;
  // Where a class keeps Component's own per-frame callback, at compile time: such components are
  // never listed for that pass.
  template <class T>
  static constexpr uint8_t PassesWithoutCallback() {
    using Base = void (Component::*)();
    uint8_t skips = 0;
    if constexpr (requires { { &T::Update } -> std::same_as<Base>; }) skips |= kSkipsUpdate;
    if constexpr (requires { { &T::FixedUpdate } -> std::same_as<Base>; }) skips |= kSkipsFixedUpdate;
    if constexpr (requires { { &T::LateUpdate } -> std::same_as<Base>; }) skips |= kSkipsLateUpdate;
    return skips;
  }

  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // its object's, kept here: asked for all the time
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableNotified_ = false;  // OnEnable sent and no OnDisable since
  bool isTransform_ = false;
  bool activeAndEnabled_ = false;  // set by GameObject and World whenever either half changes
  // The base versions of the per-frame callbacks mark the class as having none, so the frame
  // passes drop it from their lists instead of calling an empty function every frame.
  static constexpr uint8_t kSkipsUpdate = 1, kSkipsFixedUpdate = 2, kSkipsLateUpdate = 4;
  uint8_t skipsPass_ = 0;
  int executionOrder_ = 0;
  size_t behaviourSlot_ = 0;  // its index in the world's behaviours list, so destroying it needs no search
};

/// A class's declared start order (`static constexpr int executionOrder = -100;`), else 0.
template <class T>
constexpr int ExecutionOrderOf() {
  if constexpr (requires { T::executionOrder; }) {
    return T::executionOrder;
  } else {
    return 0;
  }
}

}  // namespace rl
