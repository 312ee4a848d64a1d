#include "game/vehicle/vehicle_records.h"

namespace rl::game {

std::array<GearCurve, kRecordGears> DefaultGearCurves(RecordVariant variant) {
  if (variant == RecordVariant::Plain) {
    // The opponents' curves at power coefficient 1: each gear falls to 0 at its band's end.
    std::array<GearCurve, kRecordGears> g{
        GearCurve{{0, 1.5f}, {10, 2}, {30, 0}},
        GearCurve{{0, 0.2f}, {30, 1}, {45, 0}},
        GearCurve{{0, 0.2f}, {45, 1}, {60, 0}},
    };
    for (int gear = 4; gear <= kRecordGears; ++gear)
      g[gear - 1] = GearCurve{{15.0f * (gear - 3), 0}, {15.0f * gear, 1}, {15.0f * (gear + 1), 0}};
    return g;
  }
  // Player and event cars: gears 1 to 9 keep some pull past their peak.
  return {
      GearCurve{{0, 1.5f}, {10, 2}, {46, 0.3f}},     GearCurve{{0, 0.2f}, {30, 1}, {70, 0.5f}},
      GearCurve{{0, 0.2f}, {45, 1}, {90, 0.5f}},     GearCurve{{15, 0}, {60, 1}, {110, 0.5f}},
      GearCurve{{30, 0}, {75, 1}, {125, 0.5f}},      GearCurve{{45, 0}, {90, 1}, {140, 0.5f}},
      GearCurve{{60, 0}, {105, 1}, {155, 0.5f}},     GearCurve{{75, 0}, {120, 1}, {170, 0.5f}},
      GearCurve{{90, 0}, {135, 1}, {185, 0.5f}},     GearCurve{{105, 0}, {150, 1}, {165, 0}},
      GearCurve{{120, 0}, {165, 1}, {180, 0}},       GearCurve{{135, 0}, {180, 1}, {195, 0}},
  };
}

}  // namespace rl::game
