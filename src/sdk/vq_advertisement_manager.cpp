/*
 * Holds the single mediation object and passes the game's ad calls to the network it owns, handing
 * over the current real time as it goes. Answers travel the other way: Advance lets the network
 * deliver what is due, and the end of a rewarded video reaches the game through
 * rewardedAdResultCallback.
 */
#include "sdk/vq_advertisement_manager.h"

#include "platform/time/time.h"

#include <memory>

namespace rl {
namespace {
std::unique_ptr<VQAdvertisementManager>& Slot() {
  static std::unique_ptr<VQAdvertisementManager> instance;
  return instance;
}
}  // namespace

const char* VQRewardedAdResultName(VQRewardedAdResult result) {
  switch (result) {
    case VQRewardedAdResult::Failed:
      return "Failed";
    case VQRewardedAdResult::Skipped:
      return "Skipped";
    case VQRewardedAdResult::Finished:
      return "Finished";
  }
  // Reached for a value outside the enumerators, which a cast can produce; it reads as a failure.
  return "Failed";
}

VQAdvertisementManager& VQAdvertisementManager::Instance() {
  if (!Slot()) Slot().reset(new VQAdvertisementManager());
  return *Slot();
}

void VQAdvertisementManager::Reset() {
  // References taken from Instance() dangle after this, and the installed callback goes with the
  // object. The next Instance() call builds a new one.
  Slot().reset();
}

VQAdvertisementManager::VQAdvertisementManager() {
  // The lambda keeps `this`, so the manager must stay at one address for as long as its network
  // lives.
  network_.onRewardedClosed = [this](RewardedOutcome outcome) {
    if (!rewardedAdResultCallback) return;
    // Copied: the callback may install another one while it runs.
    auto callback = rewardedAdResultCallback;
    callback(outcome == RewardedOutcome::Finished  ? VQRewardedAdResult::Finished
             : outcome == RewardedOutcome::Skipped ? VQRewardedAdResult::Skipped
                                                   : VQRewardedAdResult::Failed);
  };
}

double VQAdvertisementManager::Now() {
  return Time::realtimeSinceStartup;
}

void VQAdvertisementManager::init(std::vector<std::string> rewardedVideoAdUnits, std::vector<std::string> bannerAdUnits,
                                  std::vector<std::string> interstitialAdUnits) {
  network_.Start(std::move(rewardedVideoAdUnits), std::move(bannerAdUnits), std::move(interstitialAdUnits), Now());
}

bool VQAdvertisementManager::isRewardedVideoAvailable() {
  return network_.TakeRewardedAvailability(Now());
}

void VQAdvertisementManager::showRewardedVideo() {
  network_.ShowRewarded(Now());
}

bool VQAdvertisementManager::isInterstitialReady() const {
  return network_.interstitialReady(Now());
}

void VQAdvertisementManager::showInterstitial() {
  network_.ShowInterstitial(Now());
}

void VQAdvertisementManager::Advance() {
  network_.Advance(Now());
}

}  // namespace rl
