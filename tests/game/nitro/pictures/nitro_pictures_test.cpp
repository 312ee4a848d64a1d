// The nitro widgets as the player sees them on a portrait phone: the in-race offer at the right
// edge, and the slow-motion finish with the tap meter over the crawling race. With
// REDLINE_SHOT_DIR set, each picture is also written there as a PNG.
#include "game/content/finish_lines.h"
#include "game/content/scenes.h"
#include "game/hud/hud.h"
#include "game/nitro/nitro_panels.h"
#include "game/race/level_manager.h"
#include "game/results/result_panels.h"
#include "platform/audio/sound_bank.h"
#include "platform/device/device.h"
#include "platform/device/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "sdk/remote_config.h"
#include "support/game_scene_fixture.h"
#include "support/picture_fixture.h"

#include <string>

namespace rl::testing {
namespace {

using game::LevelManager;
using game::NitroPanels;

class NitroPictures : public PictureTest<GameSceneTest> {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    if (!Drawing()) return;
    RenderSettings::Reset();
    RemoteConfig::GetInstance().Apply({{"nitroActivateLevel", "1"}, {"nitroActivateSecond", "0"}});
    Random::InitState(3);
    game::RegisterFinishLines();
    RegisterSoundBank();
    RegisterGeneratedSprites();
    world().SetBuildList(game::BuildList());
    PlayerPrefs::SetInt("level", 6);
    world().LoadSceneNow(game::kMainSceneIndex);
    Frames(1);
    game::HUD::instance->TapToPlayHandleEvent();
    NitroPanels::instance->NitroOfferTimerStarter();
  }
  void TearDown() override {
    PictureTest::TearDown();
    LevelManager::gameState = game::GameState::BeforeStart;
    RenderSettings::Reset();
    Time::timeScale = 1.0f;
  }

  ScopedPreferenceStore prefs_;
  ScopedDeviceFakes device_;
};

// The nitro tiles' blue, lit by nothing but itself.
bool NitroBlue(Rgb c) {
  return c.b > 180 && c.r < 90 && c.g > 60 && c.g < 140;
}

TEST_F(NitroPictures, TheFreeOfferShowsAtTheRightEdge) {
  Frames(5 * 60);
  ASSERT_TRUE(NitroPanels::instance->freeGameplayNitroButton->activeSelf());
  const PixelBuffer picture = renderer_->ReadPixels();
  Save(picture, "nitro_offer");
  EXPECT_GT(CountPixels(picture, NitroBlue), 2000) << "the offer's tile";
}

TEST_F(NitroPictures, TheSlowMotionFinishHangsTheMeterOverTheRace) {
  NitroPanels& nitro = *NitroPanels::instance;
  LevelManager::gameState = game::GameState::Victory;
  game::ResultPanels::instance->Complete(true);
  // Half a real second of steady tapping into the crawl.
  for (int frame = 0; frame < 40; ++frame) {
    if (frame % 6 == 0) nitro.NitroTapTapTap();
    Frames(1);
  }
  ASSERT_TRUE(nitro.nitroPanel->activeSelf());
  const PixelBuffer picture = renderer_->ReadPixels();
  Save(picture, "slow_motion_finish");
  // The meter's hot band and its white needle.
  EXPECT_GT(CountPixels(picture, [](Rgb c) { return c.r > 220 && c.g > 150 && c.g < 215 && c.b < 80; }), 500) << "band";
  EXPECT_LT(Time::timeScale, 0.2f);
}

}  // namespace
}  // namespace rl::testing
