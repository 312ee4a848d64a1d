// The car pictures: one for every car, each the car's own side view, and fifteen outlines that
// still tell apart when shrunk to a shop tile.
#include "game/results/car_pictures.h"

#include "game/core/game_manager.h"
#include "game/results/car_offer.h"
#include "game/vehicle/car_looks.h"
#include "platform/render/texture.h"
#include "platform/scene/resources.h"
#include "platform/ui/graphic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace rl::testing {
namespace {

using game::kCarCount;

std::shared_ptr<Texture2D> Picture(int car) {
  return Resources::Load<Texture2D>("BossSprites/Boss" + std::to_string(car));
}

/// The picture's outline shrunk to a tile of `w` × `h`: the share of covered pixels per cell.
std::vector<float> Outline(const Texture2D& t, int w, int h) {
  std::vector<float> cells(static_cast<size_t>(w * h), 0.0f);
  const int cw = t.width() / w, ch = t.height() / h;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x)
      if (t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3] > 128)
        cells[static_cast<size_t>((y / ch) * w + x / cw)] += 1.0f / static_cast<float>(cw * ch);
  return cells;
}

class CarPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::Clear();
    game::RegisterCarPictures();
  }
  void TearDown() override { Resources::Clear(); }
};

TEST_F(CarPicturesTest, EveryCarHasAPictureWithTheCarOnAClearGround) {
  for (int car = 0; car < kCarCount; ++car) {
    const Sprite sprite = Sprite::Load("BossSprites/Boss" + std::to_string(car));
    const auto texture = Picture(car);
    ASSERT_TRUE(sprite && texture) << car;
    EXPECT_EQ(texture->width(), static_cast<int>(sprite.sizePx.x));
    int opaque = 0, corners = 0;
    for (size_t i = 3; i < texture->pixels().size(); i += 4) opaque += texture->pixels()[i] > 128;
    for (int i : {0, texture->width() - 1, texture->width() * (texture->height() - 1)})
      corners += texture->pixels()[static_cast<size_t>(i) * 4 + 3];
    EXPECT_GT(opaque, texture->width() * texture->height() / 5) << "car " << car << " is too small to see";
    EXPECT_EQ(corners, 0) << "car " << car << " fills its frame";
  }
}

TEST_F(CarPicturesTest, TheBodyWearsTheCarsOwnPaint) {
  for (int car = 0; car < kCarCount; ++car) {
    const Color paint = game::kCarLooks[static_cast<size_t>(car)].bodyColor;
    const auto t = Picture(car);
    // Along the flank, just above the sill in the middle of the car.
    const int x = t->width() / 2, y = t->height() / 2 - 30;
    const uint8_t* p = &t->pixels()[(static_cast<size_t>(y) * t->width() + x) * 4];
    const float shade = (p[0] + p[1] + p[2]) / (255.0f * (paint.r + paint.g + paint.b) + 1e-3f);
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(p[c] / 255.0f, std::min(1.0f, (&paint.r)[c] * shade), 0.12f) << "car " << car << " channel " << c;
  }
}

/// The shop page a car's tile sits on: ordinary, boss or event prize cars.
int PageOf(int car) {
  return car <= game::kLastOrdinaryCar ? 0 : car <= game::kLastBossCar ? 1 : 2;
}

TEST_F(CarPicturesTest, FifteenOutlinesTellApartOnATile) {
  std::vector<std::vector<float>> outlines;
  for (int car = 0; car < kCarCount; ++car) outlines.push_back(Outline(*Picture(car), 64, 32));
  for (int a = 0; a < kCarCount; ++a)
    for (int b = a + 1; b < kCarCount; ++b) {
      float differ = 0.0f;
      for (size_t i = 0; i < outlines[a].size(); ++i) differ += std::fabs(outlines[a][i] - outlines[b][i]);
      EXPECT_GT(differ, 25.0f) << "cars " << a << " and " << b << " look alike";
      // The shop shows a page's cars side by side, all black while locked: there they must stand
      // further apart (the cells of two wedges that differ only in their wing add up to about 30).
      if (PageOf(a) == PageOf(b)) {
        EXPECT_GT(differ, 45.0f) << "cars " << a << " and " << b << " look alike on one shop page";
      }
    }
}

}  // namespace
}  // namespace rl::testing
