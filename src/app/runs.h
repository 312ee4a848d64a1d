// The two ways the game runs, and the services both install.
#pragma once

#include "platform/app/launch_options.h"

namespace rl {
class Engine;
}

namespace rl::app {

int RunHeadless(const LaunchOptions& options);
int RunWindowed(const LaunchOptions& options);

/// Engine services and the game, as every run has them; returns false (reported) on failure.
bool InstallServices(Engine& engine, const LaunchOptions& options);

}  // namespace rl::app
