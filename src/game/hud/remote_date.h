// The event's dates in the remote values, shared by the race screen and the event screen.
#pragma once

#include "platform/device/local_clock.h"

#include <string_view>

namespace rl {
class RemoteConfig;
}

namespace rl::game {

/// A remote date in "yyyy-MM-dd HH:mm:ss"; one that does not read as a date gives the default.
DateTime RemoteDate(const RemoteConfig& remote, std::string_view key, std::string_view def);

}  // namespace rl::game
