// The simulated ad network on screen: the full-screen advertisement while an interstitial or a
// rewarded video plays, and the banner strip while the network shows its banner. Both follow the
// network's state every frame and act only through the viewer's taps the network offers.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "sdk/ad_network.h"

namespace rl::game {

/// The close button of a playing advertisement appears once `skipSeconds` of it have played,
/// the moment a viewer who skips does so.
bool AdSkipAllowed(const AdShowing& showing, const AdNetworkSettings& settings, double now);

/// Whole seconds left on the advertisement's countdown, rounded up (0 once it is due to end).
int AdSecondsLeft(const AdShowing& showing, double now);

/// Sits on the overlay's root canvas, which stays active; shows and hides the parts below it.
class AdOverlay : public Component {
 public:
  /// The full-screen advertisement; a tap anywhere on it is a tap on the advertisement.
  Ref<GameObject> fullScreen;
  Ref<Text> countdownText;
  /// A ring emptying as the countdown runs.
  Ref<Image> countdownRing;
  Ref<GameObject> skipButton;
  /// Told only on rewarded videos: what watching to the end earns.
  Ref<GameObject> rewardNote;
  Ref<Transform> callToAction;
  /// The banner strip, laid over the race screen's banner placeholder when there is one.
  Ref<GameObject> banner;

  void LateUpdate() override;

 private:
  void ShowFullScreen(const AdShowing& showing, const SimulatedAdNetwork& network, double now);
  void PlaceBanner();
};

/// Builds the overlay's canvas above every screen of the scene, both parts hidden.
AdOverlay* PlaceAdOverlay();

}  // namespace rl::game
