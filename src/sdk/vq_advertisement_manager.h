// VQAdvertisementManager: the publisher's ad-mediation layer the game calls, over the ad network.
#pragma once

#include "sdk/ad_network.h"

#include <functional>
#include <string>
#include <vector>

namespace rl {

enum class VQRewardedAdResult { Failed = 0, Skipped = 1, Finished = 2 };

const char* VQRewardedAdResultName(VQRewardedAdResult result);

/// Time comes from rl::Time::realtimeSinceStartup: advertising runs on real time, whatever the
/// game's time scale.
class VQAdvertisementManager {
 public:
  /// The single instance, created on first use; it outlives every scene.
  static VQAdvertisementManager& Instance();
  /// A fresh layer over a fresh network (tests; a new application start).
  static void Reset();

  /// Invoked once per shown rewarded video, after showRewardedVideo().
  std::function<void(VQRewardedAdResult)> rewardedAdResultCallback;

  /// Starts advertising with the three unit lists (again, when a later scene calls it).
  void init(std::vector<std::string> rewardedVideoAdUnits, std::vector<std::string> bannerAdUnits,
            std::vector<std::string> interstitialAdUnits);
  bool isRewardedVideoAvailable();
  void showRewardedVideo();
  bool isInterstitialReady() const;
  void showInterstitial();
  void loadBanner() { network_.LoadBanner(); }
  void showBanner() { network_.ShowBanner(); }
  void hideBanner() { network_.HideBanner(); }

  /// The ad network beneath: its events, settings and what it shows.
  SimulatedAdNetwork& network() { return network_; }
  /// Delivers the network's answers that are due; once per frame.
  void Advance();

 private:
  VQAdvertisementManager();
  static double Now();
  SimulatedAdNetwork network_;
};

}  // namespace rl
