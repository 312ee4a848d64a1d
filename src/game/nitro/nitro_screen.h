// The nitro widgets on the race canvas: the two in-race offer buttons at the right edge, and the
// slow-motion panel, a tap surface over the whole screen with the tap meter and its needle above
// the car. Every widget is named after the field that holds it, so a script can tap it.
#pragma once

namespace rl::game {

class HUD;
class NitroPanels;

/// Adds the nitro widgets on top of `hud`'s canvas with their NitroPanels component, binds the
/// rocket-launch button and the start of the offer's wait at tap to play, and registers the
/// engine's fire effects.
NitroPanels& PlaceNitroPanels(HUD& hud);

}  // namespace rl::game
