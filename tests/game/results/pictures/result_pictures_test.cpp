// The result panel and the new-car offer drawn on a portrait phone screen: the buttons wear their
// faces where their rectangles are and the offer shows the car in its own paint. With
// REDLINE_SHOT_DIR set, each picture is also written there as a PNG.
#include "game/results/results_fixture.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/camera.h"
#include "support/picture_fixture.h"

namespace rl::testing {
namespace {

class ResultPictures : public PictureTest<ResultsTest> {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    if (!Drawing()) return;
    RegisterGeneratedSprites();
  }
  /// Draws the scene with a sky behind the panels and keeps the picture.
  PixelBuffer Picture(const std::string& name) {
    GameObject* sky = GameObject::Create("Main Camera");
    sky->tag = "MainCamera";
    sky->AddComponent<Camera>()->backgroundColor = {0.45f, 0.55f, 0.62f, 1.0f};
    Run(0.1);
    PixelBuffer picture = renderer_->ReadPixels();
    Save(picture, name);
    return picture;
  }
  /// The drawn pixel at a share of a widget's half size from its centre.
  static Rgb At(const PixelBuffer& p, RectTransform& widget, float right, float up = 0.0f) {
    const Rect r = widget.screenRect();
    const int x = static_cast<int>(r.center().x + right * r.width * 0.5f);
    const int y = static_cast<int>(r.center().y + up * r.height * 0.5f);
    const uint8_t* c = p.At(x, p.height - 1 - y);
    return {c[0], c[1], c[2]};
  }
  static RectTransform& RectOf(Component& widget) { return *RectTransform::Of(widget.transform()); }
};

TEST_F(ResultPictures, TheWonRaceShowsThePrizeAndTheCollectButtons) {
  GameManager::Level = 7;
  ResultPanels& results = StartScene(257);
  hud().TapToPlayHandleEvent();
  WinAndOpen();
  const PixelBuffer picture = Picture("result_win");
  // Beside the captions, the faces show their colours under the dimmed sky.
  EXPECT_TRUE(Near(At(picture, RectOf(*results.watchAdsButton), -0.85f, -0.6f), ToRgb({1.0f, 0.45f, 0.10f, 1.0f}), 24));
  EXPECT_FALSE(
      Near(At(picture, RectOf(*results.noThanksVictoryButton), -0.85f, -0.6f), ToRgb({1.0f, 0.45f, 0.10f, 1.0f}), 24));
}

TEST_F(ResultPictures, FlyingCoinsAreDrawnOverThePanel) {
  GameManager::Level = 4;  // past the name entry of level 3
  ResultPanels& results = StartScene(90);
  hud().TapToPlayHandleEvent();
  WinAndOpen();
  Run(0.1);
  results.noThanksVictoryButton->Press();
  Run(0.6);  // mid-burst
  Transform* coin = nullptr;
  for (auto& object : world().objects())
    if (object && object->name == "FlyingCoin") coin = &object->transform();
  ASSERT_NE(coin, nullptr);
  const PixelBuffer picture = Picture("result_coins");
  const Vector3 at = coin->position();
  const uint8_t* c = picture.At(static_cast<int>(at.x), picture.height - 1 - static_cast<int>(at.y));
  EXPECT_GT(c[0], 150) << "the coin's gold, not the panel's grey";
  EXPECT_GT(c[0], c[2] + 60);
}

TEST_F(ResultPictures, TheLostRaceShowsTheRetryPair) {
  ResultPanels& results = StartScene();
  hud().TapToPlayHandleEvent();
  results.Complete(false);
  results.ResultPanelOpener(false);
  const PixelBuffer picture = Picture("result_loss");
  EXPECT_TRUE(
      Near(At(picture, RectOf(*results.speedUpTryAgainButton), -0.85f, -0.6f), ToRgb({0.16f, 0.72f, 0.30f, 1.0f}), 24));
}

TEST_F(ResultPictures, TheOfferShowsTheCarInItsOwnPaint) {
  GameManager::Level = 5;
  ResultPanels& results = StartScene();
  hud().TapToPlayHandleEvent();
  GameManager::LevelStatus = 1;
  results.Complete(true);
  results.isOtherPanelOnComplete = true;
  results.NewCarPanelOpener(3);
  Run(1.3);
  const PixelBuffer picture = Picture("new_car_offer");
  // The flank of the green car 3, between its wheels.
  const Rgb wing = At(picture, RectOf(*results.newCarPanelIcon), 0.0f, 0.0f);
  EXPECT_GT(wing.g, wing.r + 40) << int(wing.r) << "," << int(wing.g) << "," << int(wing.b);
}

}  // namespace
}  // namespace rl::testing
