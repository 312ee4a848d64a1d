// A main race scene reduced to what the race screen talks to: the race screen itself, a race
// controller that only carries its boss density, the chase camera, the start light, the
// English texts and the lever's race. No car unless a test asks for one.
#pragma once

#include "game/camera/camera_controller.h"
#include "game/content/race_screen.h"
#include "game/content/start_light.h"
#include "game/controls/main_lever_race.h"
#include "game/controls/shift_knob.h"
#include "game/core/game_manager.h"
#include "game/hud/hud.h"
#include "game/localization/language_files.h"
#include "game/localization/localization_manager.h"
#include "game/race/level_manager.h"
#include "game/vehicle/player.h"
#include "platform/device/device.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/generated_sprites.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/screen.h"
#include "platform/ui/event_system.h"
#include "sdk/corvane.h"
#include "sdk/remote_config.h"
#include "support/game_scene_fixture.h"

#include <optional>
#include <string>

namespace rl::testing {

using game::GameManager;
using game::HUD;

class HudTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    device_.SetLanguage(SystemLanguage::English);
    events_ = &Install<EventSystem>();
    RegisterGeneratedSprites();
    game::InstallControls(engine());
    game::LevelManager::gameState = game::GameState::BeforeStart;
  }
  void TearDown() override { GameSceneTest::TearDown(); }

  void Remote(const std::string& key, const std::string& value) { RemoteConfig::GetInstance().Apply({{key, value}}); }
  /// The three remote drive-mode flags that make `mode` (0 drag, 1 easy tap, 2 swipe, 3 manual tap).
  void RemoteDriveMode(int mode) {
    Remote("driveModeEasy_tapDrive", mode == 1 ? "true" : "false");
    Remote("driveModeM_swipeDrive", mode == 2 ? "true" : "false");
    Remote("driveModeM_tapDrive", mode == 3 ? "true" : "false");
  }

  /// Loads the scene on the profile's level and runs its start frame; a car is in it when
  /// `carWithEngineBomb` holds its engine-bomb flag.
  HUD& StartScene(int bossLevelDensity = 5, std::optional<bool> carWithEngineBomb = std::nullopt) {
    world().SetBuildList({SceneDef{
        "Race", [this, bossLevelDensity, carWithEngineBomb] { Build(bossLevelDensity, carWithEngineBomb); }}});
    world().LoadSceneNow(0);
    Frames(1);
    EXPECT_NE(HUD::instance, nullptr);
    return *HUD::instance;
  }

  HUD& hud() { return *HUD::instance; }
  game::CameraController& camera() { return *camera_; }
  GameObject& trafficLight() { return *trafficLight_; }
  bool shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
  template <class T>
  bool shown(const Ref<T>& widget) {
    return widget && widget->gameObject().activeSelf();
  }

  ScopedPreferenceStore prefs_;
  ScopedDeviceFakes device_{DateTime{2024, 6, 15, 12, 0, 0}};
  EventSystem* events_ = nullptr;

 private:
  void Build(int bossLevelDensity, std::optional<bool> carWithEngineBomb) {
    auto* texts = GameObject::Create("LocalizationManager")->AddComponent<game::LocalizationManager>();
    texts->languageTexts = game::LanguageTexts();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>();
    camera_ = cameraObject->AddComponent<game::CameraController>();

    // Controllers that only carry what the race screen reads: created switched off, so their own
    // scene work never runs, and registered by hand.
    GameObject* race = GameObject::Create("LevelManager");
    race->SetActive(false);
    auto* manager = race->AddComponent<game::LevelManager>();
    manager->bossLevelDensityLocal = bossLevelDensity;
    game::LevelManager::instance = manager;
    if (carWithEngineBomb) {
      GameObject* car = GameObject::Create("PlayerCar");
      car->SetActive(false);
      auto* player = car->AddComponent<game::Player>();
      player->engineBombActiveLocal = *carWithEngineBomb;
      game::Player::instance = player;
    }

    trafficLight_ = game::PlaceStartLight();
    game::PlaceRaceScreen(trafficLight_);
  }

  game::CameraController* camera_ = nullptr;
  GameObject* trafficLight_ = nullptr;
};

}  // namespace rl::testing
