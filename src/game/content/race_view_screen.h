// The race view's canvas: speed lines, the place and leader gap, rival markers.
#pragma once

namespace rl::game {

class RaceView;

/// Places the race view under the race screen's widgets (its canvas draws first).
RaceView* PlaceRaceView();

}  // namespace rl::game
