// The gear areas drawn on a portrait phone screen: the knob and the slots show where their
// rectangles are. With REDLINE_SHOT_DIR set, each picture is also written there as a PNG.
#include "game/controls/lever_fixture.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/gl_fixture.h"
#include "support/find_rect.h"
#include "support/picture_fixture.h"

namespace rl::testing {
namespace {

struct PictureCase {
  const char* area;
  int driveMode;
  int transmissionUpgrade;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.area;
}

class LeverPictures : public PictureTest<EngineTest>, public ::testing::WithParamInterface<PictureCase> {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    if (!Drawing()) return;
    RegisterGeneratedSprites();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>()->backgroundColor = {0.45f, 0.55f, 0.62f, 1.0f};
    GameObject* canvas = GameObject::Create<RectTransform>("RaceCanvas");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080.0f, 2340.0f};
    areas_ = game::BuildGearAreas(canvas->transform());
    car_ = GameObject::Create("PlayerCar")->AddComponent<TestCar>();
    race_.theCar = car_;
    LeverRace::SetMain(&race_);
  }
  void TearDown() override {
    LeverRace::SetMain(nullptr);
    PictureTest::TearDown();
  }

  /// The drawn pixel `right` of a widget's centre, as a share of its half width.
  static Rgb Beside(const PixelBuffer& p, RectTransform& widget, float right) {
    const Rect r = widget.screenRect();
    const int x = static_cast<int>(r.center().x + right * r.width * 0.5f);
    const uint8_t* c = p.At(x, p.height - 1 - static_cast<int>(r.center().y));
    return {c[0], c[1], c[2]};
  }

  game::GearAreas areas_;
  TestCar* car_ = nullptr;
  TestRace race_;
};

TEST_P(LeverPictures, ShowKnobAndSlotsWhereTheyAre) {
  const PictureCase& c = GetParam();
  race_.driveMode = c.driveMode;
  race_.transmissionUpgrade = c.transmissionUpgrade;
  car_->gear = c.driveMode >= 2 ? 1 : 0;
  GameObject* area = nullptr;
  for (GameObject* a : areas_.all())
    if (a->name == c.area) area = a;
  ASSERT_NE(area, nullptr) << "no gear area " << c.area;
  area->SetActive(true);
  Frames(1);
  // The hint on its way, as on the first levels.
  race_.tutorial = 0;
  ShiftKnob::instance->TutorialSignalFinger(c.driveMode >= 2 ? 2 : 1);
  Frames(40);
  const PixelBuffer picture = renderer_->ReadPixels();

  EXPECT_TRUE(Near(Beside(picture, FindRect(area->transform(), "Knob"), 0.5f), ToRgb({0.15f, 0.15f, 0.17f, 1.0f}), 16));
  EXPECT_TRUE(Near(Beside(picture, FindRect(area->transform(), "Slot3"), 0.55f), ToRgb({0.32f, 0.35f, 0.42f, 1.0f}), 16));
  Save(picture, c.area);
}

INSTANTIATE_TEST_SUITE_P(Race, LeverPictures,
                         ::testing::Values(PictureCase{"gearArea", 0, 0}, PictureCase{"gearArea8", 0, 3},
                                           PictureCase{"gearAreaM", 3, 0}, PictureCase{"gearArea8M", 2, 3}),
                         [](const auto& info) { return std::string(info.param.area); });

}  // namespace
}  // namespace rl::testing
