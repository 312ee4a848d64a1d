// ShiftGrade: how well a shift was timed, judged from the torque curves at the speed it came.
#pragma once

#include "game/vehicle/drivetrain.h"

#include <algorithm>

namespace rl::game {

enum class ShiftGrade {
  Good,     // the gear engaged pulls at least as hard as the one left
  Early,    // the gear left still pulled harder
  OverRev,  // the engine was past the over-rev ratio
};

/// The grade's colour as the chart shows it and the automation state names it: "green", "amber", "red".
const char* ShiftGradeColour(ShiftGrade grade);

/// Grades a shift from gear `from` to gear `to` (both forward gears in the tables) at `kmh`. The
/// engine past kOverRevRatio in either gear (the gear left on the way up, the gear engaged on the
/// way down) is over-rev; otherwise the shift is good when the gear engaged pulls at least as hard
/// as the gear left, and early when it pulls less.
template <RecordVariant V>
ShiftGrade GradeShift(const TorqueAdjustment<V>& rec, int from, int to, float kmh) {
  const float ratio = std::max(RawGearRatio(rec, from, kmh), RawGearRatio(rec, to, kmh));
  if (ratio > kOverRevRatio) return ShiftGrade::OverRev;
  return GearPull(rec, to, kmh) >= GearPull(rec, from, kmh) ? ShiftGrade::Good : ShiftGrade::Early;
}

}  // namespace rl::game
