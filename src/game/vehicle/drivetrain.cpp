/*
 * Computes how far a car's gearing is stretched and builds its gear curves and speed tables from
 * that factor. The player's factor comes from the engine upgrade or the boost, the opponents' from
 * the level and the kind of race. Stretching moves speeds and leaves the pull values alone, so a
 * stronger car holds each gear to a higher speed. Curves and tables must take the same factor, or
 * shift points would drift away from the torque peaks.
 */
#include "game/vehicle/drivetrain.h"

#include <algorithm>

namespace rl::game {

namespace {
// One gear's torque curve as three keys of {speed in curve units, pull}.
struct KeyRow {
  CurveKey a, b, c;
};
// The player's gears before stretching; 9 to 12 are never engaged.
constexpr KeyRow kPlayerKeys[kRecordGears] = {
    {{0, 1.8f}, {10, 2}, {35, 0.2f}},   {{5, 0.2f}, {35, 1}, {50, 0.2f}},    {{5, 0.2f}, {50, 1}, {70, 0.2f}},
    {{30, 0}, {65, 1}, {75, 0.2f}},     {{30, 0}, {75, 1}, {85, 0.2f}},      {{45, 0}, {85, 1}, {95, 0.2f}},
    {{50, 0.1f}, {85, 1}, {100, 0.2f}}, {{50, 0.3f}, {90, 1.3f}, {105, 0.4f}}, {{50, 0.1f}, {85, 1}, {100, 0.2f}},
    {{105, 0}, {150, 1}, {165, 0}},     {{120, 0}, {165, 1}, {180, 0}},      {{135, 0}, {180, 1}, {195, 0}},
};
constexpr std::array<float, kRecordGears> kPlayerMin{0, 15, 35, 45, 65, 75, 80, 85, 80, 140, 155, 170};
constexpr std::array<float, kRecordGears> kPlayerIdeal{10, 35, 50, 65, 75, 80, 85, 90, 85, 150, 165, 180};
constexpr std::array<float, kRecordGears> kPlayerMax{30, 45, 60, 70, 77, 85, 90, 95, 90, 185, 205, 225};

// Unstretched, gear 2 shifts up above 30 + 7 = 37 units and gear 3 drops back below 45 - 15 = 30,
// so a small loss of speed after that shift does not undo it.
constexpr std::array<float, kRecordGears> kOpponentMin{0, 15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165};
constexpr std::array<float, kRecordGears> kOpponentIdeal{10, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180};
constexpr std::array<float, kRecordGears> kOpponentMax{30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180, 195};

std::array<float, kRecordGears> Scaled(const std::array<float, kRecordGears>& table, float factor) {
  std::array<float, kRecordGears> out{};
  for (int i = 0; i < kRecordGears; ++i) out[i] = table[i] * factor;
  return out;
}
}  // namespace

float PlayerGearScale(int engineUpgrade, bool tryAgainBoost) {
  // The boost replaces the upgrade's share and does not add to it: upgrade 10 gives 1.14, and with
  // the boost 1.2.
  return tryAgainBoost ? 1.2f : 1.0f + 0.014f * static_cast<float>(engineUpgrade);
}

GearTables PlayerGearTables(float scale) {
  GearTables t;
  for (int g = 0; g < kRecordGears; ++g) {
    const KeyRow& k = kPlayerKeys[g];
    // At scale 1.14 the second gear's peak moves from 35 to 39.9 units and its value stays 1.
    t.gears[g] = GearCurve{{k.a.time * scale, k.a.value}, {k.b.time * scale, k.b.value}, {k.c.time * scale, k.c.value}};
  }
  t.minVelocityGears = Scaled(kPlayerMin, scale);
  t.idealVelocityGears = Scaled(kPlayerIdeal, scale);
  t.maxVelocityGears = Scaled(kPlayerMax, scale);
  return t;
}

float OpponentPowerCoefficient(int level, bool mainRace, int bossLevelDensity, bool eventRace) {
  float a = 1.0f + 0.0024f * static_cast<float>(level);
  if (mainRace) {
    // The density test comes first and keeps the remainder from dividing by zero. Level 20 with
    // density 10 is a boss level and gives 1.098 where an ordinary level 20 gives 1.048.
    if (bossLevelDensity >= 1 && level % bossLevelDensity == 0) a = 1.0f + 0.05f + 0.0024f * static_cast<float>(level);
  } else if (eventRace) {
    a = 1.0f;
  }
  // The cap takes hold from level 134 on ordinary levels and from 113 on boss levels.
  return std::clamp(a, 1.0f, 1.32f);
}

GearTables OpponentGearTables(float c) {
  GearTables t;
  const std::array<GearCurve, kRecordGears> plain = DefaultGearCurves(RecordVariant::Plain);
  for (int g = 0; g < kRecordGears; ++g) t.gears[g] = plain[g].ScaledInTime(c);
  t.minVelocityGears = Scaled(kOpponentMin, c);
  t.idealVelocityGears = Scaled(kOpponentIdeal, c);
  t.maxVelocityGears = Scaled(kOpponentMax, c);
  return t;
}

}  // namespace rl::game
