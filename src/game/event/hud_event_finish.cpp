// The event race's display: the gear-shift caption and the slow-motion finish on the event car.
#include "game/event/event_car.h"
#include "game/event/hud_event.h"
#include "game/hud/hud.h"
#include "game/nitro/slow_motion.h"
#include "game/widgets/visibility.h"
#include "platform/sequence/sequence.h"

namespace rl::game {

namespace {

using widgets::Show;
using widgets::Showing;

}  // namespace

void HUDevent::GearTextAnimater(bool upOrDown) {
  Text* caption = gearUpAndDownText.get();
  if (!caption) return;
  // The stalled engine's caption has the floor; a hint over it would contradict it.
  if (Showing(engineStopText)) {
    HUD::StopGearCaption(*caption);
    caption->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    return;
  }
  HUD::PlayGearCaption(*caption, upOrDown);
}

void HUDevent::NitroPanelAndSlowMotionOpen() {
  StartSequence(NitroPanelAndSlowMotion());
}

Sequence HUDevent::NitroPanelAndSlowMotion() {
  co_await WaitForSeconds(0.11);
  SlowMotion(1.0f);
  Show(nitroPanel, true);
}

void HUDevent::SlowMotion(float duration) {
  isNitroOnline = true;
  Ref<HUDevent> self = this;
  slow_motion::Run(
      *this, duration,
      [self] {
        if (self) slow_motion::NeedleStep(self->oran, self->ilkOran, self->nitroIbre.get());
      },
      [self] {
        if (self) self->EndSlowMotion();
      });
}

void HUDevent::EndSlowMotion() {
  Show(nitroPanel, false);
  EventCar* car = EventCar::instance;
  slow_motion::Throw(oran, car ? car->body() : nullptr);
  if (car) car->EndLevelFinish();
  isNitroOnline = false;
  if (!slow_motion::WideShotTaken()) CloseNitroPanel();
}

void HUDevent::NitroTapTapTap() {
  // The next slow-motion step clamps it.
  oran += 0.2f;
  ++lastNitroTapCount;
}

void HUDevent::CloseNitroPanel() {
  Show(nitroPanel, false);
  slow_motion::WideShot();
}

}  // namespace rl::game
