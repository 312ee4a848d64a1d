// FocusPause: the game holds still while its window is in the background (focus lost or
// minimised): time scale 0 and sound muted; on return it goes on at the time scale that held
// before (a slow-motion finish stays slow, an advertisement's freeze stays frozen), not at 1.
#pragma once

#include <functional>
#include <utility>

namespace rl {

class FocusPause {
 public:
  /// `mute` is told true when the sound must stop and false when it may play again.
  explicit FocusPause(std::function<void(bool)> mute) : mute_(std::move(mute)) {}

  void SetFocused(bool focused);
  void SetMinimised(bool minimised);
  /// At the end of every frame: a time scale the game set meanwhile (an advertisement that ended
  /// in the background) becomes the one to return to, and the game stays still.
  void EndFrame();

  bool paused() const { return paused_; }
  /// The time scale the game goes on at when it returns.
  float heldTimeScale() const { return held_; }

 private:
  void Update();
  std::function<void(bool)> mute_;
  bool focused_ = true;
  bool minimised_ = false;
  bool paused_ = false;
  float held_ = 1.0f;
};

}  // namespace rl
