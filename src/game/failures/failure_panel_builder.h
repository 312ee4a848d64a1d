// The failure panels as the race screen places them, each a full-screen dimmer over the race with
// a box in the middle: title, picture, the countdown ring around the seconds left, the continue
// button that plays a video and, under it, the try-again link that appears when the countdown
// runs out. Every widget is named after the field that holds it, so a script can tap it.
#pragma once

namespace rl {
class Button;
}

namespace rl::game {

class FailurePanels;
class HUD;

/// Adds the explosion and fuel panels on top of `hud`'s canvas with their FailurePanels
/// component, and binds the race screen's retry button, both more-fuel buttons and the oil bar's
/// refresh at tap to play.
FailurePanels& PlaceFailurePanels(HUD& hud);

/// Binds the lost race's result-panel buttons: restart with the boost for a video, or try again.
void BindLostRaceButtons(FailurePanels& panels, Button& speedUpTryAgainButton, Button& noThanksFailedButton);

}  // namespace rl::game
