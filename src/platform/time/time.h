// Time: the frame's clock values, written by the engine at the start of every frame.
// Game code reads them as the common engine's static properties; only timeScale and
// fixedDeltaTime are the game's to set.
#pragma once

#include <cstdint>

namespace rl {

struct Time {
  /// Seconds of scaled time this frame (inside FixedUpdate: fixedDeltaTime).
  static inline float deltaTime = 0.0f;
  /// Seconds of real time this frame, unaffected by timeScale.
  static inline float unscaledDeltaTime = 0.0f;
  /// Multiplier of game time; 0 stops fixed steps and scaled waits.
  static inline float timeScale = 1.0f;
  /// Seconds per physics step.
  static inline float fixedDeltaTime = 0.02f;
  /// Largest scaled step of one frame, so a stall never runs hundreds of physics steps.
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  /// Scaled seconds since start-up, at the start of this frame.
  static inline float time = 0.0f;
  static inline double timeAsDouble = 0.0;
  static inline float unscaledTime = 0.0f;
  static inline float fixedTime = 0.0f;
  /// Real seconds since the application launched (simulated in headless runs).
  static inline float realtimeSinceStartup = 0.0f;
  /// Frames begun since start-up.
  static inline int frameCount = 0;
  /// True while the fixed steps of a frame run.
  static inline bool inFixedTimeStep = false;

  /// Back to start-up values (a new engine).
  static void Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    time = unscaledTime = fixedTime = realtimeSinceStartup = 0.0f;
    timeAsDouble = 0.0;
    frameCount = 0;
    inFixedTimeStep = false;
  }
};

}  // namespace rl
