// The result panels' layout on the race canvas: the prize above the result panel with the triple
// and single collect buttons below it (the retry pair after a loss), the new-car offer over
// everything, and the coin that flies to the counter. Widgets carry the names of the fields that
// hold them.
#pragma once

namespace rl::game {

class HUD;
class ResultPanels;

/// Adds the result panels to `hud`'s canvas, around its `victoryPanel`, with their controller.
ResultPanels* PlaceResultPanels(HUD& hud);

}  // namespace rl::game
