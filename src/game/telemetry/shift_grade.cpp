/*
 * Turns a shift's grade into a colour name, with red for a value outside the enum.
 */
#include "game/telemetry/shift_grade.h"

namespace rl::game {

const char* ShiftGradeColour(ShiftGrade grade) {
  switch (grade) {
    case ShiftGrade::Good:
      return "green";
    case ShiftGrade::Early:
      return "amber";
    case ShiftGrade::OverRev:
      return "red";
  }
  return "red";
}

}  // namespace rl::game
