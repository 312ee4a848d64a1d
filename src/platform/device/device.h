// Device: where the game finds the phone's services (clock, notifications, store review, vibration,
// mobile utilities, platform and language). Each is an interface; the desktop implementations are
// in place until a test swaps in the recording fakes.
#pragma once

#include "platform/device/local_clock.h"
#include "platform/device/mobile_utilities.h"
#include "platform/device/notifications.h"
#include "platform/device/store_review.h"
#include "platform/device/system_language.h"
#include "platform/device/vibration_service.h"

#include <memory>
#include <optional>

namespace rl {

class Device {
 public:
  static LocalClock& clock();
  static LocalNotifications& notifications();
  static StoreReview& storeReview();
  static VibrationService& vibration();
  static MobileUtilities& mobileUtilities();
  /// False on the desktop (haptic cues stay off); tests may set it.
  static bool isMobilePlatform();
  /// The language the device services were installed with (`--lang` when given), else the system
  /// locale; tests may set it.
  static SystemLanguage language();

  // Each setter makes its argument current and returns the one it replaces; null restores a fresh
  // desktop implementation.
  static std::unique_ptr<LocalClock> SetClock(std::unique_ptr<LocalClock> clock);
  static std::unique_ptr<LocalNotifications> SetNotifications(std::unique_ptr<LocalNotifications> service);
  static std::unique_ptr<StoreReview> SetStoreReview(std::unique_ptr<StoreReview> service);
  static std::unique_ptr<VibrationService> SetVibration(std::unique_ptr<VibrationService> service);
  static std::unique_ptr<MobileUtilities> SetMobileUtilities(std::unique_ptr<MobileUtilities> service);
  static void SetMobilePlatform(bool mobile);
  /// A fixed language; nullopt goes back to detecting it from the locale.
  static void SetLanguage(std::optional<SystemLanguage> language);

  /// Fresh desktop implementations of everything, desktop platform, detected language.
  static void ResetToDesktop();
};

/// Test helper: recording fakes (and a fake clock) for the object's lifetime; what was current
/// before comes back at destruction.
class ScopedDeviceFakes {
 public:
  explicit ScopedDeviceFakes(DateTime now = {2024, 6, 15, 12, 0, 0});
  ~ScopedDeviceFakes();
  ScopedDeviceFakes(const ScopedDeviceFakes&) = delete;
  ScopedDeviceFakes& operator=(const ScopedDeviceFakes&) = delete;

  FakeLocalClock& clock() { return *clock_; }
  RecordingNotifications& notifications() { return *notifications_; }
  RecordingStoreReview& storeReview() { return *storeReview_; }
  RecordingVibration& vibration() { return *vibration_; }
  RecordingMobileUtilities& mobileUtilities() { return *mobileUtilities_; }
  void SetMobilePlatform(bool mobile) { Device::SetMobilePlatform(mobile); }
  void SetLanguage(SystemLanguage language) { Device::SetLanguage(language); }

 private:
  FakeLocalClock* clock_;
  RecordingNotifications* notifications_;
  RecordingStoreReview* storeReview_;
  RecordingVibration* vibration_;
  RecordingMobileUtilities* mobileUtilities_;
  std::unique_ptr<LocalClock> previousClock_;
  std::unique_ptr<LocalNotifications> previousNotifications_;
  std::unique_ptr<StoreReview> previousStoreReview_;
  std::unique_ptr<VibrationService> previousVibration_;
  std::unique_ptr<MobileUtilities> previousMobileUtilities_;
  bool previousMobile_;
  std::optional<SystemLanguage> previousLanguage_;
};

}  // namespace rl
