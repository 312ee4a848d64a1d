/*
 * Keeps event tokens in memory and copies them to any analytics log.
 */
#include "sdk/attribution.h"

#include "sdk/corvane.h"

namespace rl {

void Attribution::TrackEvent(std::string_view token) {
  events_.emplace_back(token);
  if (AnalyticsLog* log = Corvane::log()) log->AppendNotice("attribution", token);
}

}  // namespace rl
