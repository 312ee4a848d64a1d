// An engine with an in-memory profile, the shipped language files, the upgrade panel as the race
// screen places it, and on demand the player's car (on a road, with an upgrade particle), a
// stand-in race screen and an ad controller in test mode.
#pragma once

#include "game/ads/ad_manager.h"
#include "game/ads/ad_screens.h"
#include "game/core/game_manager.h"
#include "game/localization/language_files.h"
#include "game/localization/localization_manager.h"
#include "game/upgrades/upgrade_buttons.h"
#include "game/upgrades/upgrade_panel.h"
#include "game/vehicle/car_links.h"
#include "game/vehicle/car_rig.h"
#include "game/vehicle/player.h"
#include "platform/app/launch_options.h"
#include "platform/device/device.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "sdk/ads_install.h"
#include "sdk/corvane.h"
#include "sdk/remote_config.h"
#include "support/game_scene_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace rl::game::testing {

/// The race screen as the car sees it: only the throttle multiplier matters here.
class StandInCarHud : public CarHud {
 public:
  float coefficient = 1.0f;
  StandInCarHud() { instance = this; }
  ~StandInCarHud() override {
    if (instance == this) instance = nullptr;
  }
  float coefficientOfSpeed() const override { return coefficient; }
  bool oilSystemActive() const override { return false; }
  Transform* playerRpmBar() const override { return nullptr; }
  void SetKmhText(std::string) override {}
  void SetPlayerProBar(float) override {}
};

class UpgradeTest : public rl::testing::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    auto* texts = GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    texts->languageTexts = LanguageTexts();
  }
  void TearDown() override { GameSceneTest::TearDown(); }

  void Remote(const std::string& key, const std::string& value) { RemoteConfig::GetInstance().Apply({{key, value}}); }

  /// The panel placed (under `parent` when given) and started, its remote values read; nothing
  /// refreshed yet.
  UpgradePanel& Panel(Transform* parent = nullptr) {
    GameObject* bottom = GameObject::Create<RectTransform>("bottomUpgradePanel", parent);
    UpgradePanel& panel = PlaceUpgradeButtons(*bottom);
    panel.SetValues();
    panel.CashTextAnimate = [this] { ++cashAnimations; };
    panel.RefreshOilTotalTime = [this] { ++oilRefreshes; };
    Frames(1);
    return panel;
  }

  /// The player's car on a flat road, started, with an upgrade particle.
  Player& Car() {
    Install<PhysicsWorld>();
    GameObject* road = GameObject::Create("Road");
    road->transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    road->AddComponent<BoxCollider>(Vector3(40.0f, 1.0f, 200.0f));
    GameObject* car = world().Instantiate(
        [] {
          GameObject* root = GameObject::Create("PlayerCar");
          CarRig rig = BuildCarRig(*root);
          Player* player = rig.body->AddComponent<Player>();
          FillCarRecords(*player, rig);
          auto* particle =
              GameObject::Create("UpgradeParticle", &rig.body->transform())->AddComponent<ParticleSystem>();
          particle->main.loop = false;
          player->upgradeParticle = particle;
          return root;
        },
        Vector3(0.0f, 0.05f, 0.0f), Quaternion(1, 0, 0, 0));
    Frames(1);
    return *car->transform().GetChild(0)->gameObject().GetComponent<Player>();
  }

  /// An ad controller in test mode (a requested video pays at once) and the race screen's hooks.
  AdManager& TestModeAds() {
    InstallAds(engine(), LaunchOptions());
    hooks.Register();
    auto* ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
    ads->isEditorBuild = true;
    Frames(1);
    return *ads;
  }

  /// Runs `seconds` of game time at 60 frames a second.
  void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  std::vector<std::string> EventTypes() const {
    std::vector<std::string> types;
    for (const AnalyticsEvent& event : Corvane::events()) types.push_back(event.type);
    return types;
  }

  ScopedPreferenceStore store_;
  ScopedDeviceFakes device_;
  StandInCarHud carHud;
  HudAdHooks hooks;
  int cashAnimations = 0;
  int oilRefreshes = 0;
};

}  // namespace rl::game::testing
