// A main race scene reduced to what the shop talks to: the race screen with the shop as the game
// places it, a race controller whose car templates are bare named objects (so a rebuilt car shows
// which one was chosen), the English texts and an ad controller over the simulated network. The
// profile starts as a fresh install's: car 0 owned, cars 1 to 14 locked.
#pragma once

#include "game/ads/ad_manager.h"
#include "game/content/race_screen.h"
#include "game/content/shop_screen.h"
#include "game/content/start_light.h"
#include "game/core/game_manager.h"
#include "game/hud/hud.h"
#include "game/localization/language_files.h"
#include "game/localization/localization_manager.h"
#include "game/race/level_manager.h"
#include "game/shop/shop_hud.h"
#include "game/shop/shop_item.h"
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

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace rl::testing {

using game::GameManager;
using game::HUD;
using game::ShopHUD;
using game::ShopItem;

class ShopTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    Screen::Set(1080, 2340, 440.0f);
    Random::InitState(7);
    device_.SetLanguage(SystemLanguage::English);
    Install<EventSystem>();
    now = 100.0;
    engine().SetRealtimeSource([] { return now; });
    InstallAds(engine(), LaunchOptions());
    game::AdManager::mIsBannerNeedsToOpen = false;
    GameManager::Level = 2;
    for (int car = 0; car < game::kCarCount; ++car) PlayerPrefs::SetInt(game::CarLockedKey(car), car == 0 ? 1 : 0);
  }
  void Remote(const std::string& key, const std::string& value) { RemoteConfig::GetInstance().Apply({{key, value}}); }
  static void Own(std::initializer_list<int> cars) {
    for (int car : cars) PlayerPrefs::SetInt(game::CarLockedKey(car), 1);
  }
  static bool Owned(int car) { return PlayerPrefs::GetInt(game::CarLockedKey(car)) == 1; }

  /// Loads the race scene on the profile's level and lets the ad network get ready.
  void StartScene() {
    world().SetBuildList({SceneDef{"Race", [] { Build(); }}});
    world().LoadSceneNow(0);
    Run(1.5);
  }
  /// Taps the race screen's shop button and runs the shop's first frame.
  ShopHUD& OpenShop() {
    hud().shopButton->Press();
    Frames(1);
    return shop();
  }
  void Close() { shop().ShopPanelCloserHandleEvent(); }
  void TapRandom() { RandomButton()->Press(); }
  /// The random-unlock button.
  rl::Button* RandomButton() { return shop().rareRandomBuyButton->GetComponent<rl::Button>(); }
  /// Taps the tab of `page`, then the tile of `car` on it.
  void TapTile(int car) {
    ShopItem& item = Tile(car);
    const Ref<Image> tabs[] = {shop().rareButton, shop().epicButton, shop().uniqButton};
    tabs[item.categoryIndex]->GetComponent<rl::Button>()->Press();
    Frames(1);
    ASSERT_TRUE(item.btnItem) << "the tile starts when its page first shows";
    item.btnItem->Press();
  }

  /// Frames of 1/60 s for `seconds`, real time running along.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      now += 1.0 / 60.0;
      Frames(1);
    }
  }

  // A screen that is not there fails the test instead of crashing the binary.
  HUD& hud() {
    if (!HUD::instance) throw std::runtime_error("no race screen");
    return *HUD::instance;
  }
  ShopHUD& shop() {
    if (!ShopHUD::instance) throw std::runtime_error("no shop");
    return *ShopHUD::instance;
  }
  ShopItem& Tile(int car) {
    for (const Ref<ShopItem>& item : shop().shopItems)
      if (item && item->index == car) return *item;
    ADD_FAILURE() << "no tile for car " << car;
    return *shop().shopItems.front();
  }
  /// The car the race controller placed last, by its template's name.
  static std::string PlacedCar() {
    const game::LevelManager* race = game::LevelManager::instance;
    return race && race->newPlayer ? race->newPlayer->name : std::string();
  }
  /// The car whose model stands on the platform, or -1.
  int ShownModel() {
    int shown = -1;
    for (const Ref<ShopItem>& item : shop().shopItems)
      if (item->carMesh && item->carMesh->activeSelf()) {
        EXPECT_EQ(shown, -1) << "one model at a time";
        shown = item->index;
      }
    return shown;
  }
  SimulatedAdNetwork& network() { return VQAdvertisementManager::Instance().network(); }
  static std::vector<AnalyticsEvent> Sent(const std::string& type) {
    std::vector<AnalyticsEvent> found;
    for (const AnalyticsEvent& event : Corvane::events())
      if (event.type == type) found.push_back(event);
    return found;
  }

  static inline double now = 0.0;
  ScopedPreferenceStore prefs_;
  ScopedDeviceFakes device_{DateTime{2024, 6, 15, 12, 0, 0}};

 private:
  static void Build() {
    auto* texts = GameObject::Create("LocalizationManager")->AddComponent<game::LocalizationManager>();
    texts->languageTexts = game::LanguageTexts();
    // A race controller that only places cars: switched off, registered by hand.
    GameObject* race = GameObject::Create("LevelManager");
    race->SetActive(false);
    auto* manager = race->AddComponent<game::LevelManager>();
    for (int car = 0; car < game::kCarCount; ++car)
      manager->playerPrefabs.push_back([car] {
        GameObject* root = GameObject::Create("PlayerCar" + std::to_string(car));
        GameObject::Create("Body", &root->transform());
        return root;
      });
    game::LevelManager::instance = manager;
    GameObject::Create("AdManager")->AddComponent<game::AdManager>();
    HUD* hud = game::PlaceRaceScreen(game::PlaceStartLight());
    game::PlaceShop(*hud);
  }
};

}  // namespace rl::testing
