// A whole race is a function of its seed and script: two runs of the same level-6 race against
// three opponents, played by the autoplay driver past the finish, end in the same state.
#include "scenario/headless_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

namespace rl::testing {
namespace {

/// The state without what the wall clock writes (login stamps, notification fire times).
nlohmann::json WithoutWallClock(nlohmann::json state) {
  static const std::regex kDateTime(R"(\d{2}/\d{2}/\d{4} \d{2}:\d{2}:\d{2}|\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
  if (state.is_object() || state.is_array()) {
    for (auto& item : state) item = WithoutWallClock(item);
  } else if (state.is_string() && std::regex_search(state.get<std::string>(), kDateTime)) {
    state = "<clock>";
  }
  return state;
}

size_t StateHash(const HeadlessRun& run) {
  return std::hash<std::string>{}(WithoutWallClock(run.Dumped()).dump());
}

const char* const kRace = R"(frames 2
pref level 6
load 1
frames 2
autoplay on
wait 22
print race.enemyCount
print player.z
print race.finishZ
dump
)";

TEST(RaceDeterminism, TheSameSeedAndScriptEndInTheSameState) {
  // One date for both, so what the clock feeds (the hours away) is the same too.
  const HeadlessRun first = RunRedline("--seed 11 --now \"2026-06-01 10:00:00\"", kRace);
  const HeadlessRun second = RunRedline("--seed 11 --now \"2026-06-01 10:00:00\"", kRace);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  ASSERT_TRUE(first.Dumped().is_object()) << first.out;
  EXPECT_EQ(first.Printed("race.enemyCount"), 3);
  EXPECT_GT(first.Printed("player.z").get<double>(), first.Printed("race.finishZ").get<double>());
  EXPECT_EQ(StateHash(first), StateHash(second));
  EXPECT_EQ(WithoutWallClock(first.Dumped()), WithoutWallClock(second.Dumped()));
}

TEST(RaceDeterminism, OnlyWallClockTextsAreLeftOut) {
  const nlohmann::json state = {{"lastLogin", "12/23/2026 09:10:21"},
                                {"notifications", {{{"fireTime", "2026-12-24 14:00:00"}, {"title", "RACE NOW!"}}}},
                                {"KMh", 87.5}};
  const nlohmann::json expected = {
      {"lastLogin", "<clock>"}, {"notifications", {{{"fireTime", "<clock>"}, {"title", "RACE NOW!"}}}}, {"KMh", 87.5}};
  EXPECT_EQ(WithoutWallClock(state), expected);
}

}  // namespace
}  // namespace rl::testing
