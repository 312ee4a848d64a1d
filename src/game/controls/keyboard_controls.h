// KeyboardControls: the race played without a pointer. Every key does what a finger would do on
// the screen as it stands, through the same pointer path (FingerGestures), so a key can reach
// nothing a finger could not, and races and analytics are a finger's:
//   Space, Return  a tap on the screen's main button (tap to play, collect, continue); on a panel
//                  that offers an advertisement, the choice without one
//   Up/W, Down/S   one gear up or down, as the drive mode moves the lever (drag, tap or swipe)
//   Escape         opens or closes the settings
#pragma once

#include "game/controls/finger_gestures.h"
#include "platform/scene/component.h"

#include <deque>

namespace rl::game {

class KeyboardControls : public Component {
 public:
  /// The screen's main buttons, topmost first; the first one a finger could tap now is tapped.
  /// None of them starts an advertisement.
  static const std::vector<const char*>& MainButtons();
  /// Key presses waiting for the finger at most; more are dropped, as a finger can keep up with none.
  static constexpr size_t kMaxWaiting = 4;

  void Update() override;

 private:
  enum class Action { Main, GearUp, GearDown, Settings };
  /// Queues the finger's gesture for `action`; false when the screen offers nothing for it.
  bool Perform(Action action);
  bool TapReachable(const char* name);

  FingerGestures finger_;
  std::deque<Action> waiting_;
};

}  // namespace rl::game
