// The race screen's remote values, and the race settings derived from them at every scene start.
#include "game/core/game_manager.h"
#include "game/hud/hud.h"
#include "game/hud/remote_date.h"
#include "game/upgrades/upgrade_panel.h"
#include "game/upgrades/upgrade_table.h"
#include "game/vehicle/player.h"
#include "platform/scene/math.h"
#include "sdk/remote_config.h"

namespace rl::game {

void HUD::SetValues() {
  const RemoteConfig& remote = RemoteConfig::GetInstance();
  coefficientOfSpeed = remote.GetFloat("coefficientOfSpeed", 1.0f);
  interstitialAdAfterRewardLocal = remote.GetBool("interstitialAdAfterReward", true);
  enterNamePanelOpenLevelLocal = remote.GetInt("enterNamePanelOpenLevel", 3);
  enterNamePanelActiveLocal = remote.GetBool("enterNamePanelActive", true);
  driveModeEasy_tapDriveLocal = remote.GetBool("driveModeEasy_tapDrive", true);
  driveModeM_swipeDriveLocal = remote.GetBool("driveModeM_swipeDrive", false);
  driveModeM_tapDriveLocal = remote.GetBool("driveModeM_tapDrive", false);
  rocketLaunchActivateLevelLocal = remote.GetFloat("rocketLaunchActivateLevel", 0.0f);
  nitroActivateLevelLocal = remote.GetFloat("nitroActivateLevel", 0.0f);
  nitroActivateSecondLocal = remote.GetFloat("nitroActivateSecond", 10.0f);
  cameraOffset = remote.GetInt("cameraOffset", 0);
  delayerForInsterLocal = remote.GetFloat("delayerForInter", 0.5f);
  oilSystemActive = remote.GetBool("oilSystemActive", false);
  oilBaseValue = remote.GetFloat("oilBaseValue", 32.0f);
  oilUpgradeIncreaseAmount = remote.GetFloat("oilUpgradeIncreaseAmount", 0.25f);
  oilRewardPercentage = remote.GetFloat("oilRewardPercentage", 0.7f);
  santaEventActive = remote.GetBool("santaEventActive", false);
  eventJoinCost = remote.GetInt("eventJoinCost", 200);
  oilMoreFuelActivatePercentage = remote.GetFloat("oilMoreFuelActivatePercentage", 0.2f);
  oilMoreFuelRewardPercentage = remote.GetFloat("oilMoreFuelRewardPercentage", 0.5f);
  oilPanelLeftOrRight = remote.GetInt("oilPanelLeftOrRight", 0);
  santaEventAnnounceDate = RemoteDate(remote, "santaEventAnnounceDate", "2020-12-31 12:21:00");
  santaEventStartDate = RemoteDate(remote, "santaEventStartDate", "2020-12-31 12:22:00");
  santaEventEndDate = RemoteDate(remote, "santaEventEndDate", "2020-12-31 23:00:00");
  if (UpgradePanel* upgrades = upgradePanel()) upgrades->SetValues();

  // The car reads its own flag only after the menu is laid out; the remote value it will read
  // decides the slot now, so the third button shows the upgrade a tap on it buys.
  const Player* player = Player::instance;
  const bool engineBomb = (player && player->engineBombActiveLocal) || remote.GetBool("engineBombActive", false);
  GameManager::OfflineOrCooler = engineBomb ? 1 : 0;
  if (oilSystemActive) GameManager::OfflineOrCooler = 2;

  if (cameraOffset < 0 || cameraOffset > 4) cameraOffset = 0;

  // The later flag wins.
  GameManager::DriveMode = driveModeEasy_tapDriveLocal ? 1 : 0;
  if (driveModeM_swipeDriveLocal) GameManager::DriveMode = 2;
  if (driveModeM_tapDriveLocal) GameManager::DriveMode = 3;

  if (GameManager::LevelStatus != 1) GameManager::LevelStatus = 0;

  // Only 0 and 1 name a side; anything else keeps the left one rather than reading past the pair.
  const size_t side = oilPanelLeftOrRight == 1 ? 1 : 0;
  oilProgressBar = oilProgressBarList[side];
  moreFuelButton = moreFuelButtonList[side];

  oilRewardPercentage = Mathf::Clamp01(oilRewardPercentage);
  oilMoreFuelRewardPercentage = Mathf::Clamp01(oilMoreFuelRewardPercentage);

  FigureOilTotalTime();
}

void HUD::FigureOilTotalTime() {
  oilTotalTime =
      OilTotalTime(oilBaseValue, GameManager::OilUpgrade, oilUpgradeIncreaseAmount, FuelBaseUpgradeForLevel());
}

}  // namespace rl::game
