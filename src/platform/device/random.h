// Random: the game's seedable random numbers (one shared generator, main thread only).
#pragma once

#include "platform/scene/math.h"

#include <array>
#include <cstdint>

namespace rl {

/// One deterministic generator for the whole game: the same seed gives the same sequence on every
/// machine. Until InitState is called (the device services call it with `--seed`) it seeds itself from
/// the system.
class Random {
 public:
  /// The generator's whole state, to save and restore a sequence.
  struct State {
    std::array<uint32_t, 4> s{};
  };

  static void InitState(uint64_t seed);
  /// The seed of the last InitState (or of the automatic seeding).
  static uint64_t seed();
  static State state();
  static void SetState(const State& state);

  /// A whole number in [minInclusive, maxExclusive), uniform; minInclusive when max <= min.
  static int Range(int minInclusive, int maxExclusive);
  /// A float in [minInclusive, maxInclusive], both ends included (the ends may come in either order).
  static float Range(float minInclusive, float maxInclusive);
  /// A float in [0, 1], both ends included.
  static float value();
  /// A colour from uniform draws of hue, saturation and value within the ranges (each 0..1), opaque.
  static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                        float valueMax);
  static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                        float valueMax, float alphaMin, float alphaMax);
  /// Any hue, saturation and value.
  static Color ColorHSV() { return ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f); }
  /// A point inside or on the circle of radius 1, uniform over its area.
  static Vector2 insideUnitCircle();

  /// The next 32 random bits.
  static uint32_t NextBits();
};

/// Hue, saturation and value (each 0..1; hue wraps) to an opaque RGB colour.
Color HSVToRGB(float hue, float saturation, float value);
/// An RGB colour to hue (0..1), saturation and value.
void RGBToHSV(const Color& color, float& hue, float& saturation, float& value);

/// A unit float from 32 random bits: the top 24 bits over 2^24 - 1, so 0 and 1 are both reachable.
float UnitFloatFromBits(uint32_t bits);

/// The float range's mapping of a unit draw `t` (0..1) onto [a, b]: exact at both ends, never outside.
float MapToRange(float a, float b, float t);

}  // namespace rl
