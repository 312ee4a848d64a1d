// Ready settings for the effects the race shows, applied to a ParticleSystem: exhaust puffs,
// tyre smoke, flames, confetti, sparkles and an explosion. Content picks one and adjusts it.
#pragma once

#include "platform/render/particle_system.h"

namespace rl::particles {

/// Small grey puffs drifting back from the exhaust.
void ExhaustPuffs(ParticleSystem& ps);
/// Thick white smoke that grows and lingers (wheel spin, burnouts).
void TyreSmoke(ParticleSystem& ps);
/// A fast, short-lived stream of fire cooling from yellow to red (nitro, an overheated engine).
void Flame(ParticleSystem& ps);
/// One burst of bright paper bits thrown up and falling back (the finish).
void Confetti(ParticleSystem& ps);
/// Twinkles around the object that rise and fade (rewards, upgrades).
void Sparkles(ParticleSystem& ps);
/// One burst of fire in every direction, slowing and darkening (a blown engine).
void Explosion(ParticleSystem& ps);

}  // namespace rl::particles
