// Contact bookkeeping: which collider pairs touch after each step, and the enter/exit callbacks.
#pragma once

#include "platform/physics/physics_types.h"
#include "platform/scene/ref.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class btCollisionDispatcher;

namespace rl::physics_detail {

class ContactTracker {
 public:
  /// Reads the pairs touching after a step and queues an event for each pair that began or ended.
  void Collect(btCollisionDispatcher& dispatcher);
  /// Sends the queued events. Callbacks may disable, destroy or add physics components: an event
  /// whose collider has left the world since is dropped.
  void Dispatch();
  /// Forgets the pairs of a collider leaving the world (no exit is sent for them).
  void Forget(const Collider& c);
  void Clear();

 private:
  using Key = std::pair<uint64_t, uint64_t>;  // instance ids, lower first
  struct Touch {
    Ref<Collider> a, b;
    bool trigger = false;
  };
  struct Event {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    Kind kind = Kind::TriggerEnter;
    Ref<Collider> a, b;
    Collision forA, forB;  // collisions only
  };

  std::map<Key, Touch> touching_;
  std::vector<Event> queue_;
};

}  // namespace rl::physics_detail
