// The main race scene with its finish line templates and sounds, on a fresh profile and device.
#pragma once

#include "game/content/finish_lines.h"
#include "game/content/scenes.h"
#include "game/race/level_manager.h"
#include "platform/audio/sound_bank.h"
#include "platform/device/device.h"
#include "platform/device/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/light.h"
#include "platform/scene/resources.h"
#include "sdk/remote_config.h"
#include "support/game_scene_fixture.h"

#include <string>

namespace rl::game::testing {

class MainRace : public rl::testing::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    RenderSettings::Reset();
    Random::InitState(7);
    RegisterFinishLines();
    RegisterSoundBank();
    world().SetBuildList(BuildList());
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    LevelManager::gameState = GameState::BeforeStart;
  }
  /// Loads the main race scene on `level` and runs its first frame (the scene-start work).
  LevelManager& StartRace(int level) {
    PlayerPrefs::SetInt("level", level);
    world().LoadSceneNow(kMainSceneIndex);
    Frames(1);
    EXPECT_NE(LevelManager::instance, nullptr);
    return *LevelManager::instance;
  }
  void Remote(const std::string& key, const std::string& value) { RemoteConfig::GetInstance().Apply({{key, value}}); }

  ScopedPreferenceStore prefs_;
  ScopedDeviceFakes device_;
};

}  // namespace rl::game::testing
