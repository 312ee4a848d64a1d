// Puts the ad layer in place for a run: the network's frame tick, its automation state and the
// `ads` script command.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rl {

class Engine;
struct LaunchOptions;

/// A fresh layer and network for the run, rewarded outcomes from --ads, the network answering
/// once per frame, the state `ads` (the network's part) and the command `ads`.
void InstallAds(Engine& engine, const LaunchOptions& options);

/// The network as the state shows it: ready, fills, what is showing, the banner, the planned
/// outcomes, the counts and the attribution events.
nlohmann::json AdNetworkState();

}  // namespace rl
