// The result sequence the car starts once the race is over: the new-car offer or the result
// panel, and the final results report.
#include "game/nitro/nitro_fixture.h"

namespace rl::testing {
namespace {

class ResultSequence : public NitroTest {
 protected:
  /// The car's end of a race: the result display as the finish leaves it, after a win the slow
  /// motion with `taps` taps, then Delay started on the car through its link.
  void EndRace(bool victory, int taps = 0) {
    GameManager::LevelStatus = victory ? 1 : 0;
    game::ResultPanels::instance->Complete(victory);
    if (victory) {
      while (!hud().isNitroOnline) Frames(1);
      for (int i = 0; i < taps; ++i) nitro().NitroTapTapTap();
      while (hud().isNitroOnline) Frames(1);
    }
    ASSERT_NE(game::CarNitro::instance, nullptr);
    body().StartSequence(game::CarNitro::instance->Delay(victory));
  }
  bool victoryShown() { return shown(hud().victoryPanel); }
  bool offerShown() { return shown(game::ResultPanels::instance->newCarPanel); }
  std::string Prize() {
    return game::ResultPanels::instance->levelCashPanel->transform()
        .GetChild(0)
        ->gameObject()
        .GetComponent<Text>()
        ->text;
  }
};

TEST_F(ResultSequence, AWinOpensTheResultPanelWithThePrizeAfterTheBeat) {
  StartScene();
  car().levelMoney = 75;
  EndRace(true);
  Frames(104);  // 1.75 s less a frame
  EXPECT_FALSE(victoryShown());
  Frames(1);
  EXPECT_TRUE(victoryShown());
  EXPECT_EQ(Prize(), "75");
  EXPECT_FALSE(offerShown());
}

TEST_F(ResultSequence, ABossWinOffersTheCarFirstAndHoldsTheResultPanelBack) {
  GameManager::Level = 5;  // the boss level of the first cycle
  StartScene();
  EndRace(true);
  Frames(29);
  EXPECT_FALSE(offerShown());
  Frames(1);
  EXPECT_TRUE(offerShown());
  EXPECT_TRUE(game::ResultPanels::instance->isOtherPanelOnComplete);
  EXPECT_EQ(game::ResultPanels::instance->newCarIndex, 6);
  Frames(105);
  EXPECT_FALSE(victoryShown());
  EXPECT_EQ(Sent("user_finalResults").size(), 1u);
}

TEST_F(ResultSequence, ALossShowsTheSharedPanelWithoutWritingThePrize) {
  StartScene();
  car().levelMoney = 75;
  const std::string before = Prize();
  EndRace(false);
  Frames(105);
  EXPECT_TRUE(victoryShown());
  EXPECT_EQ(Prize(), before);
  EXPECT_EQ(Sent("user_finalResults").size(), 1u);
}

struct ReportCase {
  const char* name;
  bool victory;
  int lastKmh, lastMultiplier, taps;
  const char* multiplierText;
};
void PrintTo(const ReportCase& c, std::ostream* os) {
  *os << c.name;
}

class FinalResults : public ResultSequence, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(FinalResults, ReportSpeedTapsAndMultiplierEitherWay) {
  const ReportCase& c = GetParam();
  StartScene();
  car().lastKmh = c.lastKmh;
  car().lastMultiplier = c.lastMultiplier;
  EndRace(c.victory, c.taps);
  Frames(104);
  EXPECT_TRUE(Sent("user_finalResults").empty());
  Frames(1);
  const auto sent = Sent("user_finalResults");
  ASSERT_EQ(sent.size(), 1u);
  // A win has raised the profile's level before the report.
  EXPECT_EQ(sent[0].level, c.victory ? 7 : 6);
  ASSERT_TRUE(sent[0].params.has_value());
  const Params& p = *sent[0].params;
  EXPECT_EQ(p.intVals.at("lastSpeed"), c.lastKmh);
  EXPECT_DOUBLE_EQ(p.doubleVals.at("lastNitroTapCount"), static_cast<double>(c.taps));
  EXPECT_EQ(p.stringVals.at("lastMultiplier"), c.multiplierText);
}

INSTANTIATE_TEST_SUITE_P(Nitro, FinalResults,
                         ::testing::Values(ReportCase{"WinOverX3", true, 257, 3, 17, "x3"},
                                           ReportCase{"WinBeforeAnyLine", true, 140, 0, 0, "x0"},
                                           ReportCase{"Loss", false, 188, 0, 0, "x0"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl::testing
