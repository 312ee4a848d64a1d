// Puts the publisher SDK in place for a run: the remote tuning sources, the analytics log, the ad
// layer, and their automation state and the `remote` and `ads` script commands.
#pragma once

#include <filesystem>

namespace rl {

class Engine;
struct LaunchOptions;

/// Fills RemoteConfig from the cached copy, then from the configured source (and caches the result
/// for the next run), opens the analytics log in the data directory, and registers the automation
/// state `remote` and `analytics` and the command `remote KEY VALUE`, then puts the ad layer in
/// place (InstallAds). Problems with the sources are reported once on stderr and leave the table
/// as it was; the game always starts.
void InstallSdk(Engine& engine, const LaunchOptions& options, const std::filesystem::path& dataDirectory);

/// The automation part alone, for whatever the SDK holds now (tests).
void RegisterSdkAutomation(Engine& engine);

}  // namespace rl
