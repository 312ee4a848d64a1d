/*
 * Fills a ParticleSystem's settings for one effect per function. Only the named fields are
 * written, so the others keep whatever the system held before.
 */
#include "platform/render/particle_presets.h"

namespace rl::particles {

void ExhaustPuffs(ParticleSystem& ps) {
  ps.main.startLifetime = 0.8f;
  ps.main.startSpeed = 1.5f;
  ps.main.startSize = 0.3f;
  ps.main.endSizeMultiplier = 3.0f;
  ps.main.startColor = {0.75f, 0.75f, 0.75f, 0.55f};
  ps.main.endColor = {0.9f, 0.9f, 0.9f, 0.0f};
  // Negative gravity lifts the puffs, here by 0.05 × 9.81, about 0.49 per second squared.
  ps.main.gravityModifier = -0.05f;
  ps.emission.rateOverTime = 25.0f;
  ps.shape.angle = 12.0f;
  ps.shape.radius = 0.05f;
}

void TyreSmoke(ParticleSystem& ps) {
  ps.main.startLifetime = 2.0f;
  ps.main.startSpeed = 1.0f;
  ps.main.startSize = 0.8f;
  // Puffs grow from 0.8 to 3.2. At 40 a second for about 2 seconds, some 80 are alive at once.
  ps.main.endSizeMultiplier = 4.0f;
  ps.main.startColor = {0.95f, 0.95f, 0.95f, 0.5f};
  ps.main.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
  ps.main.gravityModifier = -0.02f;
  ps.emission.rateOverTime = 40.0f;
  ps.shape.angle = 40.0f;
  ps.shape.radius = 0.3f;
}

void Flame(ParticleSystem& ps) {
  ps.main.startLifetime = 0.25f;
  // Speed 8 over 0.25 seconds makes a jet roughly 2 units long.
  ps.main.startSpeed = 8.0f;
  ps.main.startSize = 0.35f;
  ps.main.endSizeMultiplier = 0.4f;
  ps.main.startColor = {1.0f, 0.9f, 0.4f, 1.0f};
  ps.main.endColor = {0.9f, 0.15f, 0.05f, 0.0f};
  ps.emission.rateOverTime = 120.0f;
  ps.shape.angle = 6.0f;
  ps.shape.radius = 0.05f;
}

void Confetti(ParticleSystem& ps) {
  ps.main.loop = false;
  ps.main.duration = 3.0f;
  ps.main.startLifetime = 3.0f;
  ps.main.startSpeed = 12.0f;
  ps.main.startSize = 0.18f;
  ps.main.randomness = 0.4f;
  // With a palette set, ColorAt takes only the alpha from startColor and endColor; the hue comes
  // from the palette.
  ps.main.startColor = Color::White();
  ps.main.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
  ps.main.palette = {{0.95f, 0.2f, 0.25f, 1.0f},
                     {0.2f, 0.6f, 0.95f, 1.0f},
                     {0.98f, 0.85f, 0.15f, 1.0f},
                     {0.3f, 0.85f, 0.35f, 1.0f},
                     {0.8f, 0.35f, 0.9f, 1.0f}};
  ps.main.gravityModifier = 0.35f;
  ps.main.maxParticles = 400;
  // No steady rate: all 150 pieces come from the burst, well under the limit of 400.
  ps.emission.rateOverTime = 0.0f;
  ps.emission.burstCount = 150;
  ps.shape.angle = 35.0f;
  ps.shape.radius = 0.5f;
}

void Sparkles(ParticleSystem& ps) {
  ps.main.startLifetime = 0.9f;
  ps.main.startSpeed = 0.6f;
  ps.main.startSize = 0.12f;
  ps.main.randomness = 0.5f;
  ps.main.startColor = {1.0f, 0.97f, 0.7f, 1.0f};
  ps.main.endColor = {1.0f, 0.85f, 0.3f, 0.0f};
  ps.main.gravityModifier = -0.05f;
  ps.emission.rateOverTime = 18.0f;
  // A half angle of 180 degrees opens the cone to every direction.
  ps.shape.angle = 180.0f;
  ps.shape.radius = 0.6f;
}

void Explosion(ParticleSystem& ps) {
  ps.main.loop = false;
  ps.main.duration = 1.5f;
  ps.main.startLifetime = 1.2f;
  ps.main.startSpeed = 7.0f;
  ps.main.startSize = 1.2f;
  ps.main.endSizeMultiplier = 2.5f;
  // Lifetimes spread from 0.78 to 1.62 seconds, so some particles outlast the 1.5 second cycle;
  // Simulate goes on ageing them after playback ends.
  ps.main.randomness = 0.35f;
  ps.main.startColor = {1.0f, 0.75f, 0.25f, 1.0f};
  ps.main.endColor = {0.2f, 0.15f, 0.12f, 0.0f};
  ps.main.gravityModifier = -0.1f;
  ps.emission.rateOverTime = 0.0f;
  ps.emission.burstCount = 80;
  ps.shape.angle = 180.0f;
  ps.shape.radius = 0.4f;
}

}  // namespace rl::particles
