// The parts of the race screen the opponent field fills: the top bar that carries the opponents'
// progress bars and the result panel's ranking rows. The screen builds on the race controllers,
// so it registers its parts here while it lives.
#pragma once

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

#include <vector>

namespace rl::game {

struct FieldScreen {
  /// `upperPanel`: the in-race top bar.
  Ref<Transform> upperPanel;
  /// `rankingPanelPoses`: one row per place, each an image with a text as its first child.
  std::vector<Ref<GameObject>> rankingPanelPoses;

  /// The main race screen's parts while it lives, else null.
  static inline FieldScreen* main = nullptr;
};

}  // namespace rl::game
