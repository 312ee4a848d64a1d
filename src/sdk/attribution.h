// Attribution: milestone events recorded by their event token for the install-attribution service.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rl {

class Attribution {
 public:
  /// Records one event; it also goes to the analytics log as an "attribution" notice.
  static void TrackEvent(std::string_view token);
  /// Every token recorded in this run, in order.
  static const std::vector<std::string>& events() { return events_; }
  static void Reset() { events_.clear(); }

 private:
  static inline std::vector<std::string> events_;
};

}  // namespace rl
