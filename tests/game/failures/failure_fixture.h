// A race scene that reloads like the real one: a stand-in race screen (the HUD with the widgets
// the failure panels touch, the eight gear areas), the failure panels as the screen places them,
// an ad controller over the simulated network, and the player's car on a road. Tests reach the
// live objects through their `instance` fields, which a reload replaces.
#pragma once

#include "game/ads/ad_manager.h"
#include "game/controls/gear_layouts.h"
#include "game/controls/main_lever_race.h"
#include "game/controls/shift_knob.h"
#include "game/core/game_manager.h"
#include "game/failures/failure_panel_builder.h"
#include "game/failures/failure_panels.h"
#include "game/hud/hud.h"
#include "game/localization/language_files.h"
#include "game/localization/localization_manager.h"
#include "game/presentation/timer.h"
#include "game/race/level_manager.h"
#include "game/vehicle/car_rig.h"
#include "game/vehicle/player.h"
#include "platform/app/launch_options.h"
#include "platform/device/device.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "sdk/ads_install.h"
#include "sdk/corvane.h"
#include "sdk/remote_config.h"
#include "sdk/vq_advertisement_manager.h"
#include "support/game_scene_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace rl::game::testing {

/// Plays the car's part of a failure: each frame, the open panel's countdown from `timer`.
class CountdownDriver : public Component {
 public:
  Ref<Timer> timer;
  void Update() override {
    if (FailurePanels::instance) FailurePanels::instance->FailureCountdownDisplay(timer.get());
  }
};

class FailureTest : public rl::testing::GameSceneTest {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    GameSceneTest::SetUp();
    Time::timeScale = 1.0f;
    LevelManager::gameState = GameState::BeforeStart;
    InstallAds(engine(), LaunchOptions());
    InstallControls(engine());
    Install<PhysicsWorld>();
    AdManager::mIsBannerNeedsToOpen = false;
    GameManager::Level = 2;
    // An interstitial may come whenever a way out asks for one.
    Remote("ad_interval", "0");
    world().SetBuildList({{"MainRace", [] { BuildRace(); }}});
    world().AddSceneLoadedListener([this](const Scene&) { ++loads; });
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    Time::timeScale = 1.0f;
  }

  void Remote(const std::string& key, const std::string& value) { RemoteConfig::GetInstance().Apply({{key, value}}); }

  /// Loads the race scene and runs until the ad network is ready.
  /// Loads the race scene, shows the in-race display as tap to play does and runs until the ad
  /// network is ready.
  void StartRace() {
    world().LoadSceneNow(0);
    loads = 0;
    Frames(1);
    Show(hud().selectedGear(), true);
    Show(hud().speedoMeterArea.get(), true);
    LevelManager::gameState = GameState::Normal;
    Frames(70);
  }

  FailurePanels& panels() { return *FailurePanels::instance; }
  HUD& hud() { return *HUD::instance; }
  Player& car() { return *Player::instance; }
  SimulatedAdNetwork& network() { return VQAdvertisementManager::Instance().network(); }

  /// The car's side of an explosion (or an empty tank): the race failed with its flame on the car,
  /// the opener called and the countdown running, displayed every frame.
  void Fail(bool explosion) {
    GameManager::OfflineOrCooler = explosion ? 1 : 2;
    LevelManager::gameState = GameState::Failed;
    Show(hud().selectedGear(), false);
    Show(hud().speedoMeterArea.get(), false);
    Show(hud().retryButton ? &hud().retryButton->gameObject() : nullptr, false);
    car().currentGear = 0;
    car().theEngineIsRunning = false;
    car().enableEngineSound = false;
    car().ms_Rigidbody->isKinematic = true;
    car().ms_Rigidbody->collisionDetectionMode = CollisionDetectionMode::ContinuousSpeculative;
    if (explosion) {
      car().isEngineBombWorking = true;
      car().smokePartic = GameObject::Create("FlameStreamLong", &car().transform());
    } else {
      car().fuelOver = true;
      car().fuelPanelOpened = true;
    }
    explosion ? panels().ExplodedPanelOpener() : panels().FuelPanelOpener();
    auto* timer = GameObject::Create("Countdown")->AddComponent<Timer>();
    timer->Duration(car().explodedTimerSecondLocal);
    timer->Run();
    GameObject::Create("CountdownDriver")->AddComponent<CountdownDriver>()->timer = timer;
  }

  /// Frames until `done` holds (at most `limitS` seconds); the scaled seconds that took.
  double Until(const std::function<bool()>& done, double limitS = 20.0) {
    double elapsed = 0.0;
    while (!done() && elapsed < limitS) {
      Frames(1);
      elapsed += kFrame * Time::timeScale;
    }
    return elapsed;
  }
  /// Runs `seconds` of game time at 60 frames a second.
  void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  bool Sent(const std::string& type) const { return Count(type) > 0; }
  int Count(const std::string& type) const {
    int n = 0;
    for (const AnalyticsEvent& event : Corvane::events()) n += event.type == type ? 1 : 0;
    return n;
  }
  std::vector<std::string> EventTypes() const {
    std::vector<std::string> types;
    for (const AnalyticsEvent& event : Corvane::events()) types.push_back(event.type);
    return types;
  }

  static bool Active(const GameObject* object) { return object && object->activeSelf(); }
  template <class T>
  static bool Active(const Ref<T>& widget) {
    if constexpr (std::is_same_v<T, GameObject>)
      return Active(widget.get());
    else
      return widget && widget->gameObject().activeSelf();
  }
  static void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
  }

  int loads = 0;

 private:
  static GameObject* Widget(const std::string& name, Transform& parent) {
    return GameObject::Create<RectTransform>(name, &parent);
  }

  /// The scene the build list rebuilds on every load.
  static void BuildRace() {
    GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>()->languageTexts = LanguageTexts();
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->gameObject().tag = "MainCamera";

    GameObject* root = GameObject::Create<RectTransform>("RaceScreen");
    root->AddComponent<Canvas>();
    auto* screen = root->AddComponent<HUD>();
    Transform& at = root->transform();
    screen->speedoMeterArea = Widget("speedoMeterArea", at);
    screen->retryButton = Widget("retryButton", at)->AddComponent<Button>();
    screen->ttpPanel = Widget("ttpPanel", at);
    screen->ttpPanel->AddComponent<Button>();
    GearAreas areas = BuildGearAreas(at);
    screen->gearArea = areas.gearArea;
    screen->gearArea6 = areas.gearArea6;
    screen->gearArea7 = areas.gearArea7;
    screen->gearArea8 = areas.gearArea8;
    screen->gearAreaM = areas.gearAreaM;
    screen->gearArea6M = areas.gearArea6M;
    screen->gearArea7M = areas.gearArea7M;
    screen->gearArea8M = areas.gearArea8M;
    for (size_t side = 0; side < 2; ++side) {
      screen->oilProgressBarList[side] = Widget("OilFill" + std::to_string(side), at)->AddComponent<Image>();
      GameObject* more = Widget("MoreFuel" + std::to_string(side), at);
      more->AddComponent<Button>();
      more->SetActive(false);
      screen->moreFuelButtonList[side] = more;
    }
    FailurePanels& failures = PlaceFailurePanels(*screen);
    for (Ref<GameObject>* nitro : {&failures.gameplayNitroButton, &failures.freeGameplayNitroButton}) {
      *nitro = Widget(nitro == &failures.gameplayNitroButton ? "gameplayNitroButton" : "freeGameplayNitroButton", at);
      (*nitro)->SetActive(false);
    }

    GameObject::Create("AdManager")->AddComponent<AdManager>();

    GameObject* road = GameObject::Create("Road");
    road->transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    road->AddComponent<BoxCollider>(Vector3(40.0f, 1.0f, 200.0f));
    GameObject* car = GameObject::Create("PlayerCar");
    CarRig rig = BuildCarRig(*car);
    Player* player = rig.body->AddComponent<Player>();
    FillCarRecords(*player, rig);
  }

  ScopedPreferenceStore store_;
  ScopedDeviceFakes device_;
};

}  // namespace rl::game::testing
