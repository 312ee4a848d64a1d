// The nitro widgets on the race canvas: the two in-race offer buttons at the right edge, and the
// slow-motion panel, a tap surface over the whole screen with the tap meter and its needle above
// the car. Every widget is named after the field that holds it, so a script can tap it.
#pragma once

#include <functional>

namespace rl {
class GameObject;
class Transform;
}  // namespace rl

namespace rl::game {

class HUD;
class NitroPanels;

/// The slow-motion panel, shared by the race screens: a tap surface over the whole screen with the
/// tap meter and its needle above the car. Hidden until the finish shows it.
struct SlowMotionPanelParts {
  GameObject* nitroPanel = nullptr;
  /// The needle; it turns about its foot.
  Transform* nitroIbre = nullptr;
};
/// Builds the panel on `screen`; `onTap` runs on every tap.
SlowMotionPanelParts BuildSlowMotionPanel(Transform& screen, std::function<void()> onTap);

/// Adds the nitro widgets on top of `hud`'s canvas with their NitroPanels component, binds the
/// rocket-launch button and the start of the offer's wait at tap to play, and registers the
/// engine's fire effects.
NitroPanels& PlaceNitroPanels(HUD& hud);

}  // namespace rl::game
