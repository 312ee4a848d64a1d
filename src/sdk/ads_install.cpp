/*
 * Connects the simulated ad network to a run of the engine. A ticker advances the ad layer in the
 * input step, the `ads` script command changes the network's settings or acts on what is showing,
 * and the state function reads the result back as JSON. They all reach the network through
 * VQAdvertisementManager::Instance(), so a script sees the effect of its commands in the state.
 * Installation resets the layer first and then applies the launch option, since the reverse order
 * would lose the option.
 */
#include "sdk/ads_install.h"

#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/app/launch_options.h"
#include "platform/time/time.h"
#include "sdk/attribution.h"
#include "sdk/vq_advertisement_manager.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <memory>

namespace rl {
namespace {

constexpr const char* kUsage =
    "ads finished|skipped|failed|unavailable (rewarded videos from now on) | ads next RESULT (the next video "
    "only) | ads interstitial ready|unavailable | ads latency S | ads duration S | ads skip | ads click [banner]";

/// Answers the network's due events in the input step of every frame, as a platform SDK's
/// callbacks arrive on the main thread.
class AdNetworkTicker : public EngineSystem {
 public:
  explicit AdNetworkTicker(Engine& engine) : engine_(&engine) { engine.AddSystem(this); }
  ~AdNetworkTicker() override {
    // Compares addresses without touching the engine, because a ticker held in a static can
    // outlive the engine it was registered with.
    if (Engine::CurrentOrNull() == engine_) engine_->RemoveSystem(this);
  }
  void ProcessInput() override { VQAdvertisementManager::Instance().Advance(); }

 private:
  Engine* engine_;
};

// Also receives the first word of a command no other branch knows, so `ads foo` ends with this
// message about 'foo'.
RewardedOutcome ParseOutcomeArg(const std::string& text) {
  std::optional<RewardedOutcome> outcome = ParseRewardedOutcome(text);
  if (!outcome) throw ScriptError(2, "ads: '" + text + "' is not finished, skipped, failed or unavailable");
  return *outcome;
}

// Uses -1 as the mark for a missing, unreadable or partly read number, so one range check reports
// them all. "1.5" is read to its end and accepted; "1.5s" stops before the "s" and is refused.
double ParseSecondsArg(const ScriptLine& line) {
  double seconds = -1.0;
  if (line.args.size() == 2) {
    const std::string& text = line.args[1];
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size()) seconds = -1.0;
  }
  // Written as a negated range because from_chars accepts "nan", which fails both comparisons and
  // is refused here too.
  if (!(seconds >= 0.0 && seconds <= 3600.0))
    throw ScriptError(2, "usage: ads " + line.args[0] + " S (seconds from 0 to 3600)");
  return seconds;
}

void RunAdsCommand(const ScriptLine& line) {
  if (line.args.empty()) throw ScriptError(2, std::string("usage: ") + kUsage);
  SimulatedAdNetwork& network = VQAdvertisementManager::Instance().network();
  const std::string& word = line.args[0];
  const double now = Time::realtimeSinceStartup;
  // The count includes the subcommand word: `ads next failed` has two arguments, "next" and
  // "failed".
  auto expectArgs = [&](size_t count) {
    if (line.args.size() != count) throw ScriptError(2, std::string("usage: ") + kUsage);
  };
  if (word == "next") {
    expectArgs(2);
    // Planned apart from settings.rewarded, so the lasting outcome set by the last branch stays as
    // it is.
    network.PlanNextRewarded(ParseOutcomeArg(line.args[1]));
  } else if (word == "interstitial") {
    expectArgs(2);
    if (line.args[1] != "ready" && line.args[1] != "unavailable")
      throw ScriptError(2, "usage: ads interstitial ready|unavailable");
    network.settings.interstitialFill = line.args[1] == "ready";
  } else if (word == "latency") {
    // ParseSecondsArg checks the argument count itself, so expectArgs is not needed here or for
    // the duration.
    network.settings.loadSeconds = ParseSecondsArg(line);
  } else if (word == "duration") {
    network.settings.playSeconds = ParseSecondsArg(line);
  } else if (word == "skip") {
    expectArgs(1);
    network.Close(now);
  } else if (word == "click") {
    if (line.args.size() == 2 && line.args[1] == "banner")
      network.ClickBanner();
    else if (line.args.size() == 1)
      network.Click();
    else
      throw ScriptError(2, "usage: ads click [banner]");
  } else {
    // The count is checked before the word, so `ads foo bar` gets the general usage and `ads foo`
    // the outcome message.
    expectArgs(1);
    network.settings.rewarded = ParseOutcomeArg(word);
  }
}

}  // namespace

nlohmann::json AdNetworkState() {
  SimulatedAdNetwork& network = VQAdvertisementManager::Instance().network();
  // Read once, so the times and availabilities in one state all refer to the same moment.
  const double now = Time::realtimeSinceStartup;
  nlohmann::json showing = nullptr;
  // With a start at 10, an end at 40 and now at 15, this gives elapsed 5 and remaining 25; past
  // the end, remaining stays at 0.
  if (const std::optional<AdShowing>& shown = network.showing()) {
    showing = {{"format", shown->format == AdFormat::Rewarded ? "rewarded" : "interstitial"},
               {"adUnit", shown->adUnit},
               {"elapsed", now - shown->startedAt},
               {"remaining", std::max(0.0, shown->endsAt - now)}};
  }
  const AdNetworkCounts& counts = network.counts();
  const std::optional<RewardedOutcome> next = network.plannedNext();
  return {{"ready", network.ready()},
          {"interstitialReady", network.interstitialReady(now)},
          {"rewardedAvailable", network.rewardedAvailable(now)},
          {"showing", showing},
          {"bannerLoaded", network.bannerLoaded()},
          {"bannerShown", network.bannerShown()},
          {"rewardedOutcome", RewardedOutcomeName(network.settings.rewarded)},
          {"nextRewarded", next ? nlohmann::json(RewardedOutcomeName(*next)) : nlohmann::json(nullptr)},
          {"interstitialFill", network.settings.interstitialFill},
          {"loadSeconds", network.settings.loadSeconds},
          {"playSeconds", network.settings.playSeconds},
          {"counts",
           {{"interstitials", counts.interstitials},
            {"rewarded", counts.rewarded},
            {"finished", counts.finished},
            {"skipped", counts.skipped},
            {"failed", counts.failed},
            {"clicks", counts.clicks},
            {"bannerRefreshes", counts.bannerRefreshes}}},
          {"attribution", Attribution::events()}};
}

void InstallAds(Engine& engine, const LaunchOptions& options) {
  VQAdvertisementManager::Reset();
  Attribution::Reset();
  // An unrecognised option text leaves the network's own default in place instead of raising an
  // error as the script command does.
  if (std::optional<RewardedOutcome> outcome = ParseRewardedOutcome(options.adsResult))
    VQAdvertisementManager::Instance().network().settings.rewarded = *outcome;
  static std::unique_ptr<AdNetworkTicker> ticker;
  // Destroyed before its successor is built, so the old ticker unregisters first and two are not
  // registered with one engine.
  ticker.reset();
  ticker = std::make_unique<AdNetworkTicker>(engine);
  Automation& automation = engine.automation();
  automation.AddState("ads", [] { return nlohmann::json{{"network", AdNetworkState()}}; });
  automation.AddCommand("ads", kUsage, [](const ScriptLine& line, ScriptRunner&) { RunAdsCommand(line); });
}

}  // namespace rl
