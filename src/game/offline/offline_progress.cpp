/*
 * At start, shows the stored last-login stamp and its age; on quit, overwrites it with the current
 * time in the invariant format that Start parses back.
 */
#include "game/offline/offline_progress.h"

#include "game/core/game_manager.h"
#include "platform/device/device.h"

namespace rl::game {

// A span of 90 minutes reads "0 Days 1 Hours 30 Minutes 0 Second Ago".
std::string TimeAgoText(TimeSpan span) {
  return std::to_string(span.Days()) + " Days " + std::to_string(span.Hours()) + " Hours " +
         std::to_string(span.Minutes()) + " Minutes " + std::to_string(span.Seconds()) + " Second Ago";
}

void OfflineProgress::Start() {
  const std::string stored = GameManager::LastLogin;
  const DateTime now = Device::clock().Now();
  if (sonKayit) sonKayit->text = stored;
  // An unreadable stamp counts as now, as the offline check counts it.
  if (denemeText) denemeText->text = TimeAgoText(now - ParseInvariant(stored).value_or(now));
}

void OfflineProgress::OnApplicationQuit() {
  GameManager::LastLogin = FormatInvariant(Device::clock().Now());
}

}  // namespace rl::game
