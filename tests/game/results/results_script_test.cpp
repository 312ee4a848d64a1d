// The result panels through a headless script: `tap` on the buttons' names, read back in the
// `results` and `ui` states.
#include "results_fixture.h"

#include "game/results/results_automation.h"
#include "platform/app/script_runner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace rl::testing {
namespace {

// Drives the result panels with script text instead of direct calls. SetUp registers the core
// commands and the results state on the engine after the base fixture has built it, and RunScript
// feeds the text to a runner stepping 1/60 s a frame. Output gathers in two streams that are
// printed when a script fails.
class ResultsScriptTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    RegisterCoreAutomation(engine());
    game::RegisterResultsAutomation(engine());
  }
  int RunScript(const std::string& script) {
    std::istringstream in(script);
    ScriptRunner runner(engine(), 1.0 / 60.0, out_, err_);
    return runner.Run(in, "results.script");
  }
  std::ostringstream out_, err_;
};

TEST_F(ResultsScriptTest, DecliningTheOfferThenCollectingByTapsStartsTheNextLevel) {
  GameManager::Level = 5;
  ResultPanels& results = StartScene(45);
  GameManager::LevelStatus = 1;
  results.Complete(true);
  results.isOtherPanelOnComplete = true;
  results.NewCarPanelOpener(6);
  // The decline button starts hidden, so the script waits 1.3 s before tapping it. The final wait
  // of 2 s covers the 1.6 s before the reload, and the new scene shows LEVEL 6 because Complete
  // raised 5.
  EXPECT_EQ(RunScript(R"(
expect results.open == "newCarPanel"
expect ui.newCarPanelNoTh.active == false
wait 1.3
tap newCarPanelNoTh
expect results.open == "victoryPanel"
expect ui.levelCashText.text == "45"
expect ui.watchAdsCoins.text == "135"
tap noThanksVictoryButton
expect results.paidCoins == 45
expect results.claimMultiplier == 1
expect ui.noThanksVictoryButton.interactable == false
wait 2
expect results.open == null
expect ui.t_Level.text == "LEVEL 6"
)"),
            0)
      << out_.str() << err_.str();
  EXPECT_EQ(GameManager::TotalCoin, 45);
}

}  // namespace
}  // namespace rl::testing
