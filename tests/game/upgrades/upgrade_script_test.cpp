// Buying through a headless script: the UI `tap` on a button's name, checked in the `upgrades` and
// `ui` states.
#include "upgrade_fixture.h"

#include "platform/app/script_runner.h"
#include "platform/scene/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <sstream>

namespace rl::game {
namespace {

// Adds to the upgrade fixture what a tap by name needs: a screen size, an event system and a
// canvas for the panel to sit under.
class UpgradeScriptTest : public testing::UpgradeTest {
 protected:
  void SetUp() override {
    UpgradeTest::SetUp();
    Screen::Set(1200, 440, 96.0f);
    Install<EventSystem>();
    RegisterCoreAutomation(engine());
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas_ = &canvas->transform();
  }
  // Steps at 60 frames a second like the fixture's own Run, so waits mean the same in both. The
  // result is 0 when the script passes, and both streams are kept so a failure can print them.
  int RunScript(const std::string& script) {
    std::istringstream in(script);
    ScriptRunner runner(engine(), 1.0 / 60.0, out_, err_);
    return runner.Run(in, "upgrades.script");
  }

  // Points at an object owned by the scene, so it is valid only while the test's scene exists.
  Transform* canvas_ = nullptr;
  std::ostringstream out_, err_;
};

TEST_F(UpgradeScriptTest, ATapBuysWithCoinsThenWithAWatchedVideoThenTheGreyButtonTakesNoTap) {
  TestModeAds();
  GameManager::TotalCoin = 70;
  UpgradePanel& panel = Panel(canvas_);
  panel.ShowAllUpgrades();
  // The last two taps hit disabled buttons. They do not fail the script, so the unchanged levels
  // and coins after them are the real check.
  EXPECT_EQ(RunScript(R"(
expect upgrades.Engine.look == "Affordable"
tap engineUpgradeButton
expect upgrades.TotalCoin == 20
expect upgrades.Engine.level == 1
wait 0.6
expect upgrades.Engine.look == "AdvertisementOffer"
expect ui.engineUpgradeCostText.text == "FREE"
expect ui.engineUpgradeLevelText.text == "2%"
tap engineUpgradeButton
expect upgrades.Engine.level == 2
expect upgrades.TotalCoin == 20
expect upgrades.panel.engineUpgradeInScene == 2
expect upgrades.Engine.look == "Unaffordable"
expect ui.engineUpgradeButton.interactable == false
tap engineUpgradeButton
tap transmissionUpgradeButton
expect upgrades.Engine.level == 2
expect upgrades.Transmission.level == 0
expect upgrades.TotalCoin == 20
)"),
            0)
      << out_.str() << err_.str();
}

}  // namespace
}  // namespace rl::game
