// The chart on its own canvas: what it draws of a won and a lost race, and the setting that hides it.
#include "game/core/game_manager.h"
#include "game/telemetry/telemetry_chart.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace rl::testing {
namespace {

using game::GameManager;
using game::ShiftGrade;
using game::TelemetryChart;
using game::TelemetryTrace;

/// A 12 s race at 100 km/h a sample every 0.1 s, three shifts, the player over the line at 12 s.
TelemetryTrace Race(float winnerTimeS) {
  TelemetryTrace trace;
  for (int i = 0; i <= 120; ++i)
    trace.Sample({.timeS = 0.1f * static_cast<float>(i), .speedKmh = 100.0f, .engineRatio = 0.5f, .gear = 2});
  trace.AddShift({.timeS = 2.0f, .speedKmh = 60.0f, .fromGear = 1, .toGear = 2, .grade = ShiftGrade::Good});
  trace.AddShift({.timeS = 5.0f, .speedKmh = 90.0f, .fromGear = 2, .toGear = 3, .grade = ShiftGrade::Early});
  trace.AddShift({.timeS = 8.0f, .speedKmh = 120.0f, .fromGear = 3, .toGear = 4, .grade = ShiftGrade::OverRev});
  trace.SetWinnerTime(winnerTimeS);
  trace.Finish(12.0f);
  return trace;
}

class TelemetryChartTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* screen = GameObject::Create<RectTransform>("Screen");
    screen->AddComponent<Canvas>();
    chart_ = &game::PlaceTelemetryChart(screen->transform(), {0.0f, 0.0f}, {920.0f, 372.0f});
  }
  TelemetryChart& chart() { return *chart_; }
  int MarksShown() const {
    int n = 0;
    for (const auto& mark : chart_->shiftMarks) n += mark && mark->gameObject().activeSelf() ? 1 : 0;
    return n;
  }

  ScopedPreferenceStore prefs_;
  TelemetryChart* chart_ = nullptr;
};

TEST_F(TelemetryChartTest, ALostRaceShowsWhereTheWinnerCrossed) {
  const TelemetryTrace lost = Race(10.5f);
  chart().Show(&lost);
  ASSERT_TRUE(chart().showing());
  ASSERT_TRUE(chart().winnerMark->gameObject().activeSelf());
  EXPECT_NEAR(chart().winnerMark->anchorMin.x, 10.5f / 12.0f, 1e-5f);
  EXPECT_NEAR(chart().winnerMark->anchorMax.x, 10.5f / 12.0f, 1e-5f);
  EXPECT_NE(chart().winnerTimeText->text.find("10.5"), std::string::npos) << chart().winnerTimeText->text;
  EXPECT_EQ(chart().timeEndText->text.rfind("12.0", 0), 0u) << chart().timeEndText->text;
  // 120 km/h is the fastest point: the axis tops out at the next 50.
  EXPECT_EQ(chart().speedTopText->text, "150");
  EXPECT_EQ(chart().speedLine->points.size(), 121u);
  EXPECT_EQ(MarksShown(), 3);
  // The dots sit on the speed line at their times, coloured by their grade.
  const RectTransform& overRev = *chart().shiftMarks[2];
  EXPECT_NEAR(overRev.anchorMin.x, 8.0f / 12.0f, 1e-5f);
  EXPECT_NEAR(overRev.anchorMin.y, 120.0f / 150.0f, 1e-5f);
  const Color red = overRev.GetChild(0)->gameObject().GetComponent<Image>()->color;
  const Color green = chart().shiftMarks[0]->GetChild(0)->gameObject().GetComponent<Image>()->color;
  EXPECT_GT(red.r, red.g);
  EXPECT_GT(green.g, green.r);
}

TEST_F(TelemetryChartTest, AWonRaceMarksThePlayersOwnFinish) {
  const TelemetryTrace won = Race(12.0f);
  chart().Show(&won);
  ASSERT_TRUE(chart().showing());
  EXPECT_NEAR(chart().winnerMark->anchorMin.x, 1.0f, 1e-5f);
  // A second race with fewer shifts leaves no dot of the first behind.
  TelemetryTrace quiet;
  quiet.Sample({.timeS = 0.0f});
  quiet.Sample({.timeS = 5.0f, .speedKmh = 80.0f});
  quiet.Finish(5.0f);
  chart().Show(&quiet);
  EXPECT_EQ(MarksShown(), 0);
  EXPECT_FALSE(chart().winnerMark->gameObject().activeSelf());
}

TEST_F(TelemetryChartTest, TheSettingHidesItAndNothingElseDoes) {
  const TelemetryTrace race = Race(10.5f);
  struct Case {
    const char* what;
    int stored;  // -1: never stored
    bool shown;
  } cases[] = {
      {"a new profile shows it", -1, true},
      {"switched off", 0, false},
      {"switched on", 1, true},
      {"a value the toggle does not know leaves it shown", 7, true},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteKey("telemetryChart");
    if (c.stored >= 0) GameManager::TelemetryChart = c.stored;
    chart().Show(&race);
    EXPECT_EQ(chart().showing(), c.shown) << c.what;
  }
}

TEST_F(TelemetryChartTest, NothingIsDrawnWithoutAFinishedRace) {
  TelemetryTrace running;
  running.Sample({.timeS = 0.0f});
  running.Sample({.timeS = 3.0f, .speedKmh = 50.0f});
  chart().Show(&running);
  EXPECT_FALSE(chart().showing());
  chart().Show(nullptr);
  EXPECT_FALSE(chart().showing());
}

}  // namespace
}  // namespace rl::testing
