/*
 * Reads a date from the remote values, falling back to the default text and then to a
 * default-constructed DateTime.
 */
#include "game/hud/remote_date.h"

#include "sdk/remote_config.h"

#include <optional>

namespace rl::game {

DateTime RemoteDate(const RemoteConfig& remote, std::string_view key, std::string_view def) {
  if (std::optional<DateTime> date = ParseSortable(remote.Get(key, def))) return *date;
  return ParseSortable(def).value_or(DateTime{});
}

}  // namespace rl::game
