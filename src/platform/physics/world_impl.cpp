/*
 * Keeps a Bullet world in line with the scene's bodies, colliders and wheels, and steps it.
 * Registration only records a component and sets `structureDirty`; Sync later works out which body
 * owns what, builds shapes, applies changed settings and picks up transforms moved by code. Step
 * syncs, runs one Bullet step, in which PreTick applies wheel forces, gravity and drag, then
 * writes poses back and hands out contacts. Each body's `written` pose ties the two directions
 * together: a transform that differs from it was moved by code, and anything else is the
 * simulation's own output.
 */
#include "platform/physics/world_impl.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shapes.h"
#include "platform/physics/vehicle_model.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

#include <algorithm>
#include <cmath>

namespace rl::physics_detail {

namespace {

// Bullet passes no context of its own, so the WorldImpl comes back through the user info set along
// with the callback.
void PreTickCallback(btDynamicsWorld* world, btScalar dt) {
  static_cast<WorldImpl*>(world->getWorldUserInfo())->PreTick(dt);
}

// Asks for the kinematic state the Bullet body was given, not the Rigidbody's field, which may
// have changed since the last sync.
bool Dynamic(const ObjectTag& t) {
  return t.kind == ObjectTag::Kind::Body && !t.body->appliedKinematic;
}

// Transforms written by us read back with rounding; smaller moves than these are not moves by code.
constexpr float kMovedDistance = 1e-3f;  // m
constexpr float kMovedRotation = 1e-5f;  // quaternion component
// The penetration depth the solver's push-out rate is scaled against (maxDepenetrationVelocity).
constexpr float kTypicalPenetration = 0.05f;  // m

bool Differs(const Pose& a, const Pose& b) {
  if (glm::length(a.position - b.position) > kMovedDistance) return true;
  // q and −q are the same rotation, so `b` is flipped to the side of `a` first; otherwise (1, 0,
  // 0, 0) and (−1, 0, 0, 0) would count as a move.
  const float sign = glm::dot(a.rotation, b.rotation) < 0.0f ? -1.0f : 1.0f;
  const Quaternion d = a.rotation - b.rotation * sign;
  return std::max({std::fabs(d.w), std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)}) > kMovedRotation;
}

Pose PoseOf(const Transform& t) {
  return {t.position(), t.rotation()};
}

void WarnPlaneOnBody(ColliderState& cs) {
  // Syncs come back here again and again while the plane stays under a body; the flag keeps it to
  // one warning per registration.
  if (cs.warnedPlane) return;
  cs.warnedPlane = true;
  LogWarning("PlaneCollider on '" + cs.owner->gameObject().name + "' under a Rigidbody is ignored: planes are static");
}

// `child` seen from `parent`'s frame (scale left out).
Pose Relative(const Pose& parent, const Pose& child) {
  // The conjugate is the inverse only for unit rotations.
  const Quaternion inv = glm::conjugate(parent.rotation);
  return {inv * (child.position - parent.position), inv * child.rotation};
}

// Undoes Relative: composing a parent with a child's relative pose gives the child's pose back, up
// to rounding.
Pose Compose(const Pose& parent, const Pose& local) {
  return {parent.position + parent.rotation * local.position, parent.rotation * local.rotation};
}

btTransform ToBt(const Pose& p) {
  // The inner calls are qualified because this overload hides the namespace's other ToBt functions
  // inside the unnamed namespace.
  return btTransform(physics_detail::ToBt(p.rotation), physics_detail::ToBt(p.position));
}

// The nearest body a component moves with: the first simulated Rigidbody on its object or above.
BodyState* OwnerOf(const Component& c) {
  // A Rigidbody counts as simulated once AddBody has given it a state, so bodies must be
  // registered before ownership is worked out. One without a state is passed over and the search
  // goes on upwards.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->simulated()) return StateOf(*rb);
  return nullptr;
}

}  // namespace

// [SECTION] Bullet objects

BodyState::~BodyState() {
  // The Bullet world holds a raw pointer, so the body has to leave it before its memory goes.
  if (inWorld && world) world->removeRigidBody(body.get());
}

// Bullet's origin is the centre of mass, the transform's is the object. With a centre of mass at
// (0, −0.3, 0) and no rotation, a Bullet origin at y = 0.7 means an object at y = 1.0. The applied
// value is used, because the public field may already hold a new one.
Pose BodyState::ObjectPose() const {
  const btTransform& t = body->getWorldTransform();
  Pose p;
  p.rotation = FromBt(t.getRotation());
  p.position = FromBt(t.getOrigin()) - p.rotation * appliedCenterOfMass;
  return p;
}

btTransform BodyState::BodyTransformFor(const Pose& objectPose) const {
  return btTransform(physics_detail::ToBt(objectPose.rotation),
                     physics_detail::ToBt(objectPose.position + objectPose.rotation * appliedCenterOfMass));
}

ColliderState::~ColliderState() {
  RemoveObject();
}

// Out of the world first, then the object, then the shapes it points at. It may be called again
// with nothing left to remove, and it leaves `body` and the tag alone.
void ColliderState::RemoveObject() {
  if (inWorld && world) world->removeCollisionObject(object.get());
  inWorld = false;
  object.reset();
  shapes = {};
}

// Relies on `colliders` having the same order as the compound's children. A body with one shape
// has no useful child index, and an index out of range falls back to the first entry. The result
// can be null: RemoveCollider blanks its entry until the shape is rebuilt.
Collider* ResolveCollider(const btCollisionObject* object, int childIndex) {
  auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
  if (!tag) return nullptr;
  if (tag->kind != ObjectTag::Kind::Body) return tag->collider;
  const auto& list = tag->body->colliders;
  if (list.empty()) return nullptr;
  if (list.size() == 1) return list[0];
  return childIndex >= 0 && childIndex < static_cast<int>(list.size()) ? list[static_cast<size_t>(childIndex)]
                                                                       : list[0];
}

// Decides which pairs reach the narrow phase. Objects without a tag, two objects of one body (its
// shape and a trigger riding on it) and hollow bodies are left out. Bullet asks when a pair forms,
// so a body whose kinematic state changes has to be removed and added again to be asked anew.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  auto* t0 = static_cast<ObjectTag*>(static_cast<btCollisionObject*>(proxy0->m_clientObject)->getUserPointer());
  auto* t1 = static_cast<ObjectTag*>(static_cast<btCollisionObject*>(proxy1->m_clientObject)->getUserPointer());
  if (!t0 || !t1) return false;
  if (t0->body && t0->body == t1->body) return false;
  if ((t0->kind == ObjectTag::Kind::Body && t0->body->hollow) ||
      (t1->kind == ObjectTag::Kind::Body && t1->body->hollow))
    return false;
  // A trigger pair needs a body on at least one side: a trigger on a car meets a static wall, but
  // two static triggers do not meet.
  if (t0->kind == ObjectTag::Kind::Trigger || t1->kind == ObjectTag::Kind::Trigger) return t0->body || t1->body;
  // Two solid objects need one that forces can move, so kinematic against static or kinematic is
  // dropped.
  return Dynamic(*t0) || Dynamic(*t1);
}

// [SECTION] the world

namespace {

// A race has a handful of cars and props; bullet's default pools (4096 each, ~4 MB) sit unused.
// A full pool falls back to the heap, so the size only trades memory for allocations.
btDefaultCollisionConstructionInfo RacePools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

WorldImpl::WorldImpl()
    : config(std::make_unique<btDefaultCollisionConfiguration>(RacePools())),
      dispatcher(std::make_unique<btCollisionDispatcher>(config.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get())) {
  // Gravity and drag are applied in the pre-tick, in the common engine's order (see PreTick).
  world->setGravity(btVector3(0, 0, 0));
  // Bounds are refreshed for what moves; a static collider's only when it is moved (see
  // SyncStaticOrTrigger).
  world->setForceUpdateAllAabbs(false);
  world->getPairCache()->setOverlapFilterCallback(&filter);
  // `true` asks for the call before each internal step, so the velocities PreTick sets are the
  // ones the solver works on.
  world->setInternalTickCallback(PreTickCallback, this, true);
  world->getSolverInfo().m_splitImpulse = true;
}

WorldImpl::~WorldImpl() {
  // Body and collider states take themselves out of the Bullet world as they are destroyed, so
  // they must go while it still exists.
  DetachAll();
}

// [SECTION] registration

void WorldImpl::AddBody(Rigidbody& rb) {
  // The Bullet body is not made here: its shape depends on colliders that may not be registered
  // yet, so the first SyncBody builds it.
  if (rb.state_) return;
  auto s = std::make_unique<BodyState>();
  s->owner = &rb;
  s->world = world.get();
  s->tag.kind = ObjectTag::Kind::Body;
  // The tag points into the state itself; moving the unique_ptr below leaves the state at the same
  // address.
  s->tag.body = s.get();
  // Starting `written` at the transform's pose keeps the first sync from taking it for a move by
  // code.
  s->current = s->previous = s->written = PoseOf(rb.transform());
  rb.state_ = std::move(s);
  bodies.push_back(&rb);
  structureDirty = true;
}

void WorldImpl::RemoveBody(Rigidbody& rb) {
  if (!rb.state_) return;
  BodyState* s = rb.state_.get();
  // These colliders stay registered. Once they have no owner, the next structure sync gives them
  // to a body further up, or they are placed as static objects.
  for (Collider* c : colliders) {
    if (c->state_->body != s) continue;
    contacts.Forget(*c);
    c->state_->RemoveObject();
    c->state_->body = nullptr;
  }
  RemoveFromWorld(*s);
  rb.state_.reset();
  std::erase(bodies, &rb);
  structureDirty = true;
}

void WorldImpl::AddCollider(Collider& c) {
  if (c.state_) return;
  auto s = std::make_unique<ColliderState>();
  s->owner = &c;
  s->kind = KindOf(c);
  s->world = world.get();
  s->tag.collider = &c;
  c.state_ = std::move(s);
  colliders.push_back(&c);
  structureDirty = true;
}

void WorldImpl::RemoveCollider(Collider& c) {
  if (!c.state_) return;
  if (c.state_->body) {
    c.state_->body->shapeDirty = true;
    // Keep the shape's child order until the rebuild; no contact may name this collider now.
    std::replace(c.state_->body->colliders.begin(), c.state_->body->colliders.end(), &c,
                 static_cast<Collider*>(nullptr));
  }
  contacts.Forget(c);
  // Destroying the state also takes a standalone object out of the world.
  c.state_.reset();
  std::erase(colliders, &c);
  // The body's `attached` list still names this collider; the flag makes the next SyncStructure
  // build the lists anew.
  structureDirty = true;
}

void WorldImpl::AddWheel(WheelCollider& w) {
  if (w.registered_) return;
  w.registered_ = true;
  wheels.push_back(&w);
  structureDirty = true;
}

void WorldImpl::RemoveWheel(WheelCollider& w) {
  if (!w.registered_) return;
  w.registered_ = false;
  std::erase(wheels, &w);
  // Taken out at once rather than at the next structure sync, so no body keeps a pointer to a
  // wheel that may be about to be destroyed.
  for (Rigidbody* rb : bodies) std::erase(rb->state_->wheels, &w);
  structureDirty = true;
}

void WorldImpl::AdoptExisting() {
  // Components enabled before this physics world existed found none to register with, so they are
  // collected here.
  World* w = World::CurrentOrNull();
  if (!w) return;
  // Bodies first, so colliders and wheels find them.
  for (Component* c : w->behaviours())
    if (auto* rb = dynamic_cast<Rigidbody*>(c); rb && rb->isActiveAndEnabled()) AddBody(*rb);
  for (Component* c : w->behaviours()) {
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* col = dynamic_cast<Collider*>(c)) AddCollider(*col);
    if (auto* wheel = dynamic_cast<WheelCollider*>(c)) AddWheel(*wheel);
  }
}

// The components live on without a state; a later Remove call on one of them then returns at its
// first check.
void WorldImpl::DetachAll() {
  contacts.Clear();
  for (Collider* c : colliders) c->state_.reset();
  for (Rigidbody* rb : bodies) rb->state_.reset();
  for (WheelCollider* w : wheels) w->registered_ = false;
  colliders.clear();
  bodies.clear();
  wheels.clear();
}

// [SECTION] sync

void WorldImpl::Sync() {
  // Order matters: ownership first, then bodies, then the rest, because a trigger riding on a body
  // is placed from that body's Bullet transform, which SyncBody has to have made.
  SyncStructure();
  for (Rigidbody* rb : bodies) SyncBody(*rb);
  for (Collider* c : colliders) SyncStaticOrTrigger(*c);
  // The push-out rate follows the strictest body (Bullet has one rate per world).
  float limit = 1e32f;
  for (Rigidbody* rb : bodies)
    if (!rb->isKinematic) limit = std::min(limit, rb->maxDepenetrationVelocity);
  // The rate is the share of the depth removed per step. A limit of 1 m/s at 0.02 s gives 1 · 0.02
  // / 0.05 = 0.4, while the default limit ends at the cap of 0.8.
  world->getSolverInfo().m_erp2 = std::clamp(limit * lastDt / kTypicalPenetration, 0.05f, 0.8f);
}

void WorldImpl::SyncStructure() {
  if (!structureDirty) return;
  structureDirty = false;
  // Owners are settled for all colliders before the lists are filled. `attached` takes triggers
  // too, and its order, that of registration, becomes the order of the shape's children.
  for (Collider* c : colliders) SyncColliderOwner(*c);
  for (Rigidbody* rb : bodies) {
    rb->state_->attached.clear();
    rb->state_->wheels.clear();
    // The recorded inputs belong to the old lists, so the next SyncBody must do its full pass.
    rb->state_->synced.valid = false;
  }
  for (Collider* c : colliders)
    if (BodyState* s = c->state_->body) s->attached.push_back(c);
  for (WheelCollider* w : wheels)
    if (BodyState* s = OwnerOf(*w)) s->wheels.push_back(w);
}

void WorldImpl::SyncColliderOwner(Collider& c) {
  ColliderState& cs = *c.state_;
  BodyState* owner = OwnerOf(c);
  if (owner == cs.body) return;
  // Both the body that loses the collider and the one that gains it need a new shape. RemoveBody
  // clears this pointer, so it does not name a body that is gone.
  if (cs.body) cs.body->shapeDirty = true;
  if (owner) owner->shapeDirty = true;
  contacts.Forget(c);
  // A standalone object was tagged and paired for the old owner; SyncStaticOrTrigger makes a new
  // one if the collider still needs it.
  cs.RemoveObject();
  cs.body = owner;
}

// Compares the shape the scene asks for with the one built. A difference rebuilds it, a change of
// mass, kinematic state or detection mode re-applies the settings alone, and a moved transform
// without a rebuild just places the body.
void WorldImpl::SyncBody(Rigidbody& rb) {
  // Getters sync too, several times a frame, mostly with nothing changed in between.
  if (SyncedAsBefore(rb)) return;
  BodyState& s = *rb.state_;
  const Pose bodyPose = PoseOf(rb.transform());

  // The solid colliders that make the shape, and where they sit on the body.
  std::vector<Collider*>& solid = scratchSolid;
  std::vector<ShapeDesc>& descs = scratchDescs;
  std::vector<Pose>& poses = scratchPoses;
  solid.clear();
  descs.clear();
  poses.clear();
  for (Collider* c : s.attached) {
    if (c->isTrigger) continue;
    ShapeDesc d = DescribeShape(*c, c->state_->kind);
    if (d.type == ShapeDesc::Type::Plane) {
      WarnPlaneOnBody(*c->state_);
      continue;
    }
    solid.push_back(c);
    descs.push_back(std::move(d));
    poses.push_back(Relative(bodyPose, PoseOf(c->transform())));
  }
  bool rebuild = s.shapeDirty || !s.body || solid != s.colliders || descs != s.builtDescs ||
                 rb.centerOfMass != s.appliedCenterOfMass;
  // With `rebuild` still false, `solid` equals `s.colliders`, so both pose lists have the same
  // length and the index stays in range.
  for (size_t i = 0; !rebuild && i < poses.size(); ++i) rebuild = Differs(poses[i], s.builtPoses[i]);

  // Moved by code (or driven by code, when kinematic) since we last wrote the transform.
  const bool moved = Differs(bodyPose, s.written);

  if (rebuild) {
    // Unless code moved it, the body stays at its simulated pose: with interpolation on, the
    // transform holds a blended pose that lags behind, and taking it would set the body back.
    const Pose keep = moved || !s.body ? bodyPose : s.ObjectPose();
    // The Bullet world must not see the body while its shape is exchanged; assigning the new
    // shapes below frees the ones it still points at.
    RemoveFromWorld(s);
    // Swapping leaves the old lists in the scratch vectors, whose memory the next body reuses.
    s.colliders.swap(solid);
    s.builtDescs.swap(descs);
    s.builtPoses.swap(poses);
    s.hollow = s.colliders.empty();
    s.appliedCenterOfMass = rb.centerOfMass;
    s.shapes = BuildBodyShape(s.builtDescs, s.builtPoses, s.appliedCenterOfMass);
    if (!s.body) {
      // The mass of 1 is a placeholder until ApplyBodySettings. There is no motion state, as poses
      // are read from the body directly.
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, s.shapes.root.get());
      s.body = std::make_unique<btRigidBody>(info);
      s.body->setUserPointer(&s.tag);
      // The body stays awake, so velocity changes made between steps act even when it is at rest.
      s.body->setActivationState(DISABLE_DEACTIVATION);
      // PreTick applies drag itself; Bullet's damping would add to it.
      s.body->setDamping(0.0f, 0.0f);
      s.body->setSleepingThresholds(0.0f, 0.0f);
    } else {
      s.body->setCollisionShape(s.shapes.root.get());
    }
    // BodyTransformFor reads `appliedCenterOfMass`, so that has to be updated before this.
    s.body->setWorldTransform(s.BodyTransformFor(keep));
    s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
    // A rebuild in place leaves both poses alone, so a blend under way goes on without a jump.
    if (moved || !s.settingsApplied) s.current = s.previous = keep;
    s.written = bodyPose;
    s.shapeDirty = false;
    // Comes after the new shape, which supplies the inertia and the swept radius.
    ApplyBodySettings(s);
    AddToWorld(s);
  } else if (rb.mass != s.appliedMass || rb.isKinematic != s.appliedKinematic ||
             rb.collisionDetectionMode != s.appliedMode) {
    // Bullet sorts a body into dynamic or not when it is added, and pairs are filtered as they
    // form, so the change takes a removal and a new addition.
    RemoveFromWorld(s);
    ApplyBodySettings(s);
    AddToWorld(s);
  }

  if (moved && !rebuild) {
    s.body->setWorldTransform(s.BodyTransformFor(bodyPose));
    // A kinematic body keeps its old interpolation transform: Bullet derives its velocity from the
    // distance to the new one, which lets it push what it touches.
    if (!rb.isKinematic) {
      // A teleport: no blending across it.
      s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
      s.previous = bodyPose;
    }
    s.current = bodyPose;
    s.written = bodyPose;
  }
  // Wheel geometry and sprung masses depend on the transforms, mass and centre of mass, all of
  // which the early return above checks.
  VehicleModel::Prepare(s);
  RecordSynced(rb);
}

// Has to cover the inputs SyncBody acts on. A new setting that SyncBody reads must be added here
// and to RecordSynced, or a change to it goes unnoticed until something else changes.
bool WorldImpl::SyncedAsBefore(const Rigidbody& rb) const {
  const BodyState& s = *rb.state_;
  const SyncedInputs& in = s.synced;
  if (!in.valid || s.shapeDirty || rb.mass != in.mass || rb.isKinematic != in.kinematic ||
      rb.collisionDetectionMode != in.mode || rb.centerOfMass != in.centerOfMass ||
      in.colliders.size() != s.attached.size() || in.wheels.size() != s.wheels.size() ||
      rb.transform().worldStamp() != in.bodyStamp)
    return false;
  // The sizes were compared above, so the recorded entries match by index.
  for (size_t i = 0; i < s.attached.size(); ++i) {
    const Collider& c = *s.attached[i];
    if (c.transform().worldStamp() != in.colliders[i].stamp || c.isTrigger != in.colliders[i].trigger) return false;
  }
  // The shape's colliders are the solid ones of the list above; their own fields may have changed.
  for (size_t i = 0; i < s.colliders.size(); ++i)
    if (!s.colliders[i] || DescribeShape(*s.colliders[i], s.colliders[i]->state_->kind) != s.builtDescs[i]) return false;
  for (size_t i = 0; i < s.wheels.size(); ++i) {
    const WheelCollider& w = *s.wheels[i];
    if (w.transform().worldStamp() != in.wheels[i].stamp || w.center != in.wheels[i].center) return false;
  }
  return true;
}

void WorldImpl::RecordSynced(Rigidbody& rb) {
  BodyState& s = *rb.state_;
  SyncedInputs& in = s.synced;
  in.valid = true;
  in.bodyStamp = rb.transform().worldStamp();
  in.mass = rb.mass;
  in.kinematic = rb.isKinematic;
  in.mode = rb.collisionDetectionMode;
  in.centerOfMass = rb.centerOfMass;
  // Shape fields are not recorded here: SyncedAsBefore compares them with `builtDescs`.
  in.colliders.clear();
  for (const Collider* c : s.attached) in.colliders.push_back({.stamp = c->transform().worldStamp(), .trigger = c->isTrigger});
  in.wheels.clear();
  for (const WheelCollider* w : s.wheels) in.wheels.push_back({.stamp = w->transform().worldStamp(), .center = w->center});
}

void WorldImpl::ApplyBodySettings(BodyState& s) {
  Rigidbody& rb = *s.owner;
  btRigidBody& body = *s.body;
  // Bullet takes a mass of 0 for an immovable body, so a dynamic one is kept just above it.
  const float mass = std::max(rb.mass, 1e-7f);
  int flags =
      body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (s.hollow) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (rb.isKinematic) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Zero mass gives Bullet an inverse mass of 0, so impulses leave the body unmoved.
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    body.setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    if (s.hollow) {
      // For side 1 m, m·(1² + 1²)/12 = m/6: a 1,200 kg body gets 200 kg·m² on each axis.
      inertia = btVector3(1, 1, 1) * (mass / 6.0f);  // a 1 m cube
    } else {
      s.shapes.root->calculateLocalInertia(mass, inertia);
    }
    body.setMassProps(mass, inertia);
    // `appliedKinematic` still holds the previous state here; it is updated at the end.
    if (s.appliedKinematic) {
      // Switched back to dynamic: it starts from rest where it stands.
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
  }
  body.updateInertiaTensor();
  // Bullet has one friction and one restitution per object, so the first solid collider speaks for
  // the whole body.
  if (!s.colliders.empty() && s.colliders[0]) {
    body.setFriction(s.colliders[0]->friction);
    body.setRestitution(s.colliders[0]->bounciness);
  }
  if (rb.collisionDetectionMode == CollisionDetectionMode::Discrete || s.hollow) {
    // A threshold of 0 turns continuous detection off.
    body.setCcdMotionThreshold(0.0f);
  } else {
    const float radius = InscribedRadius(*s.shapes.root);
    body.setCcdSweptSphereRadius(radius);
    // Bullet sweeps the sphere only when a step moves the body further than this. A radius of 0.16
    // m at 50 Hz means from 8 m/s on.
    body.setCcdMotionThreshold(radius);
  }
  // The raw value, not the clamped one: SyncBody compares it with the field, and a mass of 0 would
  // otherwise look changed at each full pass.
  s.appliedMass = rb.mass;
  s.appliedKinematic = rb.isKinematic;
  s.appliedMode = rb.collisionDetectionMode;
  s.settingsApplied = true;
}

void WorldImpl::AddToWorld(BodyState& s) {
  if (s.inWorld) return;
  world->addRigidBody(s.body.get());
  s.inWorld = true;
}

// Velocities live in the Bullet body and survive removal; pairs and cached contacts do not.
void WorldImpl::RemoveFromWorld(BodyState& s) {
  if (!s.inWorld) return;
  world->removeRigidBody(s.body.get());
  s.inWorld = false;
}

// A solid collider on a body has no object of its own. A trigger on a body gets one that follows
// the body, and a collider without a body gets one that stays where its transform puts it.
void WorldImpl::SyncStaticOrTrigger(Collider& c) {
  ColliderState& cs = *c.state_;
  if (cs.body && !c.isTrigger) {
    if (cs.object) cs.RemoveObject();  // became part of its body's shape
    return;
  }
  ShapeDesc desc = DescribeShape(c, cs.kind);
  if (cs.body && desc.type == ShapeDesc::Type::Plane) {
    WarnPlaneOnBody(cs);
    cs.RemoveObject();
    return;
  }
  // A static collider whose transform, shape and kind are as last checked stays where it was put.
  const uint64_t stamp = c.transform().worldStamp();
  if (!cs.body && cs.object && stamp == cs.placedStamp && desc == cs.builtDesc && cs.builtAsTrigger == c.isTrigger)
    return;
  cs.placedStamp = stamp;
  Pose pose = PoseOf(c.transform());
  if (cs.body) {
    const Pose bodyObject = PoseOf(cs.body->owner->transform());
    // The offset is taken between transforms, which may both be blended, and then applied to the
    // simulated pose, so the trigger sits where the body really is.
    cs.localPose = Relative(bodyObject, pose);
    pose = Compose(cs.body->ObjectPose(), cs.localPose);
  }
  pose.position += pose.rotation * StandaloneOffset(desc);
  cs.tag.body = cs.body;  // before the object is added: Bullet pairs new objects at once

  if (!cs.object || desc != cs.builtDesc || cs.builtAsTrigger != c.isTrigger) {
    cs.RemoveObject();
    cs.shapes = BuildStandaloneShape(desc);
    cs.object = std::make_unique<btCollisionObject>();
    cs.object->setCollisionShape(cs.shapes.root.get());
    cs.tag.kind = c.isTrigger ? ObjectTag::Kind::Trigger : ObjectTag::Kind::Static;
    cs.tag.collider = &c;
    cs.object->setUserPointer(&cs.tag);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    cs.object->setCollisionFlags(flags);
    // Inactive objects keep their bounds between steps; one that rides on a body must not.
    cs.object->forceActivationState(cs.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    cs.object->setFriction(c.friction);
    cs.object->setRestitution(c.bounciness);
    // Set before the object is added, because Bullet computes its bounds and first pairs from it.
    cs.object->setWorldTransform(ToBt(pose));
    cs.worldPose = pose;
    cs.builtDesc = std::move(desc);
    cs.builtAsTrigger = c.isTrigger;
    world->addCollisionObject(cs.object.get());
    cs.inWorld = true;
  } else if (Differs(pose, cs.worldPose)) {
    cs.object->setWorldTransform(ToBt(pose));
    // Updated only when the move counted, so drifts below the threshold add up until they pass it.
    cs.worldPose = pose;
    // Forced bounds updates are off and this object is inactive, so Bullet would keep its old
    // bounds. One that rides on a body is active and gets refreshed by the step.
    if (!cs.body) world->updateSingleAabb(cs.object.get());
  }
}

// [SECTION] step

void WorldImpl::Step(float dt) {
  if (dt <= 0.0f) return;
  // Set ahead of Sync, which scales the push-out rate by it.
  lastDt = dt;
  Sync();
  // Sync has given each body its Bullet body by now, so `body` is not null here.
  for (Rigidbody* rb : bodies) rb->state_->velocityBeforeStep = FromBt(rb->state_->body->getLinearVelocity());
  // With 0 as the maximum of sub-steps Bullet takes exactly one step of `dt` and keeps no leftover
  // time, so PreTick runs once.
  world->stepSimulation(dt, 0, dt);
  for (Rigidbody* rb : bodies) {
    BodyState& s = *rb->state_;
    // The last two simulated poses are kept for WriteInterpolated to blend between.
    s.previous = s.current;
    s.current = s.ObjectPose();
    if (rb->interpolation == RigidbodyInterpolation::None || rb->isKinematic) WritePose(s, s.current);
  }
  contacts.Collect(*dispatcher);
  contacts.Dispatch();
}

void WorldImpl::PreTick(float dt) {
  const Vector3 gravity = Physics::gravity;
  for (Rigidbody* rb : bodies) {
    BodyState& s = *rb->state_;
    if (rb->isKinematic || !s.inWorld) continue;
    btRigidBody& body = *s.body;
    // Wheels before gravity: the suspension's damper must not answer this step's fall.
    if (!s.wheels.empty()) VehicleModel::Step(s, *world, dt);
    // Changing the velocity directly makes the fall independent of mass.
    if (rb->useGravity) body.setLinearVelocity(body.getLinearVelocity() + physics_detail::ToBt(gravity * dt));
    // The floor stops a strong drag from reversing the motion: 60 at 0.02 s would give a factor of
    // −0.2, and the body stops instead.
    body.setLinearVelocity(body.getLinearVelocity() * std::max(0.0f, 1.0f - rb->drag * dt));
    btVector3 w = body.getAngularVelocity() * std::max(0.0f, 1.0f - rb->angularDrag * dt);
    const float maxW = std::max(0.0f, rb->maxAngularVelocity);
    // Scales the vector and keeps its axis: 10 rad/s under a limit of 7 is multiplied by 0.7. A
    // limit of 0 stops the turning, and a length of 0 does not get to the division.
    if (w.length() > maxW) w *= maxW / w.length();
    body.setAngularVelocity(w);
  }
}

// [SECTION] poses

void WorldImpl::WriteInterpolated(float fraction) {
  for (Rigidbody* rb : bodies) {
    BodyState& s = *rb->state_;
    if (rb->interpolation != RigidbodyInterpolation::Interpolate || rb->isKinematic) continue;
    Pose p;
    // A fraction of 0 is the previous step and 1 the current one: x going from 2.0 to 2.4 is drawn
    // at 2.1 for 0.25.
    p.position = glm::mix(s.previous.position, s.current.position, fraction);
    p.rotation = glm::slerp(s.previous.rotation, s.current.rotation, fraction);
    WritePose(s, p);
  }
}

void WorldImpl::WritePose(BodyState& s, const Pose& pose) {
  s.owner->transform().SetPositionAndRotation(pose.position, pose.rotation);
  // Blended poses are recorded too; without this the next sync would take the simulation's own
  // write for a teleport.
  s.written = pose;
  // The write changes the transform that the recorded stamps describe, so the next SyncBody has to
  // look again.
  s.synced.valid = false;
}

}  // namespace rl::physics_detail
