// What the race screen asks of the car shop it opens. The shop builds on the race screen (it hands
// the canvas back and refreshes the upgrade buttons when it closes), so it implements this link
// and the race screen finds it on the shop's canvas.
#pragma once

namespace rl::game {

class ShopScreen {
 public:
  virtual ~ShopScreen() = default;
  /// Shows category page 0, 1 or 2; any other value does nothing.
  virtual void SelectCategory(int catIndex) = 0;
  /// Counts the shop's coin counter to the profile's coins.
  virtual void CashTextAnimate() = 0;
};

}  // namespace rl::game
