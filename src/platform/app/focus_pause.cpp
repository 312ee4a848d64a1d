/*
 * Folds focus and minimise changes into one paused state, and swaps the global time scale with the
 * held one when that state flips.
 */
#include "platform/app/focus_pause.h"

#include "platform/time/time.h"

namespace rl {

void FocusPause::SetFocused(bool focused) {
  focused_ = focused;
  Update();
}

void FocusPause::SetMinimised(bool minimised) {
  minimised_ = minimised;
  Update();
}

void FocusPause::EndFrame() {
  // A zero scale counts as the pause's own and leaves held_ alone.
  if (!paused_ || Time::timeScale == 0.0f) return;
  held_ = Time::timeScale;
  Time::timeScale = 0.0f;
}

void FocusPause::Update() {
  const bool away = !focused_ || minimised_;
  if (away == paused_) return;
  paused_ = away;
  if (paused_) {
    held_ = Time::timeScale;
    Time::timeScale = 0.0f;
  } else {
    Time::timeScale = held_;
  }
  if (mute_) mute_(paused_);
}

}  // namespace rl
