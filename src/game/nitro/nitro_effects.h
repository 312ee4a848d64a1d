// The engine's fire effects the car places by name: "FlameStreamLong", the flame that licks out of
// an overheating engine, and "NukeExplosionFire", the blast of a blown one.
#pragma once

namespace rl::game {

inline constexpr const char* kOverheatFlameTemplate = "FlameStreamLong";
inline constexpr const char* kEngineExplosionTemplate = "NukeExplosionFire";

/// Registers both templates (once).
void RegisterNitroEffects();

}  // namespace rl::game
