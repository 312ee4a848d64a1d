// ParticleSystem: puffs, smoke, flames, confetti, sparkles and explosions as camera-facing soft
// quads. Simulated every frame (headless runs too, so its state reads the same); Play and Stop
// reach the child systems as the common engine's do.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

#include <cstdint>
#include <vector>

namespace rl {

class ParticleSystem : public Component {
 public:
  struct MainModule {
    /// Seconds of one emission cycle; `loop` starts the next one.
    float duration = 5.0f;
    bool loop = true;
    /// Seconds each particle lives, its speed in metres per second and size in metres.
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.5f;
    /// Random spread of size and speed, as a fraction (0.2 = ±20 %).
    float randomness = 0.2f;
    Color startColor = Color::White();
    /// Colour at the end of a particle's life (fading alpha, embers cooling).
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// When not empty, each particle takes one of these colours at random and keeps its hue,
    /// only its alpha running from startColor's to endColor's (confetti).
    std::vector<Color> palette;
    float endSizeMultiplier = 1.0f;
    /// Multiples of 9.81 m/s² pulling down.
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    bool playOnAwake = true;
    /// World: particles stay where they were emitted; Local: they move with the object.
    bool worldSpace = true;
  };
  struct EmissionModule {
    bool enabled = true;
    /// Particles per second.
    float rateOverTime = 10.0f;
    /// Particles at the start of each cycle.
    int burstCount = 0;
  };
  struct ShapeModule {
    /// Half-angle in degrees of the cone around the object's forward axis; 180 emits every way.
    float angle = 25.0f;
    /// Metres around the object's position the particles start from.
    float radius = 0.1f;
  };
  struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color = Color::White();
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;

  void Play(bool withChildren = true);
  /// Stops emitting; the particles in flight live out their lives.
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  /// Emits `count` particles at once.
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emission.enabled; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// A particle's colour and size at its age (start to end over its life).
  Color ColorAt(const Particle& p) const;
  float SizeAt(const Particle& p) const;

  /// Advances the particles by `dt` seconds (LateUpdate does it with the frame's scaled time).
  void Simulate(float dt);

  void Awake() override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  ~ParticleSystem() override;
  static const std::vector<ParticleSystem*>& all() { return Registry(); }

 private:
  static std::vector<ParticleSystem*>& Registry();
  float Random01();
  void Spawn();
  std::vector<ParticleSystem*> Family(bool withChildren);
  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  bool burstDone_ = false;
  uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace rl
