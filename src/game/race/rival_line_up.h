// RivalLineUp: the pre-race screen names every rival of the race with the colour that marks it on
// the progress bar, so each one is on screen before the start on any screen shape, whether the
// camera shows its car or not.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

#include <vector>

namespace rl::game {

class RivalLineUp : public Component {
 public:
  // Editor data: one card a rival's place, each with its colour chip and name.
  std::vector<Ref<GameObject>> cards;
  std::vector<Ref<Image>> chips;
  std::vector<Ref<Text>> names;

  /// Fills the cards once the race controller has placed the field (after the screen's own start).
  void Update() override;

 private:
  bool filled_ = false;
};

}  // namespace rl::game
