// The pre-race screen and the tap that starts the race.
#include "game/camera/camera_controller.h"
#include "game/controls/shift_knob.h"
#include "game/core/game_manager.h"
#include "game/hud/hud.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "game/race/level_manager.h"
#include "game/upgrades/upgrade_panel.h"
#include "game/vehicle/player.h"
#include "game/widgets/visibility.h"
#include "platform/device/device.h"
#include "platform/tween/tween.h"
#include "platform/ui/input_field.h"
#include "sdk/corvane.h"

#include <string>

namespace rl::game {

namespace {

using widgets::Show;

/// Sprite `index` of a two-state pair; a stored value outside the pair leaves the picture as it is.
void ShowToggle(const Ref<Image>& image, const std::array<Sprite, 2>& sprites, int index) {
  if (image && (index == 0 || index == 1)) image->sprite = sprites[static_cast<size_t>(index)];
}

}  // namespace

// Sets up the pre-race screen: race widgets are hidden first, then the panels whose conditions
// hold are shown. It reads settings that SetValues fills in, such as the name panel level and the
// event dates, so SetValues has to run before it.
void HUD::SetStartStatus() {
  const int level = GameManager::Level;

  Show(selectedGear(), false);
  Show(speedoMeterArea, false);
  Show(victoryPanel, false);
  Show(retryButton, false);
  Show(trafficLight, false);
  Show(engineStopText, false);
  Show(upperPanel, false);
  Show(enterNamePanel, false);
  Show(settingsButton, true);
  Show(ttpPanel, true);
  Show(structurePanel, true);

  if (santaEventActive && level > 1)
    InvokeRepeating(
        [self = Ref<HUD>(this)] {
          if (self) self->CountDownForEvent();
        },
        1.0f, 1.0f);

  // Level 1 shows neither upgrades nor the shop; the scene starts with them hidden.
  if (level > 1) {
    Show(bottomUpgradePanel, true);
    // The button's first child is shown while NewCarReady is 1; opening the shop sets that back to
    // 0 and hides the child.
    if (shopButton && GameManager::NewCarReady == 1 && shopButton->transform().childCount() > 0)
      shopButton->transform().GetChild(0)->gameObject().SetActive(true);
    Show(shopButton, true);
    if (UpgradePanel* upgrades = upgradePanel()) {
      upgrades->ShowEngineUpgrade();
      upgrades->ShowTransmissionUpgrade();
      upgrades->ShowThirdUpgrade();
    }
  }

  // The level must match exactly: with the remote default of 3, a player still called "You" is
  // asked at level 3 and not at level 4.
  if (enterNamePanelActiveLocal && level == enterNamePanelOpenLevelLocal &&
      static_cast<std::string>(GameManager::Username) == "You")
    Show(enterNamePanel, true);

  // A remote level of 0 keeps the rocket start off; a value of 5 shows the button from level 5 on.
  if (rocketLaunchActivateLevelLocal != 0.0f && rocketLaunchActivateLevelLocal <= static_cast<float>(level))
    Show(rocketStartButton, true);

  // The input field sits on the parent of the name text. Test builds switch it to whole numbers
  // because LevelJump reads a level from the same field.
  if (enterNameField)
    if (Transform* holder = enterNameField->transform().parent())
      if (auto* field = holder->GetComponent<InputField>())
        field->contentType = isCheatBuild ? InputField::ContentType::IntegerNumber : InputField::ContentType::Standard;

  // The event popup comes at most once per launch of the app.
  if (level > 1 && santaEventActive && GameManager::SessionStart == 0 && EventIsRunning()) {
    Show(eventPopupPanel, true);
    GameManager::SessionStart = 1;
  }

  if (cashText) cashText->text = std::to_string(static_cast<int>(GameManager::TotalCoin));
  if (t_Level) t_Level->text = ForDisplay(WrittenLine(LocalLine::Level) + " " + std::to_string(level));
  ShowToggle(b_Vib, onoffSprites, GameManager::Vibration);
  ShowToggle(b_Sound, onoffSprites, GameManager::SoundLevel);
  ShowToggle(b_Telemetry, onoffSprites, GameManager::TelemetryChart);
}

bool HUD::EventIsRunning() const {
  const DateTime now = Device::clock().Now();
  // The start moment counts as running and the end moment does not: for 12:22:00 to 23:00:00,
  // 12:22:00 is inside and 23:00:00 is outside.
  return SecondsBetween(now, santaEventStartDate) <= 0 && SecondsBetween(now, santaEventEndDate) > 0;
}

void HUD::TapToPlayHandleEvent() {
  Show(settingsButton, false);
  Show(ttpPanel, false);
  Show(structurePanel, false);
  Show(bottomUpgradePanel, false);
  Show(upperPanel, true);
  Show(selectedGear(), true);
  Show(speedoMeterArea, true);
  if (structureLayout) KillTweens(static_cast<const Object*>(structureLayout.get()));

  // The try-again boost was applied when the car was set up.
  GameManager::Tutorial = 0;
  GameManager::TryAgainBoost = 0;

  const int level = GameManager::Level;
  const int driveMode = GameManager::DriveMode;
  // From level 5 the countdown starts at once. Levels 2 to 4 also get it, with the lever hint
  // first in modes 0 and 1; level 1 in modes 2 and 3 skips the light and goes straight to Normal.
  if (level > 4) {
    CountDownForStart();
  } else {
    if (driveMode <= 1 && ShiftKnob::instance) ShiftKnob::instance->TutorialSignalFinger(1);
    if (level != 1)
      CountDownForStart();
    else if (driveMode == 2 || driveMode == 3)
      LevelManager::gameState = GameState::Normal;
    // Level 1 in drag and easy tap drive: the first use of the lever starts the race.
  }

  if (driveMode == 2) Show(inputPanelM, true);

  // SetValues writes 2 here when the oil system is active, and it has already picked the bar for
  // the chosen side.
  if (GameManager::OfflineOrCooler == 2 && oilProgressBar)
    if (Transform* bar = oilProgressBar->transform().parent()) bar->gameObject().SetActive(true);

  if (eventLogoButton && eventLogoButton->activeSelf()) eventLogoButton->SetActive(false);

  if (Player* player = Player::instance; player && player->nameCanvas) player->nameCanvas->SetActive(false);

  // SetValues turns any offset outside 0 to 4 into 0, which keeps this index in range for an array
  // of five.
  if (CameraController* camera = ChaseCamera()) camera->offset = cameraOffsetArray[static_cast<size_t>(cameraOffset)];

  Corvane::LevelStarted(level);
}

void HUD::CountDownForStart() {
  Show(trafficLight, true);
}

}  // namespace rl::game
