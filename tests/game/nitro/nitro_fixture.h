// A main race scene reduced to what the nitro panels talk to: the race screen with its result,
// failure and nitro panels, the chase camera, an ad controller in test mode (a requested video
// pays at once), a race controller that only carries its level table and boss density, and the
// player's car as a bare body floating above nothing, with the two exhaust flames.
#pragma once

#include "game/ads/ad_manager.h"
#include "game/camera/camera_controller.h"
#include "game/content/race_screen.h"
#include "game/content/start_light.h"
#include "game/core/game_manager.h"
#include "game/failures/failure_panel_builder.h"
#include "game/failures/failure_panels.h"
#include "game/hud/hud.h"
#include "game/localization/language_files.h"
#include "game/localization/localization_manager.h"
#include "game/nitro/nitro_panels.h"
#include "game/nitro/nitro_screen.h"
#include "game/race/level_manager.h"
#include "game/results/result_panels.h"
#include "game/results/result_screen.h"
#include "game/vehicle/player.h"
#include "platform/app/launch_options.h"
#include "platform/device/device.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/motion_blur.h"
#include "platform/render/particle_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/screen.h"
#include "platform/time/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "sdk/ads_install.h"
#include "sdk/corvane.h"
#include "sdk/remote_config.h"
#include "support/game_scene_fixture.h"

#include <string>
#include <vector>

namespace rl::testing {

using game::GameManager;
using game::GameState;
using game::HUD;
using game::LevelManager;
using game::NitroPanels;
using game::Player;

class NitroTest : public GameSceneTest {
 protected:
  static constexpr float kCarMassKg = 1000.0f;
  static constexpr float kCarYawDeg = 30.0f;

  void SetUp() override {
    GameSceneTest::SetUp();
    Time::timeScale = 1.0f;
    device_.SetLanguage(SystemLanguage::English);
    events_ = &Install<EventSystem>();
    Install<PhysicsWorld>();
    RegisterGeneratedSprites();
    InstallAds(engine(), LaunchOptions());
    game::AdManager::mIsBannerNeedsToOpen = false;
    LevelManager::gameState = GameState::BeforeStart;
    // The name entry would take the taps of its level; a win at 6 offers no car.
    Remote("enterNamePanelActive", "false");
    GameManager::Level = 6;
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    Time::timeScale = 1.0f;
    Time::fixedDeltaTime = 0.02f;
  }

  void Remote(const std::string& key, const std::string& value) { RemoteConfig::GetInstance().Apply({{key, value}}); }

  /// Loads the scene on the profile's level and runs its start frame.
  NitroPanels& StartScene() {
    world().SetBuildList({SceneDef{"Race", [this] { Build(); }}});
    world().LoadSceneNow(0);
    Frames(1);
    EXPECT_NE(NitroPanels::instance, nullptr);
    return nitro();
  }

  /// A pointer press and release on the middle of `widget`, a frame each.
  void Tap(GameObject& widget) {
    const Vector2 at = RectTransform::Of(widget.transform())->screenRect().center();
    events_->InjectPointer(at, true);
    Frames(1);
    events_->InjectPointer(at, false);
    Frames(1);
  }

  NitroPanels& nitro() { return *NitroPanels::instance; }
  HUD& hud() { return *HUD::instance; }
  Player& car() { return *Player::instance; }
  Rigidbody& body() { return *car().ms_Rigidbody; }
  game::CameraController& chase() { return *chase_; }
  Camera& camera() { return *camera_; }
  MotionBlur* blur() { return camera_->GetComponent<MotionBlur>(); }
  bool flamesOn() const { return Player::instance->fireParticleEmission[0].enabled(); }

  static bool shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
  /// Analytics events sent so far whose type is `type`.
  static std::vector<AnalyticsEvent> Sent(const std::string& type) {
    std::vector<AnalyticsEvent> found;
    for (const AnalyticsEvent& event : Corvane::events())
      if (event.type == type) found.push_back(event);
    return found;
  }

  ScopedPreferenceStore prefs_;
  ScopedDeviceFakes device_{DateTime{2024, 6, 15, 12, 0, 0}};
  EventSystem* events_ = nullptr;

 private:
  void Build() {
    auto* texts = GameObject::Create("LocalizationManager")->AddComponent<game::LocalizationManager>();
    texts->languageTexts = game::LanguageTexts();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    camera_ = cameraObject->AddComponent<Camera>();
    chase_ = cameraObject->AddComponent<game::CameraController>();

    // Controllers that only carry what the panels read: switched off, registered by hand.
    GameObject* race = GameObject::Create("LevelManager");
    race->SetActive(false);
    auto* manager = race->AddComponent<LevelManager>();
    manager->bossLevelDensityLocal = 5;
    manager->levels.resize(30);
    LevelManager::instance = manager;

    // The body floats and keeps whatever it is given; the car's own work stays off.
    GameObject* carObject = GameObject::Create("PlayerCar");
    carObject->transform().SetPosition(Vector3(0.0f, 20.0f, 0.0f));
    carObject->transform().SetEulerAngles(Vector3(0.0f, kCarYawDeg, 0.0f));
    carObject->AddComponent<BoxCollider>(Vector3(1.8f, 0.6f, 4.2f));
    auto* rb = carObject->AddComponent<Rigidbody>();
    rb->mass = kCarMassKg;
    rb->useGravity = false;
    GameObject* logic = GameObject::Create("PlayerLogic", &carObject->transform());
    logic->SetActive(false);
    auto* player = logic->AddComponent<Player>();
    player->ms_Rigidbody = rb;
    for (size_t side = 0; side < 2; ++side) {
      auto* flame =
          GameObject::Create("Flame" + std::to_string(side), &carObject->transform())->AddComponent<ParticleSystem>();
      flame->emission.enabled = false;
      player->fireParticleEmission[side].system = flame;
    }
    Player::instance = player;

    auto* ads = GameObject::Create("AdManager")->AddComponent<game::AdManager>();
    ads->isEditorBuild = true;
    HUD* screen = game::PlaceRaceScreen(game::PlaceStartLight());
    game::PlaceResultPanels(*screen);
    game::PlaceFailurePanels(*screen);
    game::PlaceNitroPanels(*screen);
  }

  Camera* camera_ = nullptr;
  game::CameraController* chase_ = nullptr;
};

}  // namespace rl::testing
