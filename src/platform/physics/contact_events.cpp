/*
 * Turns Bullet's contact manifolds into enter and exit callbacks on components. Collect compares
 * the pairs touching now with those of the previous call and queues the differences; Dispatch
 * later delivers the queue. Keeping the two apart means callbacks run outside the walk over the
 * manifolds, and they may destroy objects, so references are looked up again before each use.
 * Solid pairs report only an enter, trigger pairs an enter and an exit.
 */
#include "platform/physics/contact_events.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

#include <algorithm>

namespace rl::physics_detail {

namespace {

// Bullet keeps manifold points a little beyond contact and for a step after separation: a
// trigger pair counts only while a point penetrates, a solid pair within a hair of touching.
constexpr float kSolidTouchDistance = 0.01f;  // m

// Builds one side's view, so a solid hit needs two calls with the roles swapped. Velocities are
// from before the step, since the solver has already changed the current ones: a body moving at 10
// m/s into a static wall sees a relative velocity of 10 m/s back towards itself.
Collision CollisionSeenBy(const btPersistentManifold& m, bool fromFirst, Collider& self, Collider& other) {
  Collision c;
  c.collider = &other;
  c.rigidbody = other.attachedRigidbody();
  c.gameObject = &other.gameObject();
  c.transform = &other.transform();
  Rigidbody* selfBody = self.attachedRigidbody();
  Vector3 otherV = c.rigidbody ? c.rigidbody->velocityBeforeStep() : Vector3(0.0f);
  Vector3 selfV = selfBody ? selfBody->velocityBeforeStep() : Vector3(0.0f);
  c.relativeVelocity = otherV - selfV;
  for (int i = 0; i < m.getNumContacts(); ++i) {
    const btManifoldPoint& p = m.getContactPoint(i);
    // Bullet's normal points from the second object towards the first.
    Vector3 normal = FromBt(p.m_normalWorldOnB) * (fromFirst ? 1.0f : -1.0f);
    c.impulse += normal * p.getAppliedImpulse();
    c.contacts.push_back(ContactPoint{.point = FromBt(fromFirst ? p.getPositionWorldOnA() : p.getPositionWorldOnB()),
                                      .normal = normal,
                                      .separation = p.getDistance(),
                                      .thisCollider = &self,
                                      .otherCollider = &other});
  }
  return c;
}

// The objects that hear about a collider's contacts: its own and its body's.
std::vector<Ref<Component>> Receivers(Collider& c) {
  std::vector<Ref<Component>> out;
  auto add = [&out](GameObject& go) {
    for (const auto& comp : go.components()) out.emplace_back(comp.get());
  };
  add(c.gameObject());
  if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject()) add(rb->gameObject());
  return out;
}

// Checked just before each call, because an earlier callback may have destroyed or disabled this
// component.
bool Listens(Component* c) {
  return c && !c->pendingDestroy() && c->isActiveAndEnabled();
}

bool InWorld(Collider* c) {
  return c && c->isActiveAndEnabled();
}

}  // namespace

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
  std::map<Key, Touch> now;
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    auto* tag0 = static_cast<ObjectTag*>(m->getBody0()->getUserPointer());
    auto* tag1 = static_cast<ObjectTag*>(m->getBody1()->getUserPointer());
    if (!tag0 || !tag1) continue;
    if (m->getNumContacts() == 0) continue;
    const bool trigger = tag0->kind == ObjectTag::Kind::Trigger || tag1->kind == ObjectTag::Kind::Trigger;
    const btManifoldPoint& first = m->getContactPoint(0);
    // The colliders of the first point stand for the whole manifold.
    Collider* c0 = ResolveCollider(m->getBody0(), first.m_index0);
    Collider* c1 = ResolveCollider(m->getBody1(), first.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    // Ordering by id gives a pair one key whichever way Bullet lists it: ids 7 and 3 become (3, 7)
    // both times.
    const bool firstIsLower = c0->GetInstanceID() < c1->GetInstanceID();
    Key key =
        firstIsLower ? Key{c0->GetInstanceID(), c1->GetInstanceID()} : Key{c1->GetInstanceID(), c0->GetInstanceID()};
    if (now.count(key)) continue;
    // A solid pair that touched stays touching while Bullet keeps any point for it, so a body
    // settling on the ground does not enter again and again.
    const bool wasTouching = touching_.count(key) > 0;
    // Distance is negative while shapes overlap. A gap of 0.005 m therefore counts as touching for
    // a new solid pair but not for a trigger.
    const float limit = trigger ? 0.0f : kSolidTouchDistance;
    bool touches = !trigger && wasTouching;
    for (int k = 0; k < m->getNumContacts() && !touches; ++k) touches = m->getContactPoint(k).getDistance() < limit;
    if (!touches) continue;
    now.emplace(key, Touch{Ref<Collider>(c0), Ref<Collider>(c1), trigger});
    if (wasTouching) continue;
    Event e;
    e.a = c0;
    e.b = c1;
    if (trigger) {
      e.kind = Event::Kind::TriggerEnter;
    } else {
      e.kind = Event::Kind::CollisionEnter;
      // The contact data is copied out of the manifold here, so Dispatch does not depend on it
      // still being there.
      e.forA = CollisionSeenBy(*m, true, *c0, *c1);
      e.forB = CollisionSeenBy(*m, false, *c1, *c0);
    }
    queue_.push_back(std::move(e));
  }
  // Pairs that were touching and no longer are. Solid pairs are skipped and end silently; a
  // trigger exit is queued only if both colliders still exist.
  for (auto& [key, touch] : touching_) {
    if (now.count(key) || !touch.trigger) continue;
    Event e;
    e.kind = Event::Kind::TriggerExit;
    e.a = touch.a.get();
    e.b = touch.b.get();
    if (e.a && e.b) queue_.push_back(std::move(e));
  }
  // Replacing the whole map forgets ended pairs, so the same two colliders can enter again later.
  touching_ = std::move(now);
}

void ContactTracker::Dispatch() {
  // Taking the queue out first means events queued or cleared during a callback do not disturb
  // this loop.
  std::vector<Event> events;
  events.swap(queue_);
  for (Event& e : events) {
    for (int side = 0; side < 2 && e.a && e.b; ++side) {
      for (const Ref<Component>& r : Receivers(side == 0 ? *e.a.get() : *e.b.get())) {
        // Both are fetched again for each receiver, since the previous callback may have destroyed
        // either one.
        Collider* self = side == 0 ? e.a.get() : e.b.get();
        Collider* other = side == 0 ? e.b.get() : e.a.get();
        // An exit reaches colliders that still exist; an enter needs both still in the world.
        if (!self || !other) break;
        // Leaving the loop ends only this side; the other side makes the same checks for itself.
        if (e.kind != Event::Kind::TriggerExit && (!InWorld(self) || !InWorld(other))) break;
        Component* c = r.get();
        if (!Listens(c)) continue;
        switch (e.kind) {
          case Event::Kind::TriggerEnter:
            c->OnTriggerEnter(*other);
            break;
          case Event::Kind::TriggerExit:
            c->OnTriggerExit(*other);
            break;
          case Event::Kind::CollisionEnter:
            c->OnCollisionEnter(side == 0 ? e.forA : e.forB);
            break;
        }
      }
    }
  }
}

// Drops the collider's pairs without queuing an exit. If it is still overlapping at the next
// Collect, the pair counts as new and enters again. Events already queued stay and are checked in
// Dispatch.
void ContactTracker::Forget(const Collider& c) {
  const uint64_t id = c.GetInstanceID();
  std::erase_if(touching_, [id](const auto& kv) { return kv.first.first == id || kv.first.second == id; });
}

void ContactTracker::Clear() {
  touching_.clear();
  queue_.clear();
}

}  // namespace rl::physics_detail
