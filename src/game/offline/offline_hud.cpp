#include "game/offline/offline_hud.h"

#include "game/core/game_manager.h"
#include "game/upgrades/upgrade_table.h"
#include "game/widgets/visibility.h"
#include "platform/device/device.h"
#include "platform/device/invariant_number.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "sdk/remote_config.h"

#include <algorithm>
#include <limits>
#include <string>

namespace rl::game {

int OfflineRate(int upgradeLevel) {
  // A negative rate would turn a clock set back into a payment.
  return std::max(0, OfflineEarningPerHour(upgradeLevel));
}

int OfflineCoins(double kazanilanPara) {
  if (!(kazanilanPara >= 1.0)) return 0;
  if (kazanilanPara >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(kazanilanPara);
}

void OfflineHUD::Start() {
  GameManager::OfflineOrCooler = RemoteConfig::GetInstance().GetBool("engineBombActive", true) ? 1 : 0;
  // With the oil system on, the tank fills the third slot as on the race screen, and the tank pays
  // nothing for the time away either.
  if (RemoteConfig::GetInstance().GetBool("oilSystemActive", false)) GameManager::OfflineOrCooler = 2;
  if (levelText) levelText->text = "LEVEL " + std::to_string(static_cast<int>(GameManager::Level));
  if (coinText) coinText->text = std::to_string(static_cast<int>(GameManager::TotalCoin));
  OfflineEarningControl();
  // The scene change asked for above waits for the end of the frame, so this still runs.
  GameManager::SessionStart = GameManager::Level < 2 ? 1 : 0;
}

void OfflineHUD::OfflineEarningControl() {
  const DateTime now = Device::clock().Now();
  std::optional<DateTime> lastLogin = ParseInvariant(GameManager::LastLogin.Get());
  if (!lastLogin) {
    // A text from another culture or a damaged profile: nothing is owed, and the stamp is rewritten below.
    LogWarning("OfflineHUD: the stored last login is not a date and time; the time away counts from now");
    lastLogin = now;
  }
  const double hours = (now - *lastLogin).TotalHours();
  const int rate = OfflineRate(GameManager::OfflineEarningUpgrade);
  kazanilanPara = hours * rate;
  Log("KAZANILAN PARA: " + FormatNumber(kazanilanPara));
  Log("TOTAL HOURS: " + FormatNumber(hours));
  GameManager::LastLogin = FormatInvariant(now);

  // The cooler and oil modes have no offline earning to pay for.
  const bool pays = OfflineCoins(kazanilanPara) > 0 && GameManager::OfflineOrCooler == 0;
  earned_ = pays ? OfflineCoins(kazanilanPara) : 0;
  lastCheck =
      OfflineCheck{.hours = hours, .rate = rate, .kazanilanPara = kazanilanPara, .earned = earned_, .panelShown = pays};
  if (!pays) {
    LoadRaceScene();
    return;
  }
  widgets::Show(offlineEarningPanel, true);
  if (coinText)
    if (Transform* counter = coinText->transform().parent()) widgets::Show(&counter->gameObject(), true);
  widgets::Show(levelText, true);
  if (offlineGainText) offlineGainText->text = std::to_string(earned_);
}

void OfflineHUD::HandleEventOfflineEarningClaimButton() {
  // Two taps before the scene changes must not pay twice.
  if (claimed_) return;
  claimed_ = true;
  const int64_t total = static_cast<int64_t>(GameManager::TotalCoin) + earned_;
  GameManager::TotalCoin = static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
  if (lastCheck) lastCheck->claimed = true;
  LoadRaceScene();
}

void OfflineHUD::LoadRaceScene() {
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1);
}

}  // namespace rl::game
