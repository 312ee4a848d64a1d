// The result panels' layout on the race canvas: the prize above the result panel with the triple
// and single collect buttons below it (the retry pair after a loss), the new-car offer over
// everything, and the coin that flies to the counter. Widgets carry the names of the fields that
// hold them.
#pragma once

#include "platform/tween/animation_curve.h"

namespace rl {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace rl

namespace rl::game {

class HUD;
class ResultPanels;

/// The result panel's widgets, shared by the race screens: the prize with its coin pile (where the
/// flying coins start), the win's collect pair and the loss's retry pair, and the panel's title.
struct ResultPanelParts {
  GameObject* levelCashPanel = nullptr;
  RectTransform* startRect = nullptr;
  Button* watchAdsButton = nullptr;
  Button* noThanksVictoryButton = nullptr;
  Button* speedUpTryAgainButton = nullptr;
  Button* noThanksFailedButton = nullptr;
  Text* resultTitle = nullptr;
};
/// Builds the parts around `victoryPanel` (a modal whose box and title carry its name); the
/// buttons are left for their screen to bind.
ResultPanelParts BuildResultPanelParts(GameObject& victoryPanel);
/// The coin picture that flies to the counter.
GameObject* FlyingCoin();
/// Where the coins land: the counter's coin, else the counter itself; null without a counter.
RectTransform* CounterTarget(Text* cashText);
/// The ease of the coins' burst out of the prize.
AnimationCurve CoinBurstCurve();

/// Adds the result panels to `hud`'s canvas, around its `victoryPanel`, with their controller.
ResultPanels* PlaceResultPanels(HUD& hud);

}  // namespace rl::game
