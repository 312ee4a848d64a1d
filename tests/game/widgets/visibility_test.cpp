// Show and Showing: what the screens and the state document rely on when a widget is missing,
// kept through one of its components, or inside a hidden screen.
#include "game/widgets/visibility.h"
#include "platform/ui/graphic.h"
#include "support/engine_fixture.h"

namespace rl::testing {
namespace {

using game::widgets::Show;
using game::widgets::Showing;

class Visibility : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    screen_ = GameObject::Create("Screen");
    panel_ = GameObject::Create("Panel", &screen_->transform());
  }
  GameObject* screen_ = nullptr;
  GameObject* panel_ = nullptr;
};

TEST_F(Visibility, MissingWidgetsAreLeftAloneAndNeverShow) {
  Ref<GameObject> gone;
  Ref<Image> noImage;
  Show(gone, true);
  Show(noImage, false);
  Show(static_cast<GameObject*>(nullptr), true);
  EXPECT_FALSE(Showing(gone));
  EXPECT_FALSE(Showing(noImage));
  EXPECT_FALSE(Showing(static_cast<const GameObject*>(nullptr)));
}

TEST_F(Visibility, AComponentShowsAndHidesItsObject) {
  Ref<Image> image = panel_->AddComponent<Image>();
  Show(image, false);
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_FALSE(Showing(image));
  Show(image, true);
  EXPECT_TRUE(panel_->activeSelf());
  EXPECT_TRUE(Showing(image));
}

TEST_F(Visibility, APanelInsideAHiddenScreenIsNotShowing) {
  Ref<GameObject> panel = panel_;
  screen_->SetActive(false);
  EXPECT_TRUE(panel_->activeSelf());
  EXPECT_FALSE(Showing(panel));
  screen_->SetActive(true);
  EXPECT_TRUE(Showing(panel));
}

TEST_F(Visibility, AnObjectDestroyedSinceItWasKeptReadsAsMissing) {
  Ref<GameObject> panel = panel_;
  Object::Destroy(panel_);
  Frames(1);
  EXPECT_FALSE(Showing(panel));
  Show(panel, true);  // must not reach the destroyed object
}

}  // namespace
}  // namespace rl::testing
