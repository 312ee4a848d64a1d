// The mediation layer in a running engine: its answers arrive on frames of real time (also with
// the game frozen), results map to the layer's enumeration, and scripts plan the network with `ads`.
#include "platform/app/automation.h"
#include "platform/app/launch_options.h"
#include "platform/app/script_runner.h"
#include "platform/time/time.h"
#include "sdk/ads_install.h"
#include "sdk/vq_advertisement_manager.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace rl {
namespace {

// Drives the ad layer through a running engine, so its answers depend on frames being stepped. The
// fixture installs the ads with the options of the test, records the name of every rewarded result
// and initialises the layer with one unit per format. A test then sends `ads` script lines to plan
// the simulated network, asks the layer for an advertisement, lets real time pass with Seconds and
// compares the recorded results or the state under `ads.network`. Loading takes time as well,
// which is why the tests wait before their first request.
class AdLayerTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LaunchOptions options;
    options.adsResult = adsOption;
    InstallAds(engine(), options);
    layer().rewardedAdResultCallback = [this](VQRewardedAdResult result) {
      results.push_back(VQRewardedAdResultName(result));
    };
    layer().init({"rw"}, {"bn"}, {"in"});
  }
  VQAdvertisementManager& layer() { return VQAdvertisementManager::Instance(); }
  void Script(const std::string& line) {
    std::ostringstream out, err;
    ScriptRunner runner(engine(), 1.0 / 60.0, out, err);
    runner.RunLine(line);
  }
  int ScriptExitCode(const std::string& line) {
    // A line that is accepted throws nothing and falls through to 0, so a test expecting 2 also
    // fails when a bad line is let through.
    try {
      Script(line);
    } catch (const ScriptError& error) {
      return error.exitCode();
    }
    return 0;
  }
  nlohmann::json State(const std::string& path) { return engine().automation().Lookup("ads.network." + path); }
  /// Runs frames of 1/60 s until `seconds` of real time have passed.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  std::string adsOption;
  std::vector<std::string> results;
};

TEST_F(AdLayerTest, AVideoPlaysOutOnRealTimeWhileTheGameIsFrozen) {
  Seconds(1.5);
  ASSERT_TRUE(layer().isRewardedVideoAvailable());
  Time::timeScale = 0.0f;
  layer().showRewardedVideo();
  Seconds(1.0);
  EXPECT_EQ(State("showing.format"), "rewarded");
  EXPECT_TRUE(results.empty());
  // With the second already waited this makes 5.5 s, just past the 5 s a finished video plays. At
  // time scale 0 a countdown on game time would never get there.
  Seconds(4.5);
  EXPECT_EQ(results, std::vector<std::string>{"Finished"});
  EXPECT_EQ(State("showing"), nullptr);
}

struct CommandCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> results;  // of two videos asked for one after the other
};
void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << c.name;
}

class AdsCommand : public AdLayerTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(AdsCommand, DecidesWhatTheNextVideosEndWith) {
  for (const std::string& line : GetParam().lines) Script(line);
  Seconds(1.5);
  for (int video = 0; video < 2; ++video) {
    // The check is part of the case: it uses up a planned `next unavailable`. In that case the
    // first round shows nothing and the second finds a video, so two rounds leave the single
    // result Finished.
    if (layer().isRewardedVideoAvailable()) layer().showRewardedVideo();
    // Long enough for the 5 s video to end and for the following one to load before the next round
    // asks.
    Seconds(7.0);
  }
  EXPECT_EQ(results, GetParam().results);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AdsCommand,
    ::testing::Values(CommandCase{"NoneFinishesBoth", {}, {"Finished", "Finished"}},
                      CommandCase{"SkippedSkipsBoth", {"ads skipped"}, {"Skipped", "Skipped"}},
                      CommandCase{"FailedFailsBoth", {"ads failed"}, {"Failed", "Failed"}},
                      CommandCase{"UnavailableShowsNone", {"ads unavailable"}, {}},
                      CommandCase{"NextSkippedSkipsOnlyTheFirst", {"ads next skipped"}, {"Skipped", "Finished"}},
                      CommandCase{"NextUnavailableHoldsBackOnlyTheFirst", {"ads next unavailable"}, {"Finished"}},
                      CommandCase{
                          "NextFinishedBeforeSkipped", {"ads skipped", "ads next finished"}, {"Finished", "Skipped"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdLayerTest, ScriptsTapAndSkipTheAdvertisementOnScreen) {
  Seconds(1.5);
  layer().showRewardedVideo();
  Seconds(0.5);
  Script("ads click");
  Script("ads skip");
  Seconds(0.1);
  EXPECT_EQ(results, std::vector<std::string>{"Skipped"});
  EXPECT_EQ(State("counts.clicks"), 1);
}

TEST_F(AdLayerTest, ScriptsSetFillLatencyAndDuration) {
  Script("ads interstitial unavailable");
  Seconds(1.5);
  EXPECT_FALSE(layer().isInterstitialReady());
  Script("ads interstitial ready");
  Script("ads duration 1");
  Script("ads latency 3");
  EXPECT_TRUE(layer().isInterstitialReady());
  // Shown at 0 s, the interstitial closes at about 1 s, and the new latency counts from there, so
  // the refill is due at about 4 s. The checks fall at 3.1 s, still empty, and 4.1 s, filled. A
  // latency counted from the showing would already have filled it at the first check.
  layer().showInterstitial();
  Seconds(1.1);
  EXPECT_EQ(State("showing"), nullptr);
  Seconds(2.0);
  EXPECT_FALSE(layer().isInterstitialReady()) << "refilling takes the new 3 s";
  Seconds(1.0);
  EXPECT_TRUE(layer().isInterstitialReady());
}

TEST_F(AdLayerTest, BadAdsLinesAreScriptErrors) {
  for (const char* line : {"ads", "ads completed", "ads next", "ads next sometimes", "ads interstitial maybe",
                           "ads latency", "ads latency -1", "ads duration 1s", "ads click the ad", "ads skip now"})
    EXPECT_EQ(ScriptExitCode(line), 2) << line;
}

class AdsOption : public AdLayerTest {
 protected:
  void SetUp() override {
    // Must be set before the base SetUp, which copies it into the launch options and installs the
    // ads with them.
    adsOption = "skipped";
    AdLayerTest::SetUp();
  }
};

TEST_F(AdsOption, SetsTheOutcomeOfEveryVideo) {
  EXPECT_EQ(State("rewardedOutcome"), "skipped");
}

}  // namespace
}  // namespace rl
