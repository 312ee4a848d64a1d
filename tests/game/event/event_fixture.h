// An event scene reduced to what the event screen talks to: the screen itself, the English texts,
// an ad controller over the simulated network and a stand-in for the event car that only carries
// its prize and counts its start checks. Real time runs from 100 s after launch, so interstitial
// pacing allows one.
#pragma once

#include "game/ads/ad_manager.h"
#include "game/content/event_screen.h"
#include "game/content/start_light.h"
#include "game/core/game_manager.h"
#include "game/event/event_car.h"
#include "game/event/hud_event.h"
#include "game/localization/language_files.h"
#include "game/localization/localization_manager.h"
#include "platform/app/launch_options.h"
#include "platform/device/device.h"
#include "platform/device/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/generated_sprites.h"
#include "platform/scene/game_object.h"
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
using game::HUDevent;

/// The event car as far as the screen sees it.
class StandInCar final : public game::EventCar {
 public:
  void PlayerStartCheck() override { ++startChecks; }
  int levelMoney() const override { return money; }
  int lastKmh() const override { return 187; }
  int lastMultiplier() const override { return 3; }
  GameObject* nameCanvas() const override { return nullptr; }
  Rigidbody* body() const override { return nullptr; }
  void EndLevelFinish() override { ++finishesEnded; }

  int money = 60;
  int startChecks = 0;
  int finishesEnded = 0;
};

class EventTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    Random::InitState(7);
    device_.SetLanguage(SystemLanguage::English);
    Install<EventSystem>();
    now = 100.0;
    engine().SetRealtimeSource([] { return now; });
    InstallAds(engine(), LaunchOptions());
    RegisterGeneratedSprites();
    game::AdManager::mIsBannerNeedsToOpen = false;
    world().AddSceneLoadedListener([this](const Scene&) { ++sceneLoads; });
    game::EventCar::instance = &car;
  }
  void TearDown() override {
    game::EventCar::instance = nullptr;
    GameSceneTest::TearDown();
  }

  void Remote(const std::string& key, const std::string& value) { RemoteConfig::GetInstance().Apply({{key, value}}); }

  /// Loads the event scene (build index 2, after two scenes that stand in for the start and main
  /// race scenes) and lets the ad network get ready.
  HUDevent& StartScene() {
    world().SetBuildList({SceneDef{"Start", [] {}}, SceneDef{"Main", [] {}}, SceneDef{"Event", [] { Build(); }}});
    world().LoadSceneNow(2);
    Run(1.5);
    EXPECT_NE(HUDevent::instance, nullptr);
    return *HUDevent::instance;
  }

  /// Frames of 1/60 s for `seconds`, real time running along.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      now += 1.0 / 60.0;
      Frames(1);
    }
  }

  /// The race ends as the car ends it: Complete, the slow-motion finish after a win, then the
  /// result sequence on the car once it has come to rest.
  void Finish(bool won) {
    GameManager::LevelStatus = won ? 1 : 0;
    hud().Complete(won);
    if (won) Run(3.0);
    hud().StartSequence(hud().Delay(won));
    Run(1.0);
  }

  HUDevent& hud() { return *HUDevent::instance; }
  SimulatedAdNetwork& network() { return VQAdvertisementManager::Instance().network(); }
  static bool shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
  template <class T>
  static bool shown(const Ref<T>& widget) {
    return widget && widget->gameObject().activeInHierarchy();
  }
  static std::vector<AnalyticsEvent> Sent(const std::string& type) {
    std::vector<AnalyticsEvent> found;
    for (const AnalyticsEvent& event : Corvane::events())
      if (event.type == type) found.push_back(event);
    return found;
  }

  static inline double now = 0.0;
  int sceneLoads = 0;
  StandInCar car;
  ScopedPreferenceStore prefs_;
  ScopedDeviceFakes device_{DateTime{2024, 12, 20, 12, 0, 0}};

 private:
  static void Build() {
    auto* texts = GameObject::Create("LocalizationManager")->AddComponent<game::LocalizationManager>();
    texts->languageTexts = game::LanguageTexts();
    GameObject::Create("AdManager")->AddComponent<game::AdManager>();
    game::PlaceEventScreen(game::PlaceStartLight());
  }
};

}  // namespace rl::testing
