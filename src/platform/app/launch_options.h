// The command-line options of a run; each service is given the ones it needs when it is installed.
#pragma once

#include <optional>
#include <string>

namespace rl {

struct LaunchOptions {
  /// Most frames one run or script command asks for; more would not end in any useful time.
  static constexpr int kMaxFrames = 100'000'000;
  /// Headless frame times a run may step: shorter ones make waits endless, longer ones are not a frame.
  static constexpr double kMinFrameDt = 0.0001;
  static constexpr double kMaxFrameDt = 1.0;

  bool headless = false;
  std::string scriptPath;        // --script FILE
  std::string profileDir;        // --profile DIR (empty: the user's data directory)
  std::string remoteConfigPath;  // --remote-config FILE
  std::string language;          // --lang CODE (empty: the system locale)
  std::optional<uint64_t> seed;  // --seed N
  std::string adsResult;         // --ads RESULT
  double frameDt = 1.0 / 60.0;   // --frame-dt S
  bool autoplay = false;         // --autoplay
  std::string autoplayStrategy;  // --autoplay-strategy NAME (empty: the driver buys nothing)
  double autoplayAds = 0.0;      // --autoplay-ads P: chance the driver watches an offered video
  int frames = -1;               // --frames N (-1: not given)
  std::string screenshotPath;    // --screenshot FILE
  bool demo = false;             // --demo: the renderer's demo scene instead of the game
  int windowWidth = 0;           // --window WxH, in screen coordinates (0: fit the display)
  int windowHeight = 0;
  std::string now;  // --now "YYYY-MM-DD HH:MM:SS": the local clock's start (empty: the device's)
};

}  // namespace rl
