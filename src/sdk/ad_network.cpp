/*
 * Simulates an ad network on a clock the caller passes in. Start sets when the network becomes
 * ready, the show calls put one advertisement on screen, and Advance ends it once its time is up.
 * Signals and results are queued in `due_` and delivered only by Advance, so handlers never run
 * inside the call that caused them. Interstitials and rewarded videos share the single `showing_`
 * slot, but each format has its own reload time. Counters change when something happens, before
 * its handlers hear of it.
 */
#include "sdk/ad_network.h"

#include <algorithm>

namespace rl {

std::optional<RewardedOutcome> ParseRewardedOutcome(std::string_view text) {
  if (text == "finished") return RewardedOutcome::Finished;
  if (text == "skipped") return RewardedOutcome::Skipped;
  if (text == "failed") return RewardedOutcome::Failed;
  if (text == "unavailable") return RewardedOutcome::Unavailable;
  return std::nullopt;
}

const char* RewardedOutcomeName(RewardedOutcome outcome) {
  switch (outcome) {
    case RewardedOutcome::Finished:
      return "finished";
    case RewardedOutcome::Skipped:
      return "skipped";
    case RewardedOutcome::Failed:
      return "failed";
    case RewardedOutcome::Unavailable:
      return "unavailable";
  }
  return "unavailable";
}

int AdNetworkSignal::Subscribe(Handler handler) {
  // Ids only grow and are not reused, so unsubscribing an old id cannot remove a newer handler.
  const int id = nextId_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void AdNetworkSignal::Unsubscribe(int id) {
  std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void AdNetworkSignal::Raise(const std::string& adUnit) const {
  // A handler may subscribe or unsubscribe others while it runs.
  const auto handlers = handlers_;
  for (const auto& [id, handler] : handlers)
    if (handler) handler(adUnit);
}

const std::string& SimulatedAdNetwork::First(const std::vector<std::string>& units) {
  // Gives the returned reference something lasting to point at when the list is empty; the ad unit
  // is then an empty string.
  static const std::string none;
  return units.empty() ? none : units.front();
}

void SimulatedAdNetwork::Start(std::vector<std::string> rewardedUnits, std::vector<std::string> bannerUnits,
                               std::vector<std::string> interstitialUnits, double now) {
  rewardedUnits_ = std::move(rewardedUnits);
  bannerUnits_ = std::move(bannerUnits);
  interstitialUnits_ = std::move(interstitialUnits);
  // A first start at 10 with a load time of 1 is ready at 11. A restart leaves the load times
  // alone, so a format still loading keeps waiting.
  if (!started_) {
    started_ = true;
    interstitialLoadedAt_ = rewardedLoadedAt_ = now + settings.loadSeconds;
    readyDueAt_ = now + settings.loadSeconds;
  } else {
    readyDueAt_ = now;
  }
}

void SimulatedAdNetwork::Advance(double now) {
  // Readiness is handled before the end of a show, so when both fall in one call onReady is raised
  // first. Clicks queued earlier precede both.
  if (readyDueAt_ && now >= *readyDueAt_) {
    readyDueAt_.reset();
    readyAnnounced_ = true;
    Due(onReady, First(bannerUnits_));
  }
  if (showing_ && now >= showing_->endsAt) End(now, showing_->outcome);
  // Handlers may show the next advertisement; what that causes waits for the next Advance.
  std::vector<std::function<void()>> events;
  // Swapping empties the queue before any handler runs, so events queued by handlers neither join
  // this round nor disturb the loop.
  events.swap(due_);
  for (const auto& event : events) event();
}

void SimulatedAdNetwork::Due(const AdNetworkSignal& signal, const std::string& adUnit) {
  // The signal is held by reference and must outlive the queue; the ad unit is copied, since the
  // showing it came from may be gone by then.
  due_.push_back([&signal, adUnit] { signal.Raise(adUnit); });
}

// Counts at once but reports later. Anything other than Finished or Skipped counts as failed.
void SimulatedAdNetwork::DueResult(RewardedOutcome outcome) {
  if (outcome == RewardedOutcome::Finished)
    ++counts_.finished;
  else if (outcome == RewardedOutcome::Skipped)
    ++counts_.skipped;
  else
    ++counts_.failed;
  due_.push_back([this, outcome] {
    if (onRewardedClosed) onRewardedClosed(outcome);
  });
}

bool SimulatedAdNetwork::interstitialReady(double now) const {
  return readyAnnounced_ && settings.interstitialFill && !showing_ && now >= interstitialLoadedAt_;
}

bool SimulatedAdNetwork::rewardedAvailable(double now) const {
  // A planned Failed still counts as available, because that failure only comes out when the video
  // is requested.
  const RewardedOutcome planned = next_.value_or(settings.rewarded);
  return readyAnnounced_ && planned != RewardedOutcome::Unavailable && !showing_ && now >= rewardedLoadedAt_;
}

bool SimulatedAdNetwork::TakeRewardedAvailability(double now) {
  const bool available = rewardedAvailable(now);
  // The answer is worked out first, as clearing the plan could change it. Other plans stay for
  // ShowRewarded to use up.
  if (next_ == RewardedOutcome::Unavailable) next_.reset();
  return available;
}

void SimulatedAdNetwork::ShowInterstitial(double now) {
  if (!interstitialReady(now)) return;
  showing_ = AdShowing{.format = AdFormat::Interstitial,
                       .adUnit = First(interstitialUnits_),
                       .startedAt = now,
                       .endsAt = now + settings.playSeconds};
  ++counts_.interstitials;
}

void SimulatedAdNetwork::ShowRewarded(double now) {
  // Turned away here, the request leaves any plan in `next_` in place for a later video.
  if (!rewardedAvailable(now)) {
    DueResult(RewardedOutcome::Failed);
    return;
  }
  const RewardedOutcome outcome = next_.value_or(settings.rewarded);
  next_.reset();
  if (outcome == RewardedOutcome::Failed) {
    // The video could not play: it never shows, and the next one loads as after a show.
    DueResult(RewardedOutcome::Failed);
    rewardedLoadedAt_ = now + settings.loadSeconds;
    return;
  }
  // With a skip at 2 seconds and a play time of 5, a skipped video lasts 2; the min keeps a late
  // skip from outlasting the video.
  const double length =
      outcome == RewardedOutcome::Skipped ? std::min(settings.skipSeconds, settings.playSeconds) : settings.playSeconds;
  showing_ = AdShowing{.format = AdFormat::Rewarded,
                       .adUnit = First(rewardedUnits_),
                       .startedAt = now,
                       .endsAt = now + length,
                       .outcome = outcome};
  ++counts_.rewarded;
  Due(onRewardedShown, showing_->adUnit);
}

void SimulatedAdNetwork::Close(double now) {
  if (!showing_) return;
  // Only brings the end forward; the next Advance does the closing. The outcome set below matters
  // for rewarded videos alone, since End ignores it for interstitials.
  showing_->endsAt = std::min(showing_->endsAt, now);
  showing_->outcome = RewardedOutcome::Skipped;
}

void SimulatedAdNetwork::Click() {
  if (!showing_) return;
  ++counts_.clicks;
  Due(showing_->format == AdFormat::Rewarded ? onRewardedClicked : onInterstitialClicked, showing_->adUnit);
}

void SimulatedAdNetwork::ClickBanner() {
  if (!bannerShown_) return;
  ++counts_.clicks;
  Due(onBannerClicked, First(bannerUnits_));
}

void SimulatedAdNetwork::RefreshBanner(int index) {
  if (!bannerLoaded_ || index < 0 || static_cast<size_t>(index) >= bannerUnits_.size()) return;
  ++counts_.bannerRefreshes;
}

void SimulatedAdNetwork::End(double now, RewardedOutcome outcome) {
  // Copied because the reset below destroys the original while its format and ad unit are still
  // needed.
  const AdShowing ended = *showing_;
  showing_.reset();
  if (ended.format == AdFormat::Interstitial) {
    // Reloading is timed from the Advance that noticed the end, not from `endsAt`.
    interstitialLoadedAt_ = now + settings.loadSeconds;
    Due(onInterstitialShown, ended.adUnit);
    return;
  }
  rewardedLoadedAt_ = now + settings.loadSeconds;
  DueResult(outcome);
}

}  // namespace rl
