/*
 * Keeps one process-wide slot for each device service, plus the mobile flag and the language, and
 * hands out references to whatever the slots hold. A getter fills an empty slot with the desktop
 * implementation; a setter takes ownership of the new object and gives the replaced one back to
 * its caller. ScopedDeviceFakes builds on those setters: it parks the replaced objects in its own
 * members and reinstalls them when it is destroyed. A reference from a getter is good only while
 * its object lives, so fetch it again after a swap.
 */
#include "platform/device/device.h"

#include <cstdlib>

namespace rl {
namespace {

// A null pointer means the service has been neither asked for nor set yet; Get creates it on
// demand.
struct Services {
  std::unique_ptr<LocalClock> clock;
  std::unique_ptr<LocalNotifications> notifications;
  std::unique_ptr<StoreReview> storeReview;
  std::unique_ptr<VibrationService> vibration;
  std::unique_ptr<MobileUtilities> mobileUtilities;
  bool mobile = false;
  std::optional<SystemLanguage> language;  // set by a test, or detected at first use
};

// A function-local static is built on the first call, so Device works even when another static
// initialiser uses it.
Services& S() {
  static Services services;
  return services;
}

// Creates a Desktop only when the slot is empty; later calls return that same object until a
// setter replaces it.
template <typename Service, typename Desktop>
Service& Get(std::unique_ptr<Service>& slot) {
  if (!slot) slot = std::make_unique<Desktop>();
  return *slot;
}

// Returns null when the slot was never filled, as there was nothing to move out. Handing that null
// back later is still valid: it installs a fresh Desktop, so a swap does not leave the slot empty.
template <typename Service, typename Desktop>
std::unique_ptr<Service> Swap(std::unique_ptr<Service>& slot, std::unique_ptr<Service> next) {
  std::unique_ptr<Service> previous = std::move(slot);
  slot = next ? std::move(next) : std::make_unique<Desktop>();
  return previous;
}

}  // namespace

LocalClock& Device::clock() {
  return Get<LocalClock, SystemLocalClock>(S().clock);
}
LocalNotifications& Device::notifications() {
  return Get<LocalNotifications, DesktopNotifications>(S().notifications);
}
StoreReview& Device::storeReview() {
  return Get<StoreReview, DesktopStoreReview>(S().storeReview);
}
VibrationService& Device::vibration() {
  return Get<VibrationService, DesktopVibration>(S().vibration);
}
MobileUtilities& Device::mobileUtilities() {
  return Get<MobileUtilities, DesktopMobileUtilities>(S().mobileUtilities);
}
bool Device::isMobilePlatform() {
  return S().mobile;
}

SystemLanguage Device::language() {
  Services& s = S();
  // The detected value is stored, so later changes to the environment go unnoticed until
  // SetLanguage(nullopt) empties the field.
  if (!s.language) s.language = DetectSystemLanguage("", [](const char* name) { return std::getenv(name); });
  return *s.language;
}

std::unique_ptr<LocalClock> Device::SetClock(std::unique_ptr<LocalClock> clock) {
  return Swap<LocalClock, SystemLocalClock>(S().clock, std::move(clock));
}
std::unique_ptr<LocalNotifications> Device::SetNotifications(std::unique_ptr<LocalNotifications> service) {
  return Swap<LocalNotifications, DesktopNotifications>(S().notifications, std::move(service));
}
std::unique_ptr<StoreReview> Device::SetStoreReview(std::unique_ptr<StoreReview> service) {
  return Swap<StoreReview, DesktopStoreReview>(S().storeReview, std::move(service));
}
std::unique_ptr<VibrationService> Device::SetVibration(std::unique_ptr<VibrationService> service) {
  return Swap<VibrationService, DesktopVibration>(S().vibration, std::move(service));
}
std::unique_ptr<MobileUtilities> Device::SetMobileUtilities(std::unique_ptr<MobileUtilities> service) {
  return Swap<MobileUtilities, DesktopMobileUtilities>(S().mobileUtilities, std::move(service));
}
void Device::SetMobilePlatform(bool mobile) {
  S().mobile = mobile;
}
void Device::SetLanguage(std::optional<SystemLanguage> language) {
  S().language = language;
}

// The setters' return values are dropped, which destroys the services that were current. The
// language is detected at the next language() call, not here.
void Device::ResetToDesktop() {
  SetClock(nullptr);
  SetNotifications(nullptr);
  SetStoreReview(nullptr);
  SetVibration(nullptr);
  SetMobileUtilities(nullptr);
  SetMobilePlatform(false);
  SetLanguage(std::nullopt);
}

ScopedDeviceFakes::ScopedDeviceFakes(DateTime now) {
  auto clock = std::make_unique<FakeLocalClock>(now);
  auto notifications = std::make_unique<RecordingNotifications>();
  auto storeReview = std::make_unique<RecordingStoreReview>();
  auto vibration = std::make_unique<RecordingVibration>();
  auto mobileUtilities = std::make_unique<RecordingMobileUtilities>();
  // These pointers must be taken before the moves below, which leave the local unique_ptrs null.
  // They do not own the fakes; Device does once they are installed.
  clock_ = clock.get();
  notifications_ = notifications.get();
  storeReview_ = storeReview.get();
  vibration_ = vibration.get();
  mobileUtilities_ = mobileUtilities.get();
  previousClock_ = Device::SetClock(std::move(clock));
  previousNotifications_ = Device::SetNotifications(std::move(notifications));
  previousStoreReview_ = Device::SetStoreReview(std::move(storeReview));
  previousVibration_ = Device::SetVibration(std::move(vibration));
  previousMobileUtilities_ = Device::SetMobileUtilities(std::move(mobileUtilities));
  previousMobile_ = Device::isMobilePlatform();
  // Copied from the field, because Device::language() would run the detection and store its
  // result. An undetected language thus stays undetected after the restore.
  previousLanguage_ = S().language;
}

// Each setter returns the fake it replaces as a temporary that dies at once. Nested instances must
// end in reverse order, since each restores what it found at its own construction.
ScopedDeviceFakes::~ScopedDeviceFakes() {
  Device::SetClock(std::move(previousClock_));
  Device::SetNotifications(std::move(previousNotifications_));
  Device::SetStoreReview(std::move(previousStoreReview_));
  Device::SetVibration(std::move(previousVibration_));
  Device::SetMobileUtilities(std::move(previousMobileUtilities_));
  Device::SetMobilePlatform(previousMobile_);
  S().language = previousLanguage_;
}

}  // namespace rl
