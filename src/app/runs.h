// The two ways the game runs, and the services both install.
#pragma once

#include "platform/app/launch_options.h"
#include "platform/ui/event_system.h"

#include <memory>

namespace rl {
class Engine;
}

namespace rl::app {

int RunHeadless(const LaunchOptions& options);
int RunWindowed(const LaunchOptions& options);

/// The services a run keeps until it ends. Declared before the engine, so that they outlive it: the
/// engine's objects may still reach them while they are torn down.
struct RunServices {
  std::unique_ptr<EventSystem> ui;
};

/// Engine services and the game, as every run has them; returns false (reported) on failure.
bool InstallServices(Engine& engine, const LaunchOptions& options, RunServices& services);

/// Runs the script of `--script` at the run's frame time and ends the run; its exit status, or 2
/// (reported) when the script is not a readable file.
int RunScriptFile(Engine& engine, const LaunchOptions& options);

}  // namespace rl::app
