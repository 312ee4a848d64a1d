// The colours the game's screens share, so a prize, a go button or a video mark looks the same on
// every panel.
#pragma once

#include "platform/scene/math.h"

namespace rl::game::widgets {

inline constexpr Color kGold{1.0f, 0.78f, 0.16f, 1.0f};     // prizes, titles and highlights
inline constexpr Color kGlass{0.06f, 0.07f, 0.10f, 0.72f};  // panels over the race
inline constexpr Color kGo{0.16f, 0.72f, 0.30f, 1.0f};      // the way on: continue, claim, free
inline constexpr Color kOrange{1.0f, 0.45f, 0.10f, 1.0f};   // boosts and progress
inline constexpr Color kAdRed{0.92f, 0.15f, 0.12f, 1.0f};   // what plays a video, what is new
inline constexpr Color kClear{1.0f, 1.0f, 1.0f, 0.0f};      // there to take taps or fade in

}  // namespace rl::game::widgets
