// Command-line parsing for the redline executable.
#pragma once

#include "game/autoplay/autoplay.h"
#include "platform/app/launch_options.h"

#include <string>
#include <vector>

namespace rl::app {

struct ParsedOptions {
  LaunchOptions launch;
  bool help = false;
  bool version = false;
  std::string error;  // non-empty: a bad option, reported with exit status 2
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
/// What the autoplay driver does besides racing, from --autoplay-strategy, --autoplay-ads and --seed.
game::AutoplayPlan AutoplayPlanOf(const LaunchOptions& options);
std::string UsageText();
/// "redline" and the version the game was built as.
std::string VersionText();

}  // namespace rl::app
