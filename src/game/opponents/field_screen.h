// The parts of the race screen the opponent field fills: the top bar that carries the opponents'
// progress bars and the result panel's ranking rows. The screen builds on the race controllers,
// so it implements this link and registers it while it lives (as it does for the cars).
#pragma once

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <span>

namespace rl {
class Transform;
}

namespace rl::game {

class FieldScreen {
 public:
  virtual ~FieldScreen() = default;
  /// `upperPanel`, the in-race top bar, or null.
  virtual Transform* upperPanel() const = 0;
  /// `rankingPanelPoses`: one row per place, each an image with a text as its first child.
  virtual std::span<const Ref<GameObject>> rankingPanelPoses() const = 0;

  /// The main race screen's link while it lives, else null.
  static inline FieldScreen* main = nullptr;
  /// The event race screen's, the same way.
  static inline FieldScreen* event = nullptr;
};

}  // namespace rl::game
