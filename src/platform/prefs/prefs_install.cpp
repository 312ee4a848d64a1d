/*
 * Opens the profile database, makes it the current PlayerPrefs store and exposes it to automation
 * as a state and a script command. A command line is split into key and literal, the literal is
 * turned into a typed value, and only then is the store changed, so a malformed line raises a
 * ScriptError and alters nothing. If the store cannot be opened, neither the installation nor the
 * registration takes place.
 */
#include "platform/prefs/prefs_install.h"

#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/app/launch_options.h"
#include "platform/prefs/data_directory.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace rl {

// The JSON type picks the stored type: 5 gives an int, 5.0 a float and "5" a text, while true,
// null, arrays and objects are refused. `value` is assigned only on success.
bool ParsePrefLiteral(std::string_view literal, PrefValue& value, std::string& error) {
  // The last argument turns exceptions off, so bad input comes back as a discarded value.
  nlohmann::json parsed = nlohmann::json::parse(literal.begin(), literal.end(), nullptr, false);
  if (parsed.is_discarded()) {
    error = "VALUE is not a JSON literal: " + std::string(literal);
    return false;
  }
  if (parsed.is_number_integer()) {
    // Non-negative integers are parsed as unsigned and compared as such, because a huge one would
    // turn negative as int64_t. So 2147483648 is refused and -2147483648 is accepted.
    bool fits = parsed.is_number_unsigned()
                    ? parsed.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                    : parsed.get<int64_t>() >= std::numeric_limits<int>::min() &&
                          parsed.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
      error = "integer " + std::string(literal) + " is outside the 32-bit range";
      return false;
    }
    value = static_cast<int>(parsed.get<int64_t>());
    return true;
  }
  if (parsed.is_number_float()) {
    double d = parsed.get<double>();
    // Checked before the cast, since converting a double beyond the float range, such as 1e39, is
    // undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
      error = "float " + std::string(literal) + " is outside the float range";
      return false;
    }
    value = static_cast<float>(d);
    return true;
  }
  if (parsed.is_string()) {
    value = parsed.get<std::string>();
    return true;
  }
  error = "VALUE must be an integer, a float with a point or a quoted text, not " + parsed.dump();
  return false;
}

namespace {

// The key is the first word of the line (or a quoted text), the value everything after it.
bool SplitKeyAndValue(std::string_view rest, std::string& key, std::string_view& value) {
  size_t start = rest.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  rest.remove_prefix(start);
  size_t end;
  if (rest[0] == '"') {
    // The next quote ends the key; there are no escapes. For "my key" 5 the closing quote is at 7,
    // so the key is its six characters and the value is searched for from 8.
    size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return false;
    key = std::string(rest.substr(1, close - 1));
    end = close + 1;
  } else {
    end = rest.find_first_of(" \t");
    key = std::string(rest.substr(0, end));
  }
  // A key with nothing after it is refused; an unquoted last word has end at npos.
  if (end == std::string_view::npos || end >= rest.size()) return false;
  value = rest.substr(end);
  size_t v = value.find_first_not_of(" \t");
  if (v == std::string_view::npos) return false;
  value.remove_prefix(v);
  // A quoted key may be empty and is refused here.
  return !key.empty();
}

}  // namespace

// Both callbacks look up the store when they run, so they follow a store installed later.
void RegisterPreferenceAutomation(Engine& engine) {
  Automation& automation = engine.automation();
  automation.AddState("profile", [] { return PlayerPrefs::ToJson(); });
  automation.AddCommand("pref", "pref KEY VALUE", [](const ScriptLine& line, ScriptRunner&) {
    std::string key;
    std::string_view literal;
    if (!SplitKeyAndValue(line.rest, key, literal))
      throw ScriptError(2, "usage: pref KEY VALUE (VALUE an integer, a float with a point or \"text\")");
    PrefValue value;
    std::string error;
    if (!ParsePrefLiteral(literal, value, error)) throw ScriptError(2, "pref " + key + ": " + error);
    PlayerPrefs::store().Set(key, std::move(value));
  });
}

bool InstallPreferences(Engine& engine, const LaunchOptions& options) {
  std::string directory = ResolveDataDirectory(options.profileDir, [](const char* name) { return std::getenv(name); });
  std::string error;
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(directory, &error);
  if (!store) {
    LogError("redline: " + error);
    return false;
  }
  PlayerPrefs::Install(std::move(store));
  RegisterPreferenceAutomation(engine);
  return true;
}

}  // namespace rl
