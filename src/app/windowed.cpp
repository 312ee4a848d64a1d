// The windowed run (filled in by the renderer): a window, vsync frames, the same game code.
#include "app/runs.h"

#include <cstdlib>
#include <iostream>

namespace rl::app {

int RunWindowed(const LaunchOptions& options) {
  (void)options;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::cerr << "redline: no display; run headless instead: scripts/play --headless --autoplay\n";
    return 2;
  }
  std::cerr << "redline: this build has no window yet; run headless: scripts/play --headless\n";
  return 2;
}

}  // namespace rl::app
