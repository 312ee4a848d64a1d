// OfflineHUD: the start scene pays for the hours away at the offline-earning upgrade's rate, on a
// claim panel, then moves on to the race scene.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/text.h"

#include <optional>

namespace rl::game {

/// Coins an hour away at offline-earning level `upgradeLevel` (1, 2, 4, 5, 6, 8, ... from level 0).
/// A level below 0, which only a damaged profile holds, earns nothing.
int OfflineRate(int upgradeLevel);

/// The coins `kazanilanPara` pays: truncated toward zero, nothing below one coin, and held to the
/// 32-bit range for a last login centuries ago.
int OfflineCoins(double kazanilanPara);

/// What the start scene found on its last pass, kept for the automation state after it moved on.
struct OfflineCheck {
  double hours = 0.0;          // since the last login; negative when the clock was set back
  int rate = 0;                // coins an hour
  double kazanilanPara = 0.0;  // hours × rate
  int earned = 0;              // what the claim pays: 0 without a panel
  bool panelShown = false;
  bool claimed = false;
};

class OfflineHUD : public Component {
 public:
  // Editor data.
  Ref<Text> levelText;
  Ref<Text> coinText;  // its parent is the coin counter the panel shows
  Ref<Text> offlineGainText;
  Ref<GameObject> offlineEarningPanel;

  /// Coins earned offline, before truncation.
  double kazanilanPara = 0.0;

  /// The last pass of this run through the start scene; nothing before the first.
  static inline std::optional<OfflineCheck> lastCheck;

  /// Third upgrade slot, level and coin texts, the offline check, then the event-popup flag.
  void Start() override;
  /// Hours since the last login times the rate; renews the last login; shows the claim panel when
  /// there is something to pay in the offline-earning mode, else moves on to the race scene.
  void OfflineEarningControl();
  /// The claim panel's button: pays once and moves on to the race scene.
  void HandleEventOfflineEarningClaimButton();

 private:
  void LoadRaceScene();

  int earned_ = 0;
  bool claimed_ = false;
};

}  // namespace rl::game
