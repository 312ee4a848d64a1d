// The settings panel and its toggles, the name entry with its hidden commands, and the seasonal
// event's logo countdown and popup.
#include "game/core/game_manager.h"
#include "game/core/saturating.h"
#include "game/hud/hud.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "game/upgrades/upgrade_panel.h"
#include "game/vehicle/player.h"
#include "game/widgets/visibility.h"
#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/scene/world.h"
#include "platform/ui/input_field.h"

#include <charconv>
#include <string>

namespace rl::game {

const char* const HUD::kNameCoinCode = REDLINE_NAME_COIN_CODE;

namespace {

using widgets::Show;

/// Flips a stored 0/1 setting and shows its picture; any other stored value is left as it is.
void Toggle(ProfileProperty<int>& setting, const Ref<Image>& image, const std::array<Sprite, 2>& sprites) {
  const int value = setting;
  if (value != 0 && value != 1) return;
  const int flipped = 1 - value;
  setting = flipped;
  if (image) image->sprite = sprites[static_cast<size_t>(flipped)];
}

/// A level typed into a test build's name field: a whole number from 1 up, or nothing.
std::optional<int> LevelJump(const std::string& text) {
  int n = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no spaces and takes no plus sign, and the whole text has to be used up: "12"
  // gives 12, while "12a", "+3", an empty text and a number too large for int give nothing.
  auto [at, error] = std::from_chars(text.data(), end, n);
  // Level numbers count from 1; a zero or negative level would index the level tables before their start.
  if (error != std::errc() || at != end || n < 1) return std::nullopt;
  return n;
}

}  // namespace

void HUD::SettingsButtonHandleEvent() {
  Show(settingsPanel.get(), true);
  const int level = GameManager::Level;
  if (level >= 2)
    Show(enterNameButton.get(), true);
  else if (level == 1)
    Show(enterNameButton.get(), false);
}

void HUD::SettingsButtonCloserHandleEvent() {
  Show(settingsPanel.get(), false);
}

void HUD::VibrationButtonHandleEvent() {
  Toggle(GameManager::Vibration, b_Vib, onoffSprites);
}

void HUD::SoundButtonHandleEvent() {
  // Read before Toggle flips the setting: 1 before means sound is now off and the volume becomes
  // 0, while 0 before gives 0.5. With any other value Toggle changed nothing, so the volumes stay
  // too.
  const int before = GameManager::SoundLevel;
  Toggle(GameManager::SoundLevel, b_Sound, onoffSprites);
  if (before != 0 && before != 1) return;
  const float volume = before == 1 ? 0.0f : 0.5f;
  for (GameObject* confetti : GameObject::FindGameObjectsWithTag("Confetti"))
    if (auto* source = confetti->GetComponent<AudioSource>()) source->volume = volume;
}

void HUD::DriveModeButtonHandleEvent() {
  // Only modes 0 and 1 trade places; 2 and 3 stay as they are. SetValues writes the mode again
  // from the remote flags, so a choice made here lasts until its next call.
  Toggle(GameManager::DriveMode, b_DriveMode, onoffSprites);
}

void HUD::TelemetryButtonHandleEvent() {
  Toggle(GameManager::TelemetryChart, b_Telemetry, onoffSprites);
}

void HUD::NameChangeHandleEvent() {
  Show(enterNamePanel.get(), true);
}

void HUD::NameChangePanelCloserHandleEvent() {
  Show(enterNamePanel.get(), false);
}

void HUD::SubmitButtonActivater() {
  if (submitButton && !submitButton->interactable) submitButton->interactable = true;
}

// Stores the typed name, updates the player's label, closes the panel and only then compares the
// name with the commands. The two coin commands go on to the refresh at the end; a level jump or
// an ordinary name returns before it because the coins did not change.
void HUD::NameSetupAndPanelCloser() {
  const std::string name = enterNameField ? enterNameField->text : std::string();
  GameManager::Username = name;
  if (Player* player = Player::instance; player && player->nameCanvas) {
    Transform& canvas = player->nameCanvas->transform();
    // The label is on the first child of the canvas's first child, so both levels are checked for
    // children before GetChild is called.
    if (canvas.childCount() > 0 && canvas.GetChild(0)->childCount() > 0)
      if (auto* label = canvas.GetChild(0)->GetChild(0)->gameObject().GetComponent<Text>()) label->text = name;
  }
  Show(enterNamePanel.get(), false);

  if (name == kNameCoinCode) {
    GameManager::TotalCoin = SaturatingAdd(GameManager::TotalCoin, 100000);
  } else if (name == "reset") {
    GameManager::TotalCoin = 250;
  } else {
    if (isCheatBuild)
      if (std::optional<int> level = LevelJump(name)) {
        // The level is stored before the scene loads again, since SetStartStatus reads it to lay
        // out the screen.
        GameManager::Level = *level;
        SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
      }
    return;
  }

  if (cashText) cashText->text = std::to_string(static_cast<int>(GameManager::TotalCoin));
  if (UpgradePanel* upgrades = upgradePanel()) {
    upgrades->ShowEngineUpgrade();
    upgrades->ShowThirdUpgrade();
    upgrades->ShowTransmissionUpgrade();
  }
}

// Shows the largest unit that is not zero together with the next smaller one: 1 day, 5 hours and
// 20 minutes gives days and hours only. Under a minute the seconds stand alone, and below 2
// seconds the text is empty.
std::string HUD::EventCountdownText(TimeSpan left) {
  const int64_t days = left.Days();
  const int hours = left.Hours(), minutes = left.Minutes(), seconds = left.Seconds();
  // Joined in reading order and shown as one text, so right-to-left languages read it from the right.
  auto piece = [](int64_t n, int line) { return std::to_string(n) + " " + WrittenLine(line); };
  if (days >= 1) return ForDisplay(piece(days, LocalLine::Days) + piece(hours, LocalLine::Hours));
  if (hours >= 1) return ForDisplay(piece(hours, LocalLine::Hours) + piece(minutes, LocalLine::Minutes));
  if (minutes >= 1) return ForDisplay(piece(minutes, LocalLine::Minutes) + piece(seconds, LocalLine::Seconds));
  if (seconds >= 2) return ForDisplay(piece(seconds, LocalLine::Seconds));
  return {};
}

// Moves the logo through four phases, called every second by the repeat set up in SetStartStatus:
// hidden before the announcement, counting down with the button locked until the start, open until
// the end, then hidden. Each test relies on the earlier ones having failed, so their order
// matters.
void HUD::CountDownForEvent() {
  GameObject* logo = eventLogoButton.get();
  if (!logo) return;
  const DateTime now = Device::clock().Now();
  auto showCountdown = [logo](bool counting) {
    Transform& parts = logo->transform();
    // Children 0 and 1 show during the countdown and child 4 once the event is open; missing
    // children are skipped.
    for (int child : {0, 1})
      if (child < parts.childCount()) parts.GetChild(child)->gameObject().SetActive(counting);
    if (parts.childCount() > 4) parts.GetChild(4)->gameObject().SetActive(!counting);
  };
  auto* button = logo->GetComponent<Button>();

  if (SecondsBetween(now, santaEventAnnounceDate) > 0) {
    logo->SetActive(false);
  } else if (SecondsBetween(now, santaEventStartDate) > 0) {
    logo->SetActive(true);
    if (button) button->interactable = false;
    if (eventDateText) eventDateText->text = EventCountdownText(santaEventStartDate - now);
    showCountdown(true);
  } else if (SecondsBetween(now, santaEventEndDate) > 0) {
    logo->SetActive(true);
    if (button) button->interactable = true;
    showCountdown(false);
  } else {
    logo->SetActive(false);
  }
}

void HUD::HandleEventEventPopupOpener() {
  // The event race scene follows the main race scene in the build order.
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1);
}

void HUD::EventSceneLoaderRewardTrigger() {
  HandleEventEventPopupOpener();
}

void HUD::HandleEventEventPopupCloser() {
  Show(eventPopupPanel.get(), false);
}

}  // namespace rl::game
