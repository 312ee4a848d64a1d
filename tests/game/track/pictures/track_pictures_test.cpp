// The race scene as the player sees it on a portrait phone: the start gantry lighting up, and the
// finish arch with the prize zones behind it. With REDLINE_SHOT_DIR set, each picture is also
// written there as a PNG.
#include "game/camera/camera_controller.h"
#include "game/content/finish_lines.h"
#include "game/content/scenes.h"
#include "game/content/track_art.h"
#include "game/hud/hud.h"
#include "game/race/level_manager.h"
#include "platform/audio/sound_bank.h"
#include "platform/device/device.h"
#include "platform/device/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "sdk/remote_config.h"
#include "support/game_scene_fixture.h"
#include "support/picture_fixture.h"

#include <string>

namespace rl::testing {
namespace {

using game::LevelManager;

class TrackPictures : public PictureTest<GameSceneTest> {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    if (!Drawing()) return;
    RenderSettings::Reset();
    Random::InitState(3);
    game::RegisterFinishLines();
    RegisterSoundBank();
    world().SetBuildList(game::BuildList());
    PlayerPrefs::SetInt("level", 6);
    world().LoadSceneNow(game::kMainSceneIndex);
    Frames(1);
  }
  void TearDown() override {
    PictureTest::TearDown();
    LevelManager::gameState = game::GameState::BeforeStart;
    RenderSettings::Reset();
  }

  GameObject* TrafficLight() {
    for (const auto& go : world().objects())
      if (go->name == "TrafficLight") return go.get();
    return nullptr;
  }

  ScopedPreferenceStore prefs_;
  ScopedDeviceFakes device_;
};

// The lamps glow at their own colour, untouched by light and fog.
bool RedGlow(Rgb c) {
  return Near(c, {255, 31, 20}, 16);
}
bool GreenGlow(Rgb c) {
  return Near(c, {38, 255, 77}, 16);
}

TEST_F(TrackPictures, TheGantryLightsRedThenGreenOverTheLanes) {
  // The tap to play clears the menu away and brings the camera to its race offset; the light it
  // switched on starts again once the view has settled.
  ASSERT_NE(game::HUD::instance, nullptr);
  game::HUD::instance->TapToPlayHandleEvent();
  GameObject* light = TrafficLight();
  ASSERT_NE(light, nullptr);
  light->SetActive(false);
  Frames(60);
  const PixelBuffer dark = renderer_->ReadPixels();
  light->SetActive(true);
  Frames(150);  // 2.5 s: all three reds
  const PixelBuffer red = renderer_->ReadPixels();
  Frames(40);  // past 3 s: green
  const PixelBuffer green = renderer_->ReadPixels();
  Save(dark, "start_light_dark");
  Save(red, "start_light_red");
  Save(green, "start_light_green");
  // Other red and green things of the scene stay as they were; the lamps add to them.
  const int redBefore = CountPixels(dark, RedGlow), greenBefore = CountPixels(dark, GreenGlow);
  EXPECT_GT(CountPixels(red, RedGlow) - redBefore, 150);
  EXPECT_LT(std::abs(CountPixels(green, RedGlow) - redBefore), 20);
  EXPECT_GT(CountPixels(green, GreenGlow) - greenBefore, 150);
}

TEST_F(TrackPictures, TheFinishArchAndThePrizeZonesShowAhead) {
  const float finishZ = LevelManager::instance->finishLine->transform().position().z;
  GameObject* marker = GameObject::Create("Near the finish");
  marker->transform().SetPosition({0.0f, 0.5f, finishZ - 14.0f});
  auto* chase = Camera::main()->GetComponent<game::CameraController>();
  chase->objectToFollow = &marker->transform();
  Frames(60);
  const PixelBuffer picture = renderer_->ReadPixels();
  Save(picture, "finish");
  const int white = CountPixels(picture, [](Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; });
  const int black = CountPixels(picture, [](Rgb c) { return c.r < 30 && c.g < 30 && c.b < 30; });
  EXPECT_GT(white, 500) << "the checker's white squares";
  EXPECT_GT(black, 500) << "the checker's black squares";
  const Rgb x2 = ToRgb(game::MultiplierColor(2));
  EXPECT_GT(CountPixels(picture, [&](Rgb c) { return Near(c, x2, 40); }), 200) << "the x2 line";
}

}  // namespace
}  // namespace rl::testing
