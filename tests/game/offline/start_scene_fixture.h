// The real start scene in front of a stand-in race scene that only marks its arrival, on an
// in-memory profile and a clock the test sets.
#pragma once

#include "game/content/scenes.h"
#include "game/core/game_manager.h"
#include "game/offline/offline_hud.h"
#include "platform/device/device.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/generated_sprites.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "sdk/remote_config.h"
#include "support/game_scene_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rl::testing {

using game::GameManager;
using game::OfflineHUD;

class StartSceneTest : public GameSceneTest {
 protected:
  /// 2026-06-01 10:00:00, the time of the last login in most tests.
  static constexpr DateTime kLastLogin{2026, 6, 1, 10, 0, 0};

  void SetUp() override {
    GameSceneTest::SetUp();
    RegisterGeneratedSprites();
    OfflineHUD::lastCheck.reset();
    logId_ = AddLogListener([this](LogLevel level, const std::string& line) {
      (level == LogLevel::Info ? lines_ : warnings_).push_back(line);
    });
    SetLogEcho(false);
    world().SetBuildList(
        {SceneDef{"StartScene", &game::BuildStartScene}, SceneDef{"Race", [] { game::PlaceGameManager(); }}});
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    SetLogEcho(true);
    RemoveLogListener(logId_);
    OfflineHUD::lastCheck.reset();
  }

  void Remote(const std::string& key, const std::string& value) { RemoteConfig::GetInstance().Apply({{key, value}}); }
  /// The profile of a player last seen at `kLastLogin` who comes back `secondsAway` later.
  void AwayFor(int64_t secondsAway) {
    GameManager::LastLogin = FormatInvariant(kLastLogin);
    device_.clock().Set(kLastLogin.AddSeconds(secondsAway));
  }
  /// Loads the start scene and runs its first frame, in which it starts.
  void Launch() {
    world().LoadSceneNow(game::kStartSceneIndex);
    Frames(1);
  }
  int sceneIndex() { return world().activeScene().buildIndex; }
  OfflineHUD* hud() { return Object::FindObjectOfType<OfflineHUD>(); }
  bool shown(const char* name) {
    GameObject* object = GameObject::Find(name);
    return object && object->activeInHierarchy();
  }
  std::string text(const char* name) {
    GameObject* object = GameObject::Find(name);
    return object && object->GetComponent<Text>() ? object->GetComponent<Text>()->text : "<none>";
  }
  void Claim() {
    GameObject* button = GameObject::Find("offlineEarningClaimButton");
    ASSERT_TRUE(button && button->GetComponent<Button>()) << "no claim button";
    button->GetComponent<Button>()->Press();
  }

  ScopedPreferenceStore prefs_;
  ScopedDeviceFakes device_{kLastLogin};
  std::vector<std::string> lines_, warnings_;

 private:
  int logId_ = 0;
};

}  // namespace rl::testing
