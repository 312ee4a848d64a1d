// HUD: the main race scene's screen. One canvas holds the pre-race menu (tap to play, level
// caption, coins, level progress structure, upgrade, shop and settings buttons), the in-race
// display (speedometer, gear panel, progress bar, retry button, gear-shift caption) and the result
// and failure panels. The race start lives in hud_race_start.cpp, the remote values in
// hud_values.cpp, the level progress structure in hud_structure.cpp, settings, name entry and the
// event popup in hud_settings.cpp, the shop button in hud_shop_button.cpp.
#pragma once

#include "game/ads/ad_screens.h"
#include "game/opponents/field_screen.h"
#include "game/vehicle/car_links.h"
#include "platform/device/local_clock.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace rl::game {

class CameraController;
class UpgradePanel;

class HUD : public Component {
 public:
  static inline HUD* instance = nullptr;

  // --- Widgets (editor data) ---
  /// The race canvas's scaler; its reference resolution follows the screen's shape.
  Ref<CanvasScaler> canvasScaler;
  Ref<Text> t_Level;
  /// Decimal coin count; the coin animation parses it back.
  Ref<Text> cashText;
  /// Tap-to-play panel; a tap on it calls TapToPlayHandleEvent.
  Ref<GameObject> ttpPanel;
  Ref<Button> settingsButton, shopButton, rocketStartButton, retryButton;
  /// In-race top bar; the opponents' progress markers go under it.
  Ref<GameObject> upperPanel;
  Ref<GameObject> speedoMeterArea;
  Ref<Text> kmhText;
  /// Race progress, 0 at the start line to 1 at the finish.
  Ref<Slider> playerProBar;
  /// The engine-speed needle; the car turns it.
  Ref<Transform> playerRpmBar;
  /// Gear panels for transmission levels 0 to 3, drag and easy tap drive.
  Ref<GameObject> gearArea, gearArea6, gearArea7, gearArea8;
  /// The same for swipe and manual tap drive.
  Ref<GameObject> gearAreaM, gearArea6M, gearArea7M, gearArea8M;
  /// Swipe surface, shown in swipe drive.
  Ref<GameObject> inputPanelM;
  Ref<Text> gearUpAndDownText;
  Ref<Text> engineStopText;
  /// Over-rev flame picture.
  Ref<Image> fireAnim;
  /// The start light; switching it on starts the countdown.
  Ref<GameObject> trafficLight;
  Ref<GameObject> structurePanel;
  Ref<Slider> structureSlider;
  Ref<HorizontalLayoutGroup> structureLayout;
  /// Knobs of the progress structure: 0 boss now, 1 current, 2 played, 3 boss to come, 4 to come.
  std::array<Sprite, 5> knobSprites;
  /// Carries the upgrade panel.
  Ref<GameObject> bottomUpgradePanel;
  Ref<GameObject> enterNamePanel;
  /// The name entry's text; its input field is on the parent object.
  Ref<Text> enterNameField;
  /// Usable once the name field has changed.
  Ref<Button> submitButton;
  Ref<GameObject> settingsPanel;
  /// Opens the name entry from the settings panel, from level 2.
  Ref<GameObject> enterNameButton;
  Ref<Image> b_Vib, b_Sound, b_DriveMode;
  /// The result panel's race chart on or off.
  Ref<Image> b_Telemetry;
  /// 0 off, 1 on.
  std::array<Sprite, 2> onoffSprites;
  /// The car shop; its first child carries the shop's canvas. Hidden until the shop button opens it.
  Ref<GameObject> shopObject;
  Ref<GameObject> eventPopupPanel;
  /// A button: children 0 and 1 make up the countdown, child 4 the look of the open event.
  Ref<GameObject> eventLogoButton;
  Ref<Text> eventDateText;
  Ref<GameObject> victoryPanel;
  /// Banner placeholder, read by the ad controller.
  Ref<GameObject> bannerObject;
  /// Rank rows: an image each, with its text as first child.
  std::vector<Ref<GameObject>> rankingPanelPoses;
  /// The two oil bars and more-fuel buttons; "oilPanelLeftOrRight" picks one of each.
  std::array<Ref<Image>, 2> oilProgressBarList;
  std::array<Ref<GameObject>, 2> moreFuelButtonList;

  /// A test build: the name entry takes numbers.
  bool isCheatBuild = false;

  /// Chase-camera offsets when the race starts (x right, y up, z forward of the car, metres).
  const std::array<Vector3, 5> cameraOffsetArray{Vector3(3.5f, 3.0f, -7.0f), Vector3(5.0f, 3.0f, -8.5f),
                                                 Vector3(0.0f, 3.5f, -8.0f), Vector3(4.5f, 4.5f, -13.0f),
                                                 Vector3(11.5f, 5.5f, -11.5f)};
  /// Index into cameraOffsetArray and into the camera's own table, 0..4.
  int cameraOffset = 0;

  // --- Remote tuning, read at scene start (the upgrades' prices are the upgrade panel's) ---
  float coefficientOfSpeed = 1.0f;  // engine throttle factor
  bool interstitialAdAfterRewardLocal = true;
  int enterNamePanelOpenLevelLocal = 3;
  bool enterNamePanelActiveLocal = true;
  bool driveModeEasy_tapDriveLocal = true, driveModeM_swipeDriveLocal = false, driveModeM_tapDriveLocal = false;
  float rocketLaunchActivateLevelLocal = 0.0f;  // 0 = never
  float nitroActivateLevelLocal = 0.0f;         // 0 = never
  float nitroActivateSecondLocal = 10.0f;       // s
  float delayerForInsterLocal = 0.5f;           // s
  bool oilSystemActive = false;
  float oilBaseValue = 32.0f;              // s of a full tank at oil level 0
  float oilUpgradeIncreaseAmount = 0.25f;  // tank growth per oil level, share of the base
  float oilRewardPercentage = 0.7f;        // share of the tank, 0..1
  bool santaEventActive = false;
  int eventJoinCost = 200;
  float oilMoreFuelActivatePercentage = 0.2f;  // share of the tank
  float oilMoreFuelRewardPercentage = 0.5f;    // share of the tank, 0..1
  int oilPanelLeftOrRight = 0;
  DateTime santaEventAnnounceDate, santaEventStartDate, santaEventEndDate;

  // --- Derived ---
  /// Seconds of driving a full tank lasts.
  float oilTotalTime = 0.0f;
  /// Seconds of the tank used so far.
  float oilUsageTime = 0.0f;
  Ref<Image> oilProgressBar;
  Ref<GameObject> moreFuelButton;
  /// The slow-motion finish is running.
  bool isNitroOnline = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// The canvas reference resolution for the screen's shape.
  void ScreenResolutionArranger();
  /// Reads the remote values and derives the race settings.
  void SetValues();
  /// Lays out the pre-race screen.
  void SetStartStatus();
  /// Most knobs the level progress structure shows (as many as its row holds apart); a longer boss
  /// cycle shows a window of it.
  static constexpr int kMaxStructureKnobs = 8;
  /// Builds the level progress structure.
  void StructureSorter();
  /// Leaves the menu and starts the race.
  void TapToPlayHandleEvent();
  /// Switches the start light on; it counts down by itself.
  void CountDownForStart();
  /// Opens the shop on the page chosen last; the race screen stops drawing until it closes.
  void ShopButtonHandleEvent();
  /// The gear panel of the drive mode and transmission level.
  GameObject* selectedGear() const;
  /// Plays the gear-shift caption: shift up when true, down when false.
  void GearTextAnimater(bool upOrDown);
  /// The gear-shift caption's beat on `caption`, shared with the event screen.
  static void PlayGearCaption(Text& caption, bool upOrDown);
  /// Stops (completing) the caption's beat and fade.
  static void StopGearCaption(Text& caption);
  /// The tank size from the oil level and the level's bonus, into oilTotalTime.
  void FigureOilTotalTime();

  // --- Settings, name entry and the event popup (hud_settings.cpp) ---
  /// The name that pays 100000 coins, from the build settings (hud_settings.json).
  static const char* const kNameCoinCode;
  void SettingsButtonHandleEvent();
  void SettingsButtonCloserHandleEvent();
  /// Each flips its setting between 0 and 1; any other stored value is left alone.
  void VibrationButtonHandleEvent();
  void SoundButtonHandleEvent();
  void DriveModeButtonHandleEvent();
  void TelemetryButtonHandleEvent();
  void NameChangeHandleEvent();
  void NameChangePanelCloserHandleEvent();
  /// The name field changed: the name may be submitted.
  void SubmitButtonActivater();
  /// Stores the typed name and runs its hidden commands.
  void NameSetupAndPanelCloser();
  /// Follows the event's dates on the logo button: hidden, counting down, open, hidden.
  void CountDownForEvent();
  /// The logo's countdown to the event's start: its two largest units, empty in the last second.
  static std::string EventCountdownText(TimeSpan left);
  void HandleEventEventPopupOpener();
  void EventSceneLoaderRewardTrigger();
  void HandleEventEventPopupCloser();

  /// The upgrade buttons' controller on bottomUpgradePanel, awake or not (the panel starts hidden
  /// on level 1), or null.
  UpgradePanel* upgradePanel() const;

  /// The scene's chase camera, or null.
  static CameraController* ChaseCamera();

 private:
  /// The HUD as the player's car sees it.
  class CarView final : public CarHud {
   public:
    explicit CarView(HUD& owner) : owner_(owner) {}
    float coefficientOfSpeed() const override { return owner_.coefficientOfSpeed; }
    bool oilSystemActive() const override { return owner_.oilSystemActive; }
    Transform* playerRpmBar() const override { return owner_.playerRpmBar.get(); }
    void SetKmhText(std::string text) override;
    void SetPlayerProBar(float value) override;

   private:
    HUD& owner_;
  };

  /// The HUD as the opponent field sees it.
  class FieldView final : public FieldScreen {
   public:
    explicit FieldView(HUD& owner) : owner_(owner) {}
    Transform* upperPanel() const override { return owner_.upperPanel ? &owner_.upperPanel->transform() : nullptr; }
    std::span<const Ref<GameObject>> rankingPanelPoses() const override { return owner_.rankingPanelPoses; }

   private:
    HUD& owner_;
  };

  /// The event popup's window is open now: its start has come and its end has not.
  bool EventIsRunning() const;

  CarView carView_{*this};
  FieldView fieldView_{*this};
  HudAdHooks adHooks_;
};

}  // namespace rl::game
