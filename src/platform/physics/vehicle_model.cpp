// Per wheel and step: a ray down the suspension and a spring-damper load, then in sub-steps the
// tyre forces from the slip between the wheel's spin and the ground, and the spin from motor, brake
// and tyre torques. Each sub-step's tyre impulses go to the body at once, so the next sub-step
// sees them.
#include "platform/physics/vehicle_model.h"

#include "platform/physics/physics.h"
#include "platform/physics/ray_filter.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rl::physics_detail {

namespace {

// Below this speed (m/s) slip is measured against it, so a car at rest has finite slip.
constexpr float kSlipMinSpeed = 1.0f;
constexpr float kMinTravel = 1e-4f;  // m
constexpr float kMinRadius = 0.01f;  // m
constexpr int kMaxSubsteps = 100;

float Sign(float v) {
  return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

// The brake turns the spin towards 0 and never past it. Returns true when it holds the wheel.
bool ApplyBrake(float& omega, float brakeStep) {
  if (std::fabs(omega) <= brakeStep) {
    omega = 0.0f;
    return brakeStep > 0.0f;
  }
  omega -= Sign(omega) * brakeStep;
  return false;
}

}  // namespace

void VehicleModel::Prepare(BodyState& s) {
  if (s.wheels.empty()) return;
  const Transform& bodyT = s.owner->transform();
  const Vector3 bodyPos = bodyT.position();
  const Quaternion inv = glm::conjugate(bodyT.rotation());
  for (WheelCollider* w : s.wheels) {
    const Transform& t = w->transform();
    const Quaternion wheelRotation = t.rotation();
    w->hubLocal_ = inv * (t.TransformPoint(w->center) - bodyPos);
    w->downLocal_ = Normalized(inv * -(wheelRotation * Vector3(0, 1, 0)));
    w->forwardLocal_ = Normalized(inv * (wheelRotation * Vector3(0, 0, 1)));
  }
  // Sprung masses: the loads closest to an even share whose moments balance about the centre of
  // mass along the car (for two axles: M·l_rear / 2L on each front wheel, M·l_front / 2L rear).
  const float mass = std::max(s.owner->mass, 1e-7f);
  const float n = static_cast<float>(s.wheels.size());
  float meanZ = 0.0f;
  for (WheelCollider* w : s.wheels) meanZ += w->hubLocal_.z;
  meanZ /= n;
  float spread = 0.0f;
  for (WheelCollider* w : s.wheels) spread += (w->hubLocal_.z - meanZ) * (w->hubLocal_.z - meanZ);
  const float lambda = spread > 1e-9f ? mass * (s.owner->centerOfMass.z - meanZ) / spread : 0.0f;
  float total = 0.0f;
  for (WheelCollider* w : s.wheels) {
    w->sprungMass_ = std::max(0.0f, mass / n + lambda * (w->hubLocal_.z - meanZ));
    total += w->sprungMass_;
  }
  for (WheelCollider* w : s.wheels) w->sprungMass_ = total > 0.0f ? w->sprungMass_ * mass / total : mass / n;
}

void VehicleModel::Step(BodyState& s, btCollisionWorld& world, float dt) {
  btRigidBody& body = *s.body;
  const btTransform& bt = body.getWorldTransform();
  const Quaternion rot = FromBt(bt.getRotation());
  const Vector3 com = FromBt(bt.getOrigin());
  const Vector3 origin = com - rot * s.appliedCenterOfMass;
  const float g = glm::length(Physics::gravity);

  // Suspension: one ray per wheel and step; the load holds for the step's sub-steps. The world is
  // searched once for what lies around all of the body's rays, and each ray is cast against that.
  std::vector<std::array<btVector3, 2>>& rays = s.wheelRays;
  rays.clear();
  btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
  for (WheelCollider* w : s.wheels) {
    const float r = std::max(w->radius, kMinRadius);
    const float travel = std::max(w->suspensionDistance, kMinTravel);
    const Vector3 hub = origin + rot * w->hubLocal_;
    const Vector3 down = rot * w->downLocal_;
    const std::array<btVector3, 2>& ends = rays.emplace_back(std::array{ToBt(hub), ToBt(hub + down * (travel + r))});
    for (const btVector3& end : ends) {
      low.setMin(end);
      high.setMax(end);
    }
  }
  GatherRayCandidates(world, low, high, s.rayCandidates);

  for (size_t i = 0; i < s.wheels.size(); ++i) {
    WheelCollider* w = s.wheels[i];
    const float r = std::max(w->radius, kMinRadius);
    const float travel = std::max(w->suspensionDistance, kMinTravel);
    const Vector3 hub = FromBt(rays[i][0]);
    FilteredRay ray(rays[i][0], rays[i][1], LayerMask::DefaultRaycastLayers, false, &s);
    CastRay(ray, s.rayCandidates);
    w->grounded_ = ray.hasHit() && ray.hitCollider;
    w->hit_ = WheelHit{};
    if (!w->grounded_) {
      w->extension_ = travel;
      continue;
    }
    const Vector3 n = Normalized(FromBt(ray.m_hitNormalWorld));
    const Vector3 point = FromBt(ray.m_hitPointWorld);
    w->extension_ = std::clamp(ray.m_closestHitFraction * (travel + r) - r, 0.0f, travel);
    w->groundVelocity_ = Vector3(0.0f);
    if (const btRigidBody* ground = btRigidBody::upcast(ray.m_collisionObject))
      w->groundVelocity_ =
          FromBt(ground->getVelocityInLocalPoint(ray.m_hitPointWorld - ground->getCenterOfMassPosition()));
    const float compression = 1.0f - w->extension_ / travel;
    const Vector3 hubVelocity = FromBt(body.getVelocityInLocalPoint(ToBt(hub - com))) - w->groundVelocity_;
    const JointSpring& spring = w->suspensionSpring;
    const float load = w->sprungMass_ * g + spring.spring * travel * (compression - spring.targetPosition) -
                       spring.damper * glm::dot(hubVelocity, n);
    const Vector3 forward = rot * w->forwardLocal_;
    Vector3 f = Normalized(forward - n * glm::dot(forward, n));
    if (glm::length(f) < 0.5f) f = Normalized(glm::cross(rot * Vector3(1, 0, 0), n));
    w->hit_.point = point;
    w->hit_.normal = n;
    w->hit_.forwardDir = f;
    w->hit_.sidewaysDir = glm::cross(n, f);
    w->hit_.force = std::max(0.0f, load);
    w->hit_.collider = ray.hitCollider;
    w->applyPoint_ = point + n * w->forceAppPointDistance;
  }

  // All loads first, as one impulse each: one wheel's load alone rolls and pitches the body for a
  // moment (it acts below the centre of mass), and the tyres must not answer that.
  for (WheelCollider* w : s.wheels)
    if (w->grounded_ && w->hit_.force > 0.0f)
      body.applyImpulse(ToBt(w->hit_.normal * (w->hit_.force * dt)), ToBt(w->applyPoint_ - com));

  const Rigidbody& rb = *s.owner;
  const float speed = body.getLinearVelocity().length();
  int substeps = speed < rb.substepSpeedThreshold_ ? rb.substepsBelow_ : rb.substepsAbove_;
  substeps = std::clamp(substeps, 1, kMaxSubsteps);
  const float h = dt / static_cast<float>(substeps);

  // What each wheel's sub-steps share, worked out once in the same operations as before.
  std::vector<SubstepWheel>& sub = s.substepWheels;
  sub.clear();
  for (WheelCollider* w : s.wheels) {
    SubstepWheel& sw = sub.emplace_back();
    sw.wheel = w;
    sw.loaded = w->grounded_ && w->hit_.force > 0.0f;
    sw.r = std::max(w->radius, kMinRadius);
    sw.inertia = std::max(0.5f * w->mass * sw.r * sw.r, 1e-4f);
    sw.brakeStep = std::max(0.0f, w->brakeTorque) * h / sw.inertia;
    sw.driveStep = h * w->motorTorque / sw.inertia;
    sw.spinInvMass = sw.r * sw.r / sw.inertia;
    sw.sprung = std::max(w->sprungMass_, 1.0f);
    sw.linearInvMass = 1.0f / sw.sprung;
    sw.dampingDivisor = 1.0f + std::max(0.0f, w->wheelDampingRate) * h / sw.inertia;
    sw.arm = ToBt(w->applyPoint_ - com);
    sw.omega = w->omega_;
  }

  for (int k = 0; k < substeps; ++k) {
    // Every wheel reads the same body velocity and their impulses land together, so a symmetric car
    // gets symmetric forces (one wheel after another would turn it a little every sub-step).
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    for (SubstepWheel& sw : sub) {
      const WheelCollider& w = *sw.wheel;
      float fx = 0.0f;
      if (sw.loaded) {
        const WheelHit& hit = w.hit_;
        const float load = hit.force;
        const Vector3 vP = FromBt(body.getVelocityInLocalPoint(sw.arm)) - w.groundVelocity_;
        const float vx = glm::dot(vP, hit.forwardDir);
        const float vy = glm::dot(vP, hit.sidewaysDir);
        const float ref = std::max(std::fabs(vx), kSlipMinSpeed);
        // Slip as the drive and brake torques leave it, so a strong brake holds a standing car.
        float omegaDriven = sw.omega + sw.driveStep;
        const bool held = ApplyBrake(omegaDriven, sw.brakeStep);
        const float slipSpeed = omegaDriven * sw.r - vx;
        const float kappa = slipSpeed / ref;
        const float alpha = std::atan(vy / ref);
        fx = Sign(kappa) * w.forwardFriction.stiffness * w.forwardFriction.Evaluate(std::fabs(kappa)) * load;
        float fy = -Sign(alpha) * w.sidewaysFriction.stiffness * w.sidewaysFriction.Evaluate(std::fabs(alpha)) * load;
        // Never so much in one sub-step that the slip turns round.
        const float invMassX = (held ? 0.0f : sw.spinInvMass) + sw.linearInvMass;
        const float maxFx = std::fabs(slipSpeed) / (h * invMassX);
        const float maxFy = sw.sprung * std::fabs(vy) / h;
        fx = std::clamp(fx, -maxFx, maxFx);
        fy = std::clamp(fy, -maxFy, maxFy);
        const btVector3 impulse = ToBt((hit.forwardDir * fx + hit.sidewaysDir * fy) * h);
        linear += impulse;
        angular += sw.arm.cross(impulse);
        sw.kappa = kappa;
        sw.alpha = alpha;
      }
      float omega = sw.omega + h * (w.motorTorque - fx * sw.r) / sw.inertia;
      ApplyBrake(omega, sw.brakeStep);
      sw.omega = omega / sw.dampingDivisor;
    }
    body.applyCentralImpulse(linear);
    body.applyTorqueImpulse(angular);
  }
  for (const SubstepWheel& sw : sub) {
    sw.wheel->omega_ = sw.omega;
    if (sw.loaded) {
      sw.wheel->hit_.forwardSlip = sw.kappa;
      sw.wheel->hit_.sidewaysSlip = sw.alpha;
    }
  }
  for (WheelCollider* w : s.wheels) {
    float angle = std::fmod(w->spinAngleDeg_ + w->omega_ * dt * Mathf::Rad2Deg, 360.0f);
    w->spinAngleDeg_ = angle < 0.0f ? angle + 360.0f : angle;
  }
}

}  // namespace rl::physics_detail
