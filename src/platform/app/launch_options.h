// The command-line options of a run; each service is given the ones it needs when it is installed.
#pragma once

#include <optional>
#include <string>

namespace rl {

struct LaunchOptions {
  bool headless = false;
  std::string scriptPath;        // --script FILE
  std::string profileDir;        // --profile DIR (empty: the user's data directory)
  std::string remoteConfigPath;  // --remote-config FILE
  std::string language;          // --lang CODE (empty: the system locale)
  std::optional<uint64_t> seed;  // --seed N
  std::string adsResult;         // --ads RESULT
  double frameDt = 1.0 / 60.0;   // --frame-dt S
  bool autoplay = false;         // --autoplay
  int frames = -1;               // --frames N (-1: not given)
  std::string screenshotPath;    // --screenshot FILE
  bool demo = false;             // --demo: the renderer's demo scene instead of the game
  int windowWidth = 0;           // --window WxH, in screen coordinates (0: fit the display)
  int windowHeight = 0;
  std::string now;               // --now "YYYY-MM-DD HH:MM:SS": the local clock's start (empty: the device's)
};

}  // namespace rl
