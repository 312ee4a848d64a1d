/*
 * Runs particle effects on the CPU. LateUpdate passes the frame time to Simulate, which moves and
 * retires the live particles, then spawns new ones while the system is playing. Play and Stop only
 * switch emission, so particles already in flight finish their lives; Clear removes them at once.
 * ColorAt and SizeAt work out a particle's look from its age and change nothing.
 */
#include "platform/render/particle_system.h"

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

#include <algorithm>
#include <cmath>

namespace rl {

std::vector<ParticleSystem*>& ParticleSystem::Registry() {
  static std::vector<ParticleSystem*> systems;
  return systems;
}

void ParticleSystem::OnEnable() {
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void ParticleSystem::OnDisable() {
  std::erase(Registry(), this);
}

ParticleSystem::~ParticleSystem() {
  std::erase(Registry(), this);
}

void ParticleSystem::Awake() {
  // Each system its own stream, the same on every run.
  seed_ ^= static_cast<uint32_t>(Registry().size() * 2654435761u);
  if (main.playOnAwake) Play(false);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  return GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    // A system already playing is left alone, so repeated calls neither restart its cycle nor fire
    // its burst again.
    if (p->playing_) continue;
    p->playing_ = true;
    p->cycleTime_ = 0.0f;
    p->emitDebt_ = 0.0f;
    p->burstDone_ = false;
  }
}

void ParticleSystem::Stop(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->playing_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

float ParticleSystem::Random01() {
  seed_ = seed_ * 1664525u + 1013904223u;
  // The low bits of this kind of generator repeat quickly, so the top 24 are used. A float holds
  // them exactly, and the result stays below 1.
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  // A direction inside the cone around forward: uniform in angle, then spun around the axis.
  float half = Mathf::Clamp(shape.angle, 0.0f, 180.0f) * Mathf::Deg2Rad;
  // Angle 35 and a draw of 0.5 give 17.5 degrees off the axis. Equal steps in angle cover less
  // area near the axis, so particles are denser there.
  float theta = half * Random01();
  float phi = 2.0f * Mathf::PI * Random01();
  Vector3 local{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
  auto jitter = [&] { return 1.0f + main.randomness * (Random01() * 2.0f - 1.0f); };
  Particle p;
  // The floor keeps age / lifetime in ColorAt and SizeAt from dividing by zero.
  p.lifetime = std::max(0.01f, main.startLifetime * jitter());
  p.size = main.startSize * jitter();
  p.color = main.startColor;
  if (!main.palette.empty()) {
    // With five colours a draw of 0.5 gives 2.5, hence index 2.
    size_t pick =
        std::min(main.palette.size() - 1, static_cast<size_t>(Random01() * static_cast<float>(main.palette.size())));
    p.color = main.palette[pick];
  }
  // In world space the emitter's transform is applied once, at birth, so moving the emitter later
  // leaves these particles behind.
  Vector3 dir = main.worldSpace ? transform().TransformDirection(local) : local;
  Vector3 offset = dir * (shape.radius * Random01());
  p.position = main.worldSpace ? transform().position() + offset : offset;
  p.velocity = dir * (main.startSpeed * jitter());
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  const Vector3 gravity{0.0f, -9.81f * main.gravityModifier, 0.0f};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Retiring before emitting frees room under maxParticles and leaves new particles at age 0 for
  // this frame.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  if (emission.enabled) {
    if (!burstDone_) Emit(emission.burstCount);
    // The fraction carries over between frames: 25 a second at 0.016 seconds adds 0.4, so the
    // third frame reaches 1.2, spawns one and keeps 0.2.
    emitDebt_ += emission.rateOverTime * dt;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
  }
  // Set even with emission disabled, so enabling it mid-cycle does not fire a late burst.
  burstDone_ = true;
  cycleTime_ += dt;
  if (cycleTime_ >= main.duration) {
    if (main.loop) {
      // The overshoot is kept, so 3.02 in a cycle of 3 restarts at 0.02 and the timing does not
      // drift. The lower bound avoids fmod by zero.
      cycleTime_ = std::fmod(cycleTime_, std::max(main.duration, 0.001f));
      burstDone_ = false;
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::LateUpdate() {
  Simulate(Time::deltaTime);
}

Color ParticleSystem::ColorAt(const Particle& p) const {
  float t = Mathf::Clamp01(p.age / p.lifetime);
  const Color& a = p.color;
  const Color& b = main.endColor;
  if (!main.palette.empty()) return a.WithAlpha(main.startColor.a + (b.a - main.startColor.a) * t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float ParticleSystem::SizeAt(const Particle& p) const {
  float t = Mathf::Clamp01(p.age / p.lifetime);
  // With a multiplier of 3, a particle halfway through its life is drawn at twice its starting
  // size.
  return p.size * (1.0f + (main.endSizeMultiplier - 1.0f) * t);
}

}  // namespace rl
