#include "game/presentation/vibration.h"

#include "game/core/game_manager.h"
#include "platform/device/device.h"

namespace rl::game {

namespace {
bool CuesOn() {
  return Device::isMobilePlatform() && GameManager::Vibration == 1;
}
}  // namespace

void Vibration::VibratePop() {
  if (CuesOn()) Device::vibration().Vibrate(50);
}

void Vibration::VibratePeek() {
  if (CuesOn()) Device::vibration().Vibrate(100);
}

void Vibration::VibrateNope() {
  if (CuesOn()) Device::vibration().VibratePattern({0, 50, 50, 50}, -1);
}

}  // namespace rl::game
