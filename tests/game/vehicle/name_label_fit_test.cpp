// Cars' name labels on the screen: wholly inside it, and never over the label of a nearer car.
#include "game/vehicle/name_label_fit.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/screen.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rl::game {
namespace {

// Stands labels at chosen world positions in front of a main camera on a 540 by 1170 screen, runs
// a few frames and checks where NameLabelFit has left them. The screen is set before the camera is
// created and reset after the engine's own teardown. The cases cover overlapping labels, labels
// apart and one cut by the edge.
class NameLabels : public rl::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::Set(540, 1170, 220.0f);
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    camera_ = go->AddComponent<Camera>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Screen::Reset();
  }

  /// A label 2.4 m by 0.6 m, as the cars carry.
  Transform& Label(Vector3 at) {
    GameObject* label = GameObject::Create<RectTransform>("NameCanvas");
    label->transform().localPosition = at;
    label->transform().localScale = Vector3(0.01f);
    RectTransform::Of(label->transform())->sizeDelta = Vector2(240.0f, 60.0f);
    label->AddComponent<NameLabelFit>();
    return label->transform();
  }
  Vector3 OnScreen(const Transform& t) const { return camera_->WorldToScreenPoint(t.position()); }

  Camera* camera_ = nullptr;
};

TEST_F(NameLabels, AFartherLabelRisesAboveTheNearerOneItWouldCover) {
  Transform& nearer = Label({0.0f, 0.0f, 10.0f});
  Transform& farther = Label({-0.5f, 0.1f, 12.0f});
  Transform& farthest = Label({-0.8f, 0.2f, 14.0f});
  Frames(3);
  const Vector3 a = OnScreen(nearer), b = OnScreen(farther), c = OnScreen(farthest);
  EXPECT_EQ(nearer.position(), Vector3(0.0f, 0.0f, 10.0f)) << "the nearest label stays on its car";
  // At 10 m a 60-degree view is 2 * 10 * tan 30 = 11.55 m high over 1170 px, so 0.6 m is about 61
  // px. The farther labels shrink to about 51 and 43 px, hence bounds below one full height.
  const float heightPx = 0.6f / (2.0f * 10.0f * std::tan(30.0f * Mathf::Deg2Rad)) * 1170.0f;
  EXPECT_GT(b.y - a.y, heightPx * 0.9f) << "the second stands clear above the first";
  EXPECT_GT(c.y - b.y, heightPx * 0.6f) << "the third above the second";
  EXPECT_NEAR(b.z, 12.0f, 0.01f) << "lifted on the screen, at its own depth";
}

TEST_F(NameLabels, LabelsApartOnTheScreenStayOnTheirCars) {
  Label({0.0f, 0.0f, 10.0f});
  // The view at 12 m is about 6.4 m wide, so this label's centre lies just off the screen; unlike
  // the edge case below, it must not be pulled in.
  Transform& aside = Label({-3.5f, 0.0f, 12.0f});
  Transform& behind = Label({0.0f, 0.0f, -5.0f});  // behind the camera: left alone
  Frames(3);
  EXPECT_EQ(aside.position(), Vector3(-3.5f, 0.0f, 12.0f));
  EXPECT_EQ(behind.position(), Vector3(0.0f, 0.0f, -5.0f));
}

TEST_F(NameLabels, ALabelOverTheEdgeComesBackOnScreen) {
  Transform& label = Label({-2.3f, 0.0f, 10.0f});  // its anchor on screen, half of it over the edge
  Frames(2);
  const Vector3 s = OnScreen(label);
  // Half of 2.4 m is about 122 px here; the centre starts near 37 px and has to move right by
  // about 85.
  const float halfPx = 1.2f / (2.0f * 10.0f * std::tan(30.0f * Mathf::Deg2Rad) * 540.0f / 1170.0f) * 540.0f;
  EXPECT_GE(s.x, halfPx - 1.0f);
}

}  // namespace
}  // namespace rl::game
