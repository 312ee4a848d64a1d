// Puts the preference store in place for a run: the profile database, its automation state and
// the `pref` script command.
#pragma once

#include "platform/prefs/preference_store.h"

#include <string>
#include <string_view>

namespace rl {

class Engine;
struct LaunchOptions;

/// Opens the profile in the run's data directory and makes it PlayerPrefs' store; adds the state
/// `profile` (every stored key with its typed value) and the command `pref KEY VALUE`. Returns false,
/// with the reason on stderr, when no profile database can be opened.
bool InstallPreferences(Engine& engine, const LaunchOptions& options);

/// Adds only the automation state and command, for whatever store is current (tests).
void RegisterPreferenceAutomation(Engine& engine);

/// A preference value written as a JSON literal: an integer (32-bit), a number with a point or an
/// exponent (a float) or a quoted text. Anything else gives false with the reason in `error`.
bool ParsePrefLiteral(std::string_view literal, PrefValue& value, std::string& error);

}  // namespace rl
