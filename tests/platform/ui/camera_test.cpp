// Camera: screen points to world points at a depth and back, the matrices the renderer draws
// with agreeing with them, and which camera is the main one.
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/screen.h"
#include "support/engine_fixture.h"

#include <gmock/gmock.h>

namespace rl::testing {
namespace {

constexpr float kTol = 1e-3f;

// Copying both arguments evaluates each expression once, and the do-while makes the macro act as a
// single statement. The expected value is written as Vector3(...), because the commas of a bare
// braced list would split it into several macro arguments.
#define EXPECT_VEC3_NEAR(actual, expected, tol)   \
  do {                                            \
    Vector3 a_ = (actual), e_ = (expected);       \
    EXPECT_NEAR(a_.x, e_.x, tol) << #actual " x"; \
    EXPECT_NEAR(a_.y, e_.y, tol) << #actual " y"; \
    EXPECT_NEAR(a_.z, e_.z, tol) << #actual " z"; \
  } while (0)

class CameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A portrait screen with an aspect of 0.5 and its centre at (500, 1000). The expected values
    // in the tests below rest on this size.
    Screen::Set(1000, 2000);
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The screen size is static state and would otherwise carry over into later tests.
    Screen::Reset();
  }
  // Each call makes a new object of the same name, told apart only by its tag. The engine owns the
  // camera, so the reference ends with the destroyed object.
  Camera& MakeCamera(const std::string& tag = "MainCamera") {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = tag;
    return *go->AddComponent<Camera>();
  }
};

// The field of view is vertical, and the width follows from the aspect. Pixel (0, 0) is the bottom
// left, so (1000, 2000) lands up and to the right. The z given is depth along the view axis and
// not distance from the lens, so the corner also has z = 12.
TEST_F(CameraTest, ScreenPointsLandOnThePlaneAtTheGivenDepth) {
  Camera& cam = MakeCamera();
  cam.fieldOfView = 60.0f;
  const float halfH = 12.0f * std::tan(30.0f * Mathf::Deg2Rad);  // 6.93 m up at 12 m, half as wide
  EXPECT_VEC3_NEAR(cam.ScreenToWorldPoint({500, 1000, 12}), Vector3(0, 0, 12), kTol);
  EXPECT_VEC3_NEAR(cam.ScreenToWorldPoint({1000, 2000, 12}), Vector3(halfH * 0.5f, halfH, 12), kTol);
  EXPECT_VEC3_NEAR(cam.ScreenToWorldPoint({0, 1000, 12}), Vector3(-halfH * 0.5f, 0, 12), kTol);
}

TEST_F(CameraTest, ScreenToWorldFollowsTheCamerasPose) {
  Camera& cam = MakeCamera();
  cam.transform().SetPosition({2, 3, -10});
  cam.transform().SetEulerAngles({0, 90, 0});  // looking along +x
  // The screen's centre lies on the view axis, so the depth adds straight to x: 2 + 12 = 14, with
  // y and z unchanged.
  EXPECT_VEC3_NEAR(cam.ScreenToWorldPoint({500, 1000, 12}), Vector3(14, 3, -10), kTol);
}

struct RoundTrip {
  const char* name;
  Vector3 screen;  // pixels and metres of depth
};
void PrintTo(const RoundTrip& c, std::ostream* os) {
  *os << c.name;
}

class ScreenWorldRoundTrip : public CameraTest, public ::testing::WithParamInterface<RoundTrip> {};

// The tilted, shifted pose mixes all three axes, so a swapped axis or a wrong sign in either
// direction would not cancel out. Both projections have to pass.
TEST_P(ScreenWorldRoundTrip, ComesBackToTheSamePixel) {
  for (bool ortho : {false, true}) {
    Camera& cam = MakeCamera();
    cam.orthographic = ortho;
    cam.transform().SetPosition({1, 4, -7});
    cam.transform().SetEulerAngles({15, -30, 5});
    const Vector3 world = cam.ScreenToWorldPoint(GetParam().screen);
    EXPECT_VEC3_NEAR(cam.WorldToScreenPoint(world), GetParam().screen, 0.01f);
    Object::Destroy(&cam.gameObject());
    // Destruction waits for a frame. Without this one the camera of the first pass would still
    // exist in the second.
    Frames(1);
  }
}

// The last point lies outside the 1000 x 2000 screen and has to come back unchanged, so neither
// conversion may clamp to the edges.
INSTANTIATE_TEST_SUITE_P(Points, ScreenWorldRoundTrip,
                         ::testing::Values(RoundTrip{"MidScreen", {500, 1000, 12}},
                                           RoundTrip{"CornerCloseToTheLens", {0, 0, 0.5f}},
                                           RoundTrip{"FarCorner", {1000, 2000, 300}},
                                           RoundTrip{"OddPixelNearTheTop", {137, 1820, 12}},
                                           RoundTrip{"OffScreen", {-50, 2100, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sign of z is how a caller tells that a point lies behind the lens.
TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
  Camera& cam = MakeCamera();
  EXPECT_LT(cam.WorldToScreenPoint({0, 0, -5}).z, 0.0f);
  EXPECT_NEAR(cam.WorldToScreenPoint({0, 0, 5}).z, 5.0f, kTol);
}

TEST_F(CameraTest, TheRenderersMatricesPutAPointWhereTheConversionSays) {
  for (bool ortho : {false, true}) {
    Camera& cam = MakeCamera();
    cam.orthographic = ortho;
    cam.fieldOfView = 50.0f;
    cam.transform().SetPosition({0, 2, -4});
    cam.transform().SetEulerAngles({10, 20, 0});
    // The expected clip position follows from this pixel: 250 / 1000 * 2 - 1 = -0.5 across and
    // 1500 / 2000 * 2 - 1 = 0.5 up.
    const Vector3 world = cam.ScreenToWorldPoint({250, 1500, 20});
    // Read from right to left: world to camera, then projection. The 1 in w lets the translation
    // apply, and dividing by the resulting w below is what makes the perspective case agree.
    const Vector4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix() * Vector4(world, 1.0f);
    EXPECT_NEAR(clip.x / clip.w, -0.5f, kTol) << (ortho ? "orthographic" : "perspective");
    EXPECT_NEAR(clip.y / clip.w, 0.5f, kTol);
    EXPECT_GT(clip.z / clip.w, -1.0f);  // between the clip planes
    EXPECT_LT(clip.z / clip.w, 1.0f);
    Object::Destroy(&cam.gameObject());
    Frames(1);
  }
}

TEST_F(CameraTest, AspectIsTheScreensUnlessSet) {
  Camera& cam = MakeCamera();
  EXPECT_FLOAT_EQ(cam.aspect(), 0.5f);
  // The new size shows up without a frame in between, so the aspect has to be worked out from the
  // screen when it is read.
  Screen::Set(1920, 1080);
  EXPECT_FLOAT_EQ(cam.aspect(), 1920.0f / 1080.0f);
  cam.SetAspect(1.0f);
  EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMain) {
  // Created first and enabled, yet it must be passed over because of its tag.
  Camera& other = MakeCamera("Untagged");
  Camera& first = MakeCamera();
  Camera& second = MakeCamera();
  EXPECT_EQ(Camera::main(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  // Switching off the object rules its camera out even though the component itself is still
  // enabled.
  second.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first.SetEnabled(true);
  EXPECT_EQ(Camera::main(), &first);
  // Leaves no usable camera with the main tag: one is destroyed and the other's object is
  // inactive.
  Object::Destroy(&first.gameObject());
  Frames(1);
  EXPECT_EQ(Camera::main(), nullptr);
  // The list ignores tags but leaves out the camera on the inactive object.
  EXPECT_THAT(Camera::allCameras(), ::testing::ElementsAre(&other));
}

}  // namespace
}  // namespace rl::testing
