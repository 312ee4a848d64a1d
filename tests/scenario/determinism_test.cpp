// A whole race is a function of its seed and script: a level-6 race against three opponents,
// played by the autoplay driver past the finish and on to the next race, always ends the same way,
// and the way it ends is pinned so that a change which alters races cannot pass unnoticed.
#include "scenario/headless_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <regex>
#include <string>
#include <string_view>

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

/// The race's outcome: where every car ended, how fast and in which gear, the finish order and the
/// coins paid. New state keys elsewhere do not move it.
const char* const kOutcome[] = {
    "race.state",
    "race.finishOrder",
    "race.playerFinishIndex",
    "player.z",
    "player.KMh",
    "player.currentGear",
    "player.lastKmh",
    "player.lastMultiplier",
    "opponents.0.z",
    "opponents.0.KMh",
    "opponents.0.currentGear",
    "opponents.1.z",
    "opponents.1.KMh",
    "opponents.1.currentGear",
    "opponents.2.z",
    "opponents.2.KMh",
    "opponents.2.currentGear",
};
const char* const kPaid[] = {"profile.totalCoin", "profile.level"};

// One date for every run, so what the clock feeds (the hours away) is the same too.
const char* const kOptions = "--seed 11 --now \"2026-06-01 10:00:00\"";

/// Level 6, played past the finish; the outcome is printed there, the prize once it is collected.
std::string RaceScript() {
  std::string script = "frames 2\npref level 6\nload 1\nframes 2\nautoplay on\nwait 22\n";
  for (const char* path : kOutcome) script += std::string("print ") + path + "\n";
  script += "wait 12\n";
  for (const char* path : kPaid) script += std::string("print ") + path + "\n";
  return script;
}

/// 64-bit FNV-1a: the same on every machine and build, unlike std::hash.
uint64_t Fnv1a(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::string Outcome(const HeadlessRun& run) {
  std::string text;
  for (const char* path : kOutcome) text += std::string(path) + "=" + run.Printed(path).dump() + "\n";
  for (const char* path : kPaid) text += std::string(path) + "=" + run.Printed(path).dump() + "\n";
  return text;
}

// A change that alters races on purpose (a car's tuning, a track's length, the physics) renews this
// value in the same commit, saying why: run this test, check the printed outcome is the race you
// meant, and copy the hash it prints. Any other change must leave it alone.
constexpr uint64_t kPinnedOutcomeHash = 17505227951220108663ull;

TEST(RaceDeterminism, TheSameSeedAndScriptEndInThePinnedOutcome) {
  const HeadlessRun run = RunRedline(kOptions, RaceScript());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.Printed("race.state"), "Victory");
  EXPECT_EQ(run.Printed("opponents.2.currentGear").is_number(), true);
  EXPECT_GT(run.Printed("profile.totalCoin").get<int>(), 0);
  const std::string outcome = Outcome(run);
  EXPECT_EQ(Fnv1a(outcome), kPinnedOutcomeHash) << "outcome:\n" << outcome;
}

TEST(RaceDeterminism, TwoRunsOfTheSameSeedAndScriptAgreeOnEveryStateValue) {
  const std::string script = RaceScript() + "dump\n";
  const HeadlessRun first = RunRedline(kOptions, script);
  const HeadlessRun second = RunRedline(kOptions, script);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  ASSERT_TRUE(first.Dumped().is_object()) << first.out;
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
