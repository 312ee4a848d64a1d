// The simulated ad network: readiness and fills over real time, what each planned outcome does to
// a rewarded video, the viewer's taps, and events only ever raised from Advance.
#include "sdk/ad_network.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace rl {
namespace {

/// A network started at time 0 with one unit per format, recording every event it raises.
class AdNetworkTest : public ::testing::Test {
 protected:
  // Handlers are attached before Start so that no event can be missed. Each signal gets its own
  // recorder, which appends the event name and the unit, as in "ready:bn", so one list shows both
  // what was raised and in which order.
  void SetUp() override {
    auto record = [this](const char* name) {
      return [this, name](const std::string& unit) { events.push_back(std::string(name) + ":" + unit); };
    };
    network.onReady.Subscribe(record("ready"));
    network.onInterstitialShown.Subscribe(record("interstitialShown"));
    network.onRewardedShown.Subscribe(record("rewardedShown"));
    network.onRewardedClicked.Subscribe(record("rewardedClicked"));
    network.onInterstitialClicked.Subscribe(record("interstitialClicked"));
    network.onBannerClicked.Subscribe(record("bannerClicked"));
    // The result carries an outcome and not a unit, so it gets its own handler and is recorded as,
    // for example, "result:skipped".
    network.onRewardedClosed = [this](RewardedOutcome outcome) {
      events.push_back(std::string("result:") + RewardedOutcomeName(outcome));
    };
    network.Start({"rw"}, {"bn"}, {"in"}, 0.0);
  }
  /// Advances in steps of 0.1 s up to `until`.
  void RunTo(double until) {
    // Time is counted in whole ticks and divided afterwards, so the steps do not gather rounding
    // error: RunTo(2.1) stops at tick 21, which is exactly the 2.1 a test compares with. The added
    // 0.5 rounds to the nearest tick. A time already reached advances nothing.
    while (tick_ < static_cast<int>(until * 10.0 + 0.5)) {
      now = ++tick_ / 10.0;
      network.Advance(now);
    }
  }

  SimulatedAdNetwork network;
  std::vector<std::string> events;
  double now = 0.0;

 private:
  int tick_ = 0;
};

TEST_F(AdNetworkTest, IsReadyWithItsFillsOnlyAfterTheLoadTime) {
  RunTo(0.9);
  EXPECT_FALSE(network.ready());
  EXPECT_FALSE(network.interstitialReady(now));
  EXPECT_FALSE(network.rewardedAvailable(now));
  RunTo(1.0);
  EXPECT_TRUE(network.interstitialReady(now));
  EXPECT_TRUE(network.rewardedAvailable(now));
  // Running on to 3 s shows that ready is raised once and not on every Advance after loading.
  RunTo(3.0);
  EXPECT_EQ(events, std::vector<std::string>{"ready:bn"});
}

TEST_F(AdNetworkTest, ALaterStartReportsReadyAgainOnTheNextAdvanceKeepingItsFills) {
  RunTo(2.0);
  // Only the units change: the video loaded since 1 s is still available at once, while the second
  // ready event waits for the next Advance and names the new banner unit.
  network.Start({"rw2"}, {"bn2"}, {"in2"}, now);
  EXPECT_TRUE(network.rewardedAvailable(now));
  RunTo(2.1);
  EXPECT_EQ(events, (std::vector<std::string>{"ready:bn", "ready:bn2"}));
}

struct OutcomeCase {
  const char* name;
  RewardedOutcome planned;
  bool available;
  std::vector<std::string> events;  // after asking for a video at 2 s and waiting 10 s
  double resultBy;                  // the result has arrived by then (real seconds)
};
void PrintTo(const OutcomeCase& c, std::ostream* os) {
  *os << c.name;
}

class RewardedOutcomes : public AdNetworkTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RewardedOutcomes, EndAsPlanned) {
  const OutcomeCase& c = GetParam();
  network.settings.rewarded = c.planned;
  RunTo(2.0);
  // Drops the ready event of the start-up, leaving only what the request itself causes.
  events.clear();
  EXPECT_EQ(network.rewardedAvailable(now), c.available);
  network.ShowRewarded(now);
  EXPECT_TRUE(events.empty()) << "nothing is raised inside the call";
  // Asked for at 2 s, a finished video reports by 7 s after its 5 s countdown. A failed request
  // reports at 2.1 s, which is the very next Advance.
  RunTo(c.resultBy);
  ASSERT_FALSE(events.empty());
  // rfind with position 0 matches only at the start of the text, so this tests for the prefix
  // "result:".
  EXPECT_EQ(events.back().rfind("result:", 0), 0u) << "the result has arrived by " << c.resultBy << " s";
  // Runs well past the result so that a second one, or a late shown event, would appear in the
  // list.
  RunTo(12.0);
  EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    EachOutcome, RewardedOutcomes,
    ::testing::Values(
        // A finished video plays its 5 s countdown; a skipped one ends at the skip point.
        OutcomeCase{"Finished", RewardedOutcome::Finished, true, {"rewardedShown:rw", "result:finished"}, 7.0},
        OutcomeCase{"Skipped", RewardedOutcome::Skipped, true, {"rewardedShown:rw", "result:skipped"}, 4.0},
        // A failing video never shows; a request without a video fails too, so a caller always
        // hears back once.
        OutcomeCase{"Failed", RewardedOutcome::Failed, true, {"result:failed"}, 2.1},
        OutcomeCase{"Unavailable", RewardedOutcome::Unavailable, false, {"result:failed"}, 2.1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNetworkTest, APlannedNextOutcomeCountsForOneVideoOnly) {
  RunTo(2.0);
  // The plan overrides the settings for the first video only. That one is skipped, the next loads
  // before 10 s, and the second, asked for at 10 s, finishes at about 15 s under the default
  // outcome.
  network.PlanNextRewarded(RewardedOutcome::Skipped);
  network.ShowRewarded(now);
  RunTo(10.0);
  network.ShowRewarded(now);
  RunTo(20.0);
  EXPECT_EQ(network.counts().skipped, 1);
  EXPECT_EQ(network.counts().finished, 1);
  EXPECT_EQ(network.plannedNext(), std::nullopt);
}

TEST_F(AdNetworkTest, APlannedUnavailableIsUsedUpByOneRequestsAvailabilityCheck) {
  RunTo(2.0);
  network.PlanNextRewarded(RewardedOutcome::Unavailable);
  EXPECT_FALSE(network.rewardedAvailable(now)) << "looking does not use it up";
  // Unlike rewardedAvailable, which only looks, this call consumes the planned outcome. It
  // therefore answers false once, and the same call straight after finds the loaded video again.
  EXPECT_FALSE(network.TakeRewardedAvailability(now));
  EXPECT_TRUE(network.TakeRewardedAvailability(now));
}

TEST_F(AdNetworkTest, NothingIsAvailableWhileAVideoPlaysNorUntilTheNextHasLoaded) {
  RunTo(2.0);
  network.ShowRewarded(now);
  RunTo(3.0);
  EXPECT_FALSE(network.rewardedAvailable(now));
  // The interstitial keeps its fill but is held back while a video is on screen, so it is ready
  // again the moment the video ends at 7 s. The video has to load anew for 1 s and returns at 8 s.
  EXPECT_FALSE(network.interstitialReady(now));
  ASSERT_TRUE(network.showing());
  EXPECT_EQ(network.showing()->format, AdFormat::Rewarded);
  RunTo(7.0);  // ended at 7 s
  EXPECT_FALSE(network.showing());
  EXPECT_FALSE(network.rewardedAvailable(now));
  EXPECT_TRUE(network.interstitialReady(now));
  RunTo(8.0);
  EXPECT_TRUE(network.rewardedAvailable(now));
}

TEST_F(AdNetworkTest, TheViewerSkipsAVideoMeantToFinishAndTapsIt) {
  RunTo(2.0);
  network.ShowRewarded(now);
  RunTo(3.0);
  network.Click();
  // Closing one second into the video makes the result skipped although the settings let it
  // finish. Both the tap and the result are only raised by the Advance that follows, in the order
  // they happened.
  network.Close(now);
  RunTo(3.1);
  EXPECT_EQ(events, (std::vector<std::string>{"ready:bn", "rewardedShown:rw", "rewardedClicked:rw", "result:skipped"}));
}

TEST_F(AdNetworkTest, AnInterstitialIsReportedShownWhenItClosesAndThenRefills) {
  RunTo(2.0);
  events.clear();
  // Shown at 2 s, it has closed by 7 s and refills by 8 s. The tap at 3 s comes before the shown
  // event in the list because that event is raised at the close and not at the start.
  network.ShowInterstitial(now);
  RunTo(3.0);
  network.Click();
  EXPECT_FALSE(network.interstitialReady(now));
  RunTo(7.0);
  EXPECT_EQ(events, (std::vector<std::string>{"interstitialClicked:in", "interstitialShown:in"}));
  EXPECT_FALSE(network.interstitialReady(now));
  RunTo(8.0);
  EXPECT_TRUE(network.interstitialReady(now));
  EXPECT_EQ(network.counts().interstitials, 1);
}

TEST_F(AdNetworkTest, WithoutFillNoInterstitialShows) {
  network.settings.interstitialFill = false;
  RunTo(5.0);
  EXPECT_FALSE(network.interstitialReady(now));
  // Without a fill the request is dropped: nothing goes on screen and the count of interstitials
  // stays at 0.
  network.ShowInterstitial(now);
  EXPECT_FALSE(network.showing());
  EXPECT_EQ(network.counts().interstitials, 0);
}

TEST_F(AdNetworkTest, TheBannerLoadsOnceTheNetworkIsReadyAndIsTappableOnlyWhileShown) {
  // These three calls come before the network has loaded and have no lasting effect, so the banner
  // must be loaded and shown again after 2 s. Of the three taps in this test only the one between
  // ShowBanner and HideBanner is reported.
  network.LoadBanner();
  network.ShowBanner();
  network.ClickBanner();
  EXPECT_FALSE(network.bannerShown());
  RunTo(2.0);
  network.LoadBanner();
  network.ShowBanner();
  EXPECT_TRUE(network.bannerShown());
  network.ClickBanner();
  network.HideBanner();
  network.ClickBanner();
  RunTo(2.1);
  EXPECT_EQ(events, (std::vector<std::string>{"ready:bn", "bannerClicked:bn"}));
}

TEST_F(AdNetworkTest, RefreshingABannerUnitOutsideTheUnitsIsIgnored) {
  RunTo(1.0);
  network.LoadBanner();
  // With a single banner unit, index 0 is the only valid one. The indices -1 and 1 lie just
  // outside on either side and must not be counted.
  for (int index : {-1, 1, 0}) network.RefreshBanner(index);
  EXPECT_EQ(network.counts().bannerRefreshes, 1);
}

TEST(AdNetworkSignalTest, AHandlerThatUnsubscribesAnotherStillLetsThisRaiseReachIt) {
  AdNetworkSignal signal;
  std::vector<int> calls;
  int second = 0;
  // The handler captures `second` by reference because its value is only known after the next
  // Subscribe. The first raise still calls both handlers, although the first removes the second on
  // the way; the second raise calls only the first, giving 1, 2, 1.
  signal.Subscribe([&](const std::string&) {
    calls.push_back(1);
    signal.Unsubscribe(second);
  });
  second = signal.Subscribe([&](const std::string&) { calls.push_back(2); });
  signal.Raise("u");
  signal.Raise("u");
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(signal.subscriberCount(), 1u);
}

TEST(RewardedOutcomeText, ReadsTheFourWordsAndNothingElse) {
  for (RewardedOutcome outcome :
       {RewardedOutcome::Finished, RewardedOutcome::Skipped, RewardedOutcome::Failed, RewardedOutcome::Unavailable})
    EXPECT_EQ(ParseRewardedOutcome(RewardedOutcomeName(outcome)), outcome);
  // Parsing neither ignores case nor trims: "Finished" and "finished " with a trailing space are
  // both refused.
  for (const char* text : {"", "Finished", "completed", "finished "})
    EXPECT_EQ(ParseRewardedOutcome(text), std::nullopt) << text;
}

}  // namespace
}  // namespace rl
