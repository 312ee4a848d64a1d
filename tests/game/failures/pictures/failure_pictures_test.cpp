// The failure panels drawn on a portrait phone screen: the countdown ring empties clockwise from
// the top, the continue button wears its green face and the try-again link fades in. With
// REDLINE_SHOT_DIR set, each picture is also written there as a PNG.
#include "game/failures/failure_fixture.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/screen.h"
#include "support/picture_fixture.h"

namespace rl::game::testing {
namespace {

using rl::testing::Near;
using rl::testing::PictureTest;
using rl::testing::Rgb;
using rl::testing::ToRgb;

class FailurePictures : public PictureTest<FailureTest> {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    if (!Drawing()) return;
    RegisterGeneratedSprites();
  }
  /// The race screen's canvas scaled for the phone, the race started and failed.
  void FailOnScreen(bool explosion) {
    StartRace();
    auto* scaler = hud().gameObject().AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1242.0f, 2688.0f};
    scaler->matchWidthOrHeight = 0.5f;
    Camera::main()->backgroundColor = {0.45f, 0.55f, 0.62f, 1.0f};
    Fail(explosion);
  }
  PixelBuffer Picture(const std::string& name) {
    Frames(1);
    PixelBuffer picture = renderer_->ReadPixels();
    Save(picture, name);
    return picture;
  }
  /// The drawn pixel at a share of a widget's half size from its centre.
  static Rgb At(const PixelBuffer& p, Component& widget, float right, float up = 0.0f) {
    const Rect r = RectTransform::Of(widget.transform())->screenRect();
    const int x = static_cast<int>(r.center().x + right * r.width * 0.5f);
    const int y = static_cast<int>(r.center().y + up * r.height * 0.5f);
    const uint8_t* c = p.At(x, p.height - 1 - y);
    return {c[0], c[1], c[2]};
  }
};

TEST_F(FailurePictures, MidCountdownTheExplosionRingHasEmptiedFromTheTopAnticlockwise) {
  FailOnScreen(true);
  Run(1.5);  // 2.5 of 4 s left: the ring runs clockwise from 12 to half past 7
  const PixelBuffer picture = Picture("failure_explosion_countdown");
  Image& ring = *panels().explodeTimeProgress;
  const Rgb orange = ToRgb({1.0f, 0.45f, 0.10f, 1.0f});
  EXPECT_TRUE(Near(At(picture, ring, 0.88f, 0.0f), orange, 40));     // 3 o'clock
  EXPECT_FALSE(Near(At(picture, ring, -0.62f, 0.62f), orange, 80));  // half past 10
  EXPECT_TRUE(Near(At(picture, *panels().explodeRewardedButton, 0.8f, -0.6f), ToRgb({0.16f, 0.72f, 0.30f, 1.0f}), 24));
}

TEST_F(FailurePictures, OnceTheCountdownIsOutTheFuelPanelOffersTheTryAgainLink) {
  FailOnScreen(false);
  Run(4.6);
  Picture("failure_fuel_try_again");
  EXPECT_TRUE(panels().fuelTryAgainButton->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace rl::game::testing
