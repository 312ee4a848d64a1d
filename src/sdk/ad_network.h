// The ad network beneath the mediation layer, simulated: fills, load times, what a shown video
// ends with and the viewer's taps are settings, so every run and test decides them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rl {

/// How a requested rewarded video turns out.
enum class RewardedOutcome { Finished, Skipped, Failed, Unavailable };

/// "finished", "skipped", "failed", "unavailable"; nullopt for any other text.
std::optional<RewardedOutcome> ParseRewardedOutcome(std::string_view text);
const char* RewardedOutcomeName(RewardedOutcome outcome);

enum class AdFormat { Interstitial, Rewarded };

/// One of the network's events; handlers are told the ad unit it concerns.
class AdNetworkSignal {
 public:
  using Handler = std::function<void(const std::string& adUnit)>;

  /// Returns the id that Unsubscribe takes (never 0).
  int Subscribe(Handler handler);
  void Unsubscribe(int id);
  /// Calls every handler subscribed when the raise began.
  void Raise(const std::string& adUnit) const;
  size_t subscriberCount() const { return handlers_.size(); }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

struct AdNetworkSettings {
  /// Real seconds from start until the network is ready with its first fills, and to refill a
  /// format after one of its advertisements has been shown.
  double loadSeconds = 1.0;
  /// Real seconds an advertisement plays before it ends by itself (its countdown).
  double playSeconds = 5.0;
  /// Real seconds into a video at which a planned skip happens.
  double skipSeconds = 2.0;
  bool interstitialFill = true;
  /// What rewarded videos end with unless `next` says otherwise for one of them.
  RewardedOutcome rewarded = RewardedOutcome::Finished;
};

/// The advertisement on screen.
struct AdShowing {
  AdFormat format = AdFormat::Interstitial;
  std::string adUnit;
  double startedAt = 0.0;
  double endsAt = 0.0;
  /// Rewarded only: what the video ends with when it ends by itself.
  RewardedOutcome outcome = RewardedOutcome::Finished;
};

/// What happened so far in this run.
struct AdNetworkCounts {
  int interstitials = 0;
  int rewarded = 0;
  int finished = 0;
  int skipped = 0;
  int failed = 0;
  int clicks = 0;
  int bannerRefreshes = 0;
};

/// Every operation takes the real time since launch in seconds; events are raised only from
/// Advance, never inside the call that caused them, as a network answers on a later frame.
class SimulatedAdNetwork {
 public:
  AdNetworkSignal onReady;
  /// Raised when an interstitial has been shown and closes.
  AdNetworkSignal onInterstitialShown;
  /// Raised when a rewarded video starts playing.
  AdNetworkSignal onRewardedShown;
  AdNetworkSignal onRewardedClicked;
  AdNetworkSignal onInterstitialClicked;
  AdNetworkSignal onBannerClicked;
  /// Once per shown rewarded video: Finished, Skipped or Failed.
  std::function<void(RewardedOutcome)> onRewardedClosed;

  AdNetworkSettings settings;

  /// Starts the network (again) with the ad units. The first start is ready after loadSeconds; a
  /// later one keeps what is loaded and reports ready again on the next Advance.
  void Start(std::vector<std::string> rewardedUnits, std::vector<std::string> bannerUnits,
             std::vector<std::string> interstitialUnits, double now);
  /// Raises what has come due by `now`, in order.
  void Advance(double now);

  /// The outcome of the next rewarded video only, then `settings.rewarded` again.
  void PlanNextRewarded(RewardedOutcome outcome) { next_ = outcome; }
  std::optional<RewardedOutcome> plannedNext() const { return next_; }

  bool started() const { return started_; }
  bool ready() const { return readyAnnounced_; }
  bool interstitialReady(double now) const;
  bool rewardedAvailable(double now) const;
  /// Asked by a request about to show a video: a planned "unavailable" for the next video is
  /// used up by this answer.
  bool TakeRewardedAvailability(double now);

  void ShowInterstitial(double now);
  /// A video that cannot play (none loaded, or one on screen) fails on the next Advance.
  void ShowRewarded(double now);
  const std::optional<AdShowing>& showing() const { return showing_; }

  // The viewer, through the full-screen advertisement (or a script acting for them).
  /// The skip or close button: a video ends skipped, an interstitial closes.
  void Close(double now);
  /// A tap on the advertisement on screen.
  void Click();
  /// A tap on the banner; nothing unless it is shown.
  void ClickBanner();

  /// Nothing loads before the network is ready.
  void LoadBanner() { bannerLoaded_ = readyAnnounced_ && !bannerUnits_.empty(); }
  void ShowBanner() { bannerShown_ = bannerLoaded_; }
  void HideBanner() { bannerShown_ = false; }
  /// Reloads banner unit `index`; an index outside the units is ignored.
  void RefreshBanner(int index);
  bool bannerLoaded() const { return bannerLoaded_; }
  bool bannerShown() const { return bannerShown_; }

  const AdNetworkCounts& counts() const { return counts_; }
  const std::vector<std::string>& rewardedUnits() const { return rewardedUnits_; }
  const std::vector<std::string>& bannerUnits() const { return bannerUnits_; }
  const std::vector<std::string>& interstitialUnits() const { return interstitialUnits_; }

 private:
  static const std::string& First(const std::vector<std::string>& units);
  void End(double now, RewardedOutcome outcome);
  void Due(const AdNetworkSignal& signal, const std::string& adUnit);
  void DueResult(RewardedOutcome outcome);

  std::vector<std::string> rewardedUnits_, bannerUnits_, interstitialUnits_;
  bool started_ = false;
  bool readyAnnounced_ = false;
  std::optional<double> readyDueAt_;
  double interstitialLoadedAt_ = 0.0;
  double rewardedLoadedAt_ = 0.0;
  std::optional<AdShowing> showing_;
  /// Events waiting for the next Advance, in the order they happened.
  std::vector<std::function<void()>> due_;
  std::optional<RewardedOutcome> next_;
  bool bannerLoaded_ = false;
  bool bannerShown_ = false;
  AdNetworkCounts counts_;
};

}  // namespace rl
