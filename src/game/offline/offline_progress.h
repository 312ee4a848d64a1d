// OfflineProgress: shows how long ago the last login was, and stamps the last login when the
// application quits, so the next start measures the time away from the quit.
#pragma once

#include "platform/device/local_clock.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/text.h"

#include <string>

namespace rl::game {

/// "{0} Days {1} Hours {2} Minutes {3} Second Ago" with the whole days and the hours, minutes and
/// seconds left over (each carrying the sign of a span into the future).
std::string TimeAgoText(TimeSpan span);

class OfflineProgress : public Component {
 public:
  // Editor data.
  Ref<Text> denemeText;  // time since the last login
  Ref<Text> sonKayit;    // the stored last-login text

  /// Fills both texts from the stored last login; it must start before the offline check renews it.
  void Start() override;
  void OnApplicationQuit() override;
};

}  // namespace rl::game
