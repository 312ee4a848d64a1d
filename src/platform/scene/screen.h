// Screen: the size and density of the display the game draws on, as the common engine reports them.
// The window sets it when it opens or resizes; headless runs and tests keep a phone-sized default.
#pragma once

namespace rl {

struct Screen {
  /// Pixels across (x).
  static inline int width = 1080;
  /// Pixels down (y).
  static inline int height = 2340;
  /// Dots per inch.
  static inline float dpi = 440.0f;

  static void Set(int widthPx, int heightPx, float dotsPerInch = 440.0f) {
    width = widthPx > 0 ? widthPx : 1;
    height = heightPx > 0 ? heightPx : 1;
    dpi = dotsPerInch;
  }
  /// Back to the headless default: a 1080 × 2340 portrait phone at 440 dpi.
  static void Reset() { Set(1080, 2340, 440.0f); }
};

}  // namespace rl
