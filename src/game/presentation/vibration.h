// Vibration: the three haptic cues the lever, the cars and the screens play.
#pragma once

namespace rl::game {

/// Each cue buzzes only on a mobile device and only with the profile's vibration setting on.
class Vibration {
 public:
  /// 50 ms.
  static void VibratePop();
  /// 100 ms.
  static void VibratePeek();
  /// Two short buzzes: 50 ms on, 50 ms off, 50 ms on.
  static void VibrateNope();
};

}  // namespace rl::game
