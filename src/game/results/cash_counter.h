// The coin counter's animation, shared by the race screen and the shop: a bump of the label while
// its number counts to the profile's coins.
#pragma once

namespace rl {
class Text;
}

namespace rl::game {

/// Counts `cashText` from the number it shows to `GameManager.TotalCoin` over 0.25 s, scaling it to
/// 1.25 and back meanwhile.
void CashTextAnimate(Text& cashText);

}  // namespace rl::game
