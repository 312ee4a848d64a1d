// The player's cars' paint: what their 3D bodies wear and what their pictures on the panels show.
#pragma once

#include "game/core/game_manager.h"
#include "platform/scene/math.h"

#include <array>

namespace rl::game {

struct CarPaint {
  Color body;
  Color stripe;
  bool spoiler;
};

inline constexpr Color kCarPaintWhite{0.95f, 0.95f, 0.95f, 1.0f};
inline constexpr Color kCarPaintBlack{0.08f, 0.08f, 0.09f, 1.0f};

// 0-5 ordinary, 6-11 boss cars, 12-14 event prizes.
inline constexpr std::array<CarPaint, kCarCount> kCarPaints{{
    {{0.80f, 0.10f, 0.10f, 1}, kCarPaintWhite, true},           // 0 red
    {{0.10f, 0.35f, 0.85f, 1}, kCarPaintWhite, false},          // 1 blue
    {{0.95f, 0.75f, 0.10f, 1}, kCarPaintBlack, true},           // 2 yellow
    {{0.15f, 0.60f, 0.25f, 1}, kCarPaintWhite, false},          // 3 green
    {{0.95f, 0.45f, 0.05f, 1}, kCarPaintBlack, true},           // 4 orange
    {{0.85f, 0.85f, 0.88f, 1}, {0.8f, 0.1f, 0.1f, 1}, false},   // 5 silver
    {{0.10f, 0.10f, 0.12f, 1}, {0.9f, 0.75f, 0.1f, 1}, true},   // 6 boss black and gold
    {{0.55f, 0.05f, 0.60f, 1}, kCarPaintWhite, true},           // 7 boss purple
    {{0.05f, 0.55f, 0.60f, 1}, kCarPaintBlack, true},           // 8 boss teal
    {{0.60f, 0.02f, 0.05f, 1}, kCarPaintBlack, true},           // 9 boss crimson
    {{0.95f, 0.95f, 0.95f, 1}, {0.1f, 0.35f, 0.85f, 1}, true},  // 10 boss white
    {{0.20f, 0.20f, 0.22f, 1}, {0.95f, 0.3f, 0.05f, 1}, true},  // 11 boss graphite
    {{0.95f, 0.20f, 0.55f, 1}, kCarPaintWhite, true},           // 12 event pink
    {{0.35f, 0.85f, 0.15f, 1}, kCarPaintBlack, true},           // 13 event lime
    {{0.85f, 0.65f, 0.20f, 1}, kCarPaintWhite, true},           // 14 event gold
}};

}  // namespace rl::game
