/*
 * Joins the event car and the event screen in both directions through small adapters. Calls from
 * the car go through the link objects, which look up HUDevent::instance each time and fall back to
 * null, false, an empty result or no action when there is no screen. Calls from the screen go
 * through EventCarView, which forwards to the one car it was built with. InstallEventCarLinks has
 * to run before PlayerEvent::Links() reads the event pointers.
 */
#include "game/event/car/event_car_links.h"

#include "game/event/car/player_event.h"
#include "game/event/hud_event.h"
#include "game/opponents/field_screen.h"
#include "game/vehicle/car_links.h"
#include "platform/physics/rigidbody.h"
#include "platform/sequence/sequence.h"

namespace rl::game {

namespace {

// Each call finds the screen of the running scene, so one link serves every event race of the run.

class EventHudLink final : public CarHud {
 public:
  float coefficientOfSpeed() const override { return 1.0f; }
  bool oilSystemActive() const override { return false; }
  Transform* playerRpmBar() const override { return HUDevent::instance ? HUDevent::instance->playerRpmBar.get() : nullptr; }
  void SetKmhText(std::string text) override {
    if (HUDevent::instance && HUDevent::instance->kmhText) HUDevent::instance->kmhText->text = std::move(text);
  }
  void SetPlayerProBar(float value) override {
    if (HUDevent::instance && HUDevent::instance->playerProBar) HUDevent::instance->playerProBar->SetValue(value);
  }
};

class EventDisplayLink final : public CarDisplay {
 public:
  Image* fireAnim() const override { return HUDevent::instance ? HUDevent::instance->fireAnim.get() : nullptr; }
  Text* engineStopText() const override {
    return HUDevent::instance ? HUDevent::instance->engineStopText.get() : nullptr;
  }
  std::array<GameObject*, 3> inRaceDisplay() const override {
    const HUDevent* hud = HUDevent::instance;
    if (!hud) return {};
    // The event screen fills two of the three places, so whoever walks the array must accept a
    // null entry; with no screen all three are null.
    return {hud->gearArea.get(), hud->speedoMeterArea.get(), nullptr};
  }
  void GearTextAnimater(bool upOrDown) override {
    if (HUDevent::instance) HUDevent::instance->GearTextAnimater(upOrDown);
  }
  bool isNitroOnline() const override { return HUDevent::instance && HUDevent::instance->isNitroOnline; }
};

class EventPanelsLink final : public CarPanels {
 public:
  // The event car has no engine explosion, no tank and no failure countdown.
  void ExplodedPanelOpener() override {}
  void FuelPanelOpener() override {}
  void FailureCountdownDisplay(Timer*) override {}
  void Complete(bool victoryOrFail) override {
    if (HUDevent::instance) HUDevent::instance->Complete(victoryOrFail);
  }
};

class EventNitroLink final : public CarNitro {
 public:
  // The event car never runs a nitro of its own.
  void NitroCloserDelayStarter() override {}
  void CloseNitroPanel() override {
    if (HUDevent::instance) HUDevent::instance->CloseNitroPanel();
  }
  Sequence Delay(bool isVictory) override {
    if (HUDevent::instance) return HUDevent::instance->Delay(isVictory);
    // The caller gets a real Sequence even without a screen, one whose body ends without waiting,
    // so it needs no special case.
    return Nothing();
  }

 private:
  static Sequence Nothing() { co_return; }
};

class EventFieldLink final : public FieldScreen {
 public:
  Transform* upperPanel() const override {
    const HUDevent* hud = HUDevent::instance;
    // The panel reference is tested before its transform is taken, since the screen can exist with
    // no panel assigned.
    return hud && hud->upperPanel ? &hud->upperPanel->transform() : nullptr;
  }
  std::span<const Ref<GameObject>> rankingPanelPoses() const override {
    const HUDevent* hud = HUDevent::instance;
    if (!hud) return {};
    // The span views the screen's own list instead of copying it, so it must not be kept after the
    // screen is gone.
    return hud->rankingPanelPoses;
  }
};

// These objects have static storage and hold no screen pointer, so the addresses handed out below
// stay valid from one scene to the next.
EventHudLink hudLink;
EventDisplayLink displayLink;
EventPanelsLink panelsLink;
EventNitroLink nitroLink;
EventFieldLink fieldLink;

}  // namespace

// Stores addresses only, so it may run before a screen exists, and running it again sets the same
// pointers.
void InstallEventCarLinks() {
  CarHud::event = &hudLink;
  CarDisplay::event = &displayLink;
  CarPanels::event = &panelsLink;
  CarNitro::event = &nitroLink;
  FieldScreen::event = &fieldLink;
}

void EventCarView::PlayerStartCheck() {
  car_.PlayerStartCheck();
}
int EventCarView::levelMoney() const {
  return car_.levelMoney;
}
int EventCarView::lastKmh() const {
  return car_.lastKmh;
}
int EventCarView::lastMultiplier() const {
  return car_.lastMultiplier;
}
GameObject* EventCarView::nameCanvas() const {
  return car_.nameCanvas.get();
}
Rigidbody* EventCarView::body() const {
  return car_.ms_Rigidbody.get();
}
// Clears just this flag; the car's speed, body and prize figures stay as the finish left them.
void EventCarView::EndLevelFinish() {
  car_.isLevelFinish = false;
}

}  // namespace rl::game
