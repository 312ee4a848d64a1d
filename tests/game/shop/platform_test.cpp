// The turning platform: its place by the screen's shape and its steady turn per frame.
#include "game/shop/shop_platform_rotater.h"
#include "platform/scene/game_object.h"
#include "platform/scene/screen.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace rl::testing {
namespace {

using game::ShopPlatformRotater;

// Checks the platform's height for each screen shape and its turn per frame. The first test asks
// the ratio table directly, while the others run the component on real objects, which also covers
// reading Screen and moving the transform. An empty `place` means that the platform stays where it
// was.
struct RatioCase {
  float heightOverWidth;
  std::optional<Vector3> place;
};

TEST(ShopPlatformPlace, FollowsTheScreenShapeTable) {
  // The values sit in pairs around each limit, and a limit belongs to the row it opens: 1.3499
  // gives -2.3, 1.35 gives -1.2.
  const RatioCase cases[] = {
      {1.0f, Vector3(0.0f, -2.3f, 0.0f)},
      {1.3499f, Vector3(0.0f, -2.3f, 0.0f)},
      {1.35f, Vector3(0.0f, -1.2f, 0.0f)},
      {1.6199f, Vector3(0.0f, -1.2f, 0.0f)},
      {1.62f, Vector3(0.0f, -1.0f, 0.0f)},
      {1.7999f, Vector3(0.0f, -1.0f, 0.0f)},
      {1.8f, Vector3(0.0f, 0.0f, 0.0f)},
      {2.1999f, Vector3(0.0f, 0.0f, 0.0f)},
      {2.2f, std::nullopt},
      {3.0f, std::nullopt},
  };
  for (const RatioCase& c : cases)
    EXPECT_EQ(ShopPlatformRotater::PlatformPositionForRatio(c.heightOverWidth), c.place) << c.heightOverWidth;
}

class ShopPlatformTest : public EngineTest {
 protected:
  // The screen size is global and would otherwise carry over into later tests.
  void TearDown() override {
    EngineTest::TearDown();
    Screen::Reset();
  }
};

TEST_F(ShopPlatformTest, ASquarerScreenLowersThePlatformAndATallOneKeepsItsPlace) {
  // 2048 / 1536 is 1.33, below 1.35; 2400 / 1080 is 2.22, past 2.2, so the starting 0.7 stays.
  for (auto [width, height, y] : {std::tuple{1536, 2048, -2.3f}, std::tuple{1080, 2400, 0.7f}}) {
    Screen::Set(width, height);
    GameObject* rig = GameObject::Create("Rig");
    rig->transform().localPosition = {0.0f, 0.7f, 0.0f};
    auto* rotater = GameObject::Create("Platform", &rig->transform())->AddComponent<ShopPlatformRotater>();
    rotater->isPlatform = true;
    rotater->platform = &rig->transform();
    Frames(1);
    EXPECT_FLOAT_EQ(rig->transform().localPosition.y, y) << width << " x " << height;
  }
}

TEST_F(ShopPlatformTest, TurnsAQuarterDegreeEveryFrameHoweverLongTheFrame) {
  auto* rotater = GameObject::Create("Platform")->AddComponent<ShopPlatformRotater>();
  Frames(1);
  const float before = rotater->transform().localEulerAngles().y;
  Frames(40, 1.0 / 60.0);
  Frames(40, 1.0 / 20.0);
  // 80 frames of 0.25 degrees make 20, whatever their length.
  EXPECT_NEAR(rotater->transform().localEulerAngles().y - before, 20.0f, 1e-3f);
}

}  // namespace
}  // namespace rl::testing
