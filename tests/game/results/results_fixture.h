// A main race scene reduced to what the result panels talk to: the race screen with its result
// panels, a race controller that only carries its level table size and boss density, a player car
// that only carries its prize, the English texts and an ad controller over the simulated network.
// Real time runs with the frames from 100 s after launch, so interstitial pacing allows one.
#pragma once

#include "game/ads/ad_manager.h"
#include "game/content/race_screen.h"
#include "game/content/start_light.h"
#include "game/core/game_manager.h"
#include "game/hud/hud.h"
#include "game/localization/language_files.h"
#include "game/localization/localization_manager.h"
#include "game/race/level_manager.h"
#include "game/results/result_panels.h"
#include "game/results/result_screen.h"
#include "game/vehicle/player.h"
#include "platform/app/launch_options.h"
#include "platform/device/device.h"
#include "platform/device/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/screen.h"
#include "platform/ui/event_system.h"
#include "sdk/ads_install.h"
#include "sdk/corvane.h"
#include "sdk/remote_config.h"
#include "sdk/vq_advertisement_manager.h"
#include "support/game_scene_fixture.h"

#include <string>
#include <vector>

namespace rl::testing {

using game::GameManager;
using game::HUD;
using game::ResultPanels;

class ResultsTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    Random::InitState(7);
    device_.SetLanguage(SystemLanguage::English);
    Install<EventSystem>();
    now = 100.0;
    engine().SetRealtimeSource([] { return now; });
    InstallAds(engine(), LaunchOptions());
    game::AdManager::mIsBannerNeedsToOpen = false;
    world().AddSceneLoadedListener([this](const Scene&) { ++sceneLoads; });
  }
  void TearDown() override { GameSceneTest::TearDown(); }

  void Remote(const std::string& key, const std::string& value) { RemoteConfig::GetInstance().Apply({{key, value}}); }

  /// Loads the race scene on the profile's level with a prize of `levelMoney` and lets the ad
  /// network get ready.
  ResultPanels& StartScene(int levelMoney = 45, int levelCount = 30, int bossLevelDensity = 5) {
    world().SetBuildList({SceneDef{"Race", [this, levelMoney, levelCount, bossLevelDensity] {
                                     Build(levelMoney, levelCount, bossLevelDensity);
                                   }}});
    world().LoadSceneNow(0);
    Run(1.5);
    EXPECT_NE(ResultPanels::instance, nullptr);
    return *ResultPanels::instance;
  }

  /// A won race as the car ends it: the win, then the result panel once the car has stopped.
  void WinAndOpen() {
    GameManager::LevelStatus = 1;
    panels().Complete(true);
    panels().ResultPanelOpener(true);
  }

  /// Frames of 1/60 s for `seconds`, real time running along.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      now += 1.0 / 60.0;
      Frames(1);
    }
  }

  ResultPanels& panels() { return *ResultPanels::instance; }
  HUD& hud() { return *HUD::instance; }
  SimulatedAdNetwork& network() { return VQAdvertisementManager::Instance().network(); }
  static bool shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
  template <class T>
  static bool shown(const Ref<T>& widget) {
    return widget && widget->gameObject().activeInHierarchy();
  }
  /// The text of a prize widget's first child.
  static std::string FirstChildText(GameObject& widget) {
    return widget.transform().GetChild(0)->gameObject().GetComponent<Text>()->text;
  }
  static int FlyingCoins() {
    int n = 0;
    for (auto& object : World::Current().objects())
      if (object && object->name == "FlyingCoin" && !object->pendingDestroy()) ++n;
    return n;
  }
  /// Analytics events sent so far whose type is `type`.
  static std::vector<AnalyticsEvent> Sent(const std::string& type) {
    std::vector<AnalyticsEvent> found;
    for (const AnalyticsEvent& event : Corvane::events())
      if (event.type == type) found.push_back(event);
    return found;
  }

  static inline double now = 0.0;
  int sceneLoads = 0;
  ScopedPreferenceStore prefs_;
  ScopedDeviceFakes device_{DateTime{2024, 6, 15, 12, 0, 0}};

 private:
  void Build(int levelMoney, int levelCount, int bossLevelDensity) {
    auto* texts = GameObject::Create("LocalizationManager")->AddComponent<game::LocalizationManager>();
    texts->languageTexts = game::LanguageTexts();

    // Controllers that only carry what the panels read: switched off, registered by hand.
    GameObject* race = GameObject::Create("LevelManager");
    race->SetActive(false);
    auto* manager = race->AddComponent<game::LevelManager>();
    manager->bossLevelDensityLocal = bossLevelDensity;
    manager->levels.resize(static_cast<size_t>(levelCount));
    game::LevelManager::instance = manager;
    GameObject* car = GameObject::Create("PlayerCar");
    car->SetActive(false);
    auto* player = car->AddComponent<game::Player>();
    player->levelMoney = levelMoney;
    game::Player::instance = player;

    GameObject::Create("AdManager")->AddComponent<game::AdManager>();
    game::PlaceResultPanels(*game::PlaceRaceScreen(game::PlaceStartLight()));
  }
};

}  // namespace rl::testing
