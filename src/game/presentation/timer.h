// Timer: a countdown run by the frame clock (the failure panels' countdown).
#pragma once

#include "platform/scene/component.h"

namespace rl::game {

class Timer : public Component {
 public:
  /// Length of the countdown, seconds.
  float totalSeconds = 0.0f;
  /// Copy of the last duration set (for display fractions).
  float totalSecondsPublic = 0.0f;
  /// Scaled seconds counted since Run().
  float elapsedSeconds = 0.0f;
  bool running = false;
  bool started = false;

  /// Sets the length, seconds; ignored while the countdown runs.
  void Duration(float seconds);
  /// Starts counting from 0; does nothing without a positive length.
  void Run();
  void Stop();
  /// Lengthens (or, negative, shortens) the countdown, also while it runs.
  void AddTime(float seconds);

  bool Running() const { return running; }
  /// Ran out on its own: started and no longer running.
  bool Finished() const { return started && !running; }
  /// Seconds left while running, else 0.
  float SecondsLeft() const { return running ? totalSeconds - elapsedSeconds : 0.0f; }

  void Update() override;
};

}  // namespace rl::game
