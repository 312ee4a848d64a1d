// A fresh engine per test, with the game's run-wide state put back before and after it: the remote
// tuning, the analytics record, the phone screen and the race controller's and car's singletons
// outlive any one engine, so a test must not see what the one before it left.
#pragma once

#include "game/race/level_manager.h"
#include "game/vehicle/player.h"
#include "platform/scene/screen.h"
#include "sdk/corvane.h"
#include "sdk/remote_config.h"
#include "support/engine_fixture.h"

namespace rl::testing {

class GameSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetRunWideState();
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetRunWideState();
  }

 private:
  static void ResetRunWideState() {
    RemoteConfig::GetInstance().Reset();
    Corvane::Reset();
    Screen::Reset();  // the 1080 × 2340 phone the layouts are drawn for
    game::LevelManager::instance = nullptr;
    game::Player::instance = nullptr;
  }
};

}  // namespace rl::testing
