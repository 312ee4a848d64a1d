// The gear areas drawn on a portrait phone screen: the knob and the slots show where their
// rectangles are. With REDLINE_SHOT_DIR set, each picture is also written there as a PNG.
#include "game/controls/lever_fixture.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/png.h"
#include "platform/render/window.h"

#include <cstdlib>
#include <memory>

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

class LeverPictures : public EngineTest, public ::testing::WithParamInterface<PictureCase> {
 protected:
  // Half the pixels of the 1080 × 2340 phone the race canvas is laid out for.
  static constexpr int kWidth = 540, kHeight = 1170;

  static void SetUpTestSuite() {
    window_ = Window::Open({.width = kWidth, .height = kHeight, .hidden = true, .vsync = false}, error_);
    if (window_) renderer_ = GlRenderer::Create(error_);
    if (!renderer_) window_.reset();
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    window_.reset();
  }

  void SetUp() override {
    EngineTest::SetUp();
    if (!window_) {
      if (std::getenv("DISPLAY")) FAIL() << error_;
      GTEST_SKIP() << "no display: " << error_;
    }
    Screen::Set(kWidth, kHeight, 220.0f);
    RegisterGeneratedSprites();
    engine().AddSystem(renderer_.get());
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
    if (renderer_) engine().RemoveSystem(renderer_.get());
    EngineTest::TearDown();
    Screen::Reset();
  }

  RectTransform& Part(GameObject& area, const std::string& name) {
    return *RectTransform::Of(*area.transform().Find(name));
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

  static inline std::unique_ptr<Window> window_;
  static inline std::unique_ptr<GlRenderer> renderer_;
  static inline std::string error_;
};

TEST_P(LeverPictures, ShowKnobAndSlotsWhereTheyAre) {
  const PictureCase& c = GetParam();
  race_.driveMode = c.driveMode;
  race_.transmissionUpgrade = c.transmissionUpgrade;
  car_->gear = c.driveMode >= 2 ? 1 : 0;
  GameObject* area = nullptr;
  for (GameObject* a : areas_.all())
    if (a->name == c.area) area = a;
  area->SetActive(true);
  Frames(1);
  // The hint on its way, as on the first levels.
  race_.tutorial = 0;
  ShiftKnob::instance->TutorialSignalFinger(c.driveMode >= 2 ? 2 : 1);
  Frames(40);
  const PixelBuffer picture = renderer_->ReadPixels();

  EXPECT_TRUE(Near(Beside(picture, Part(*area, "Knob"), 0.5f), ToRgb({0.15f, 0.15f, 0.17f, 1.0f}), 16));
  EXPECT_TRUE(Near(Beside(picture, Part(*area, "Slot3"), 0.55f), ToRgb({0.32f, 0.35f, 0.42f, 1.0f}), 16));
  if (const char* dir = std::getenv("REDLINE_SHOT_DIR")) {
    std::string error;
    EXPECT_TRUE(WritePng(std::string(dir) + "/" + c.area + ".png", picture, error)) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(Race, LeverPictures,
                         ::testing::Values(PictureCase{"gearArea", 0, 0}, PictureCase{"gearArea8", 0, 3},
                                           PictureCase{"gearAreaM", 3, 0}, PictureCase{"gearArea8M", 2, 3}),
                         [](const auto& info) { return std::string(info.param.area); });

}  // namespace
}  // namespace rl::testing
