/*
 * Passes the car's calls on to the HUD, the failure and result panels, the gear lever, the chase
 * camera and the prize lines. The link objects keep no race state. When the part a call needs is
 * absent, the call does nothing or answers with null, false, zero or no value, so a car can run in
 * a scene without that part. InstallVehicleLinks stores the links' addresses in the interfaces'
 * static pointers, so it has to run before the car calls through them.
 */
#include "game/content/vehicle_links.h"

#include "game/camera/camera_controller.h"
#include "game/controls/shift_knob.h"
#include "game/controls/small_circle.h"
#include "game/event/lever/shift_knob_event.h"
#include "game/failures/failure_panels.h"
#include "game/hud/hud.h"
#include "game/results/result_panels.h"
#include "game/track/finish_xlines.h"
#include "game/vehicle/car_links.h"
#include "game/vehicle/vehicle_automation.h"
#include "platform/tween/tween.h"

namespace rl::game {

namespace {

// Each call finds the part in the running scene, so one link serves every race of the run.

class MainDisplayLink final : public CarDisplay {
 public:
  Image* fireAnim() const override { return HUD::instance ? HUD::instance->fireAnim.get() : nullptr; }
  Text* engineStopText() const override { return HUD::instance ? HUD::instance->engineStopText.get() : nullptr; }
  // The order is selected gear, speedometer area, retry button. Without a HUD the empty braces
  // give three nulls, and a missing button gives a null in its own place, so entries need a check
  // before use.
  std::array<GameObject*, 3> inRaceDisplay() const override {
    const HUD* hud = HUD::instance;
    if (!hud) return {};
    auto object = [](const Ref<Button>& button) { return button ? &button->gameObject() : nullptr; };
    return {hud->selectedGear(), hud->speedoMeterArea.get(), object(hud->retryButton)};
  }
  void GearTextAnimater(bool upOrDown) override {
    if (HUD::instance) HUD::instance->GearTextAnimater(upOrDown);
  }
  bool isNitroOnline() const override { return HUD::instance && HUD::instance->isNitroOnline; }
};

class MainOilLink final : public CarOil {
 public:
  void AddOilUsage(float seconds) override {
    if (HUD::instance) HUD::instance->oilUsageTime += seconds;
  }
  // No value means there is no HUD, which is different from an empty tank. The result is not
  // clamped: a total of 30 with 32 used gives -2.
  std::optional<float> oilLeft() const override {
    if (!HUD::instance) return std::nullopt;
    return HUD::instance->oilTotalTime - HUD::instance->oilUsageTime;
  }
  void OilProgressShow() override {
    if (FailurePanels::instance) FailurePanels::instance->OilProgressShow();
  }
};

class MainPanelsLink final : public CarPanels {
 public:
  void ExplodedPanelOpener() override {
    if (FailurePanels::instance) FailurePanels::instance->ExplodedPanelOpener();
  }
  void FuelPanelOpener() override {
    if (FailurePanels::instance) FailurePanels::instance->FuelPanelOpener();
  }
  void FailureCountdownDisplay(Timer* timer) override {
    if (FailurePanels::instance) FailurePanels::instance->FailureCountdownDisplay(timer);
  }
  void Complete(bool victoryOrFail) override {
    if (ResultPanels::instance) ResultPanels::instance->Complete(victoryOrFail);
  }
};

/// One race's gear lever; `knob` finds that race's knob.
class LeverLink final : public CarLever {
 public:
  explicit LeverLink(ShiftKnob* (*knob)()) : knob_(knob) {}
  void TutorialSignalFinger(int gear) override {
    if (ShiftKnob* knob = knob_()) knob->TutorialSignalFinger(gear);
  }
  // lastGear is written after the move, so it ends at 0 whatever MoveThere does to it, even in the
  // "M" areas, whose rest slot is gear 1. False tells the caller there was no lever to move.
  bool ReturnLeverToRest() override {
    ShiftKnob* knob = knob_();
    if (!knob) return false;
    knob->MoveThere(knob->startingSmallCircle.get());
    knob->lastGear = 0;
    return true;
  }
  Image* tutorialParmak() const override {
    ShiftKnob* knob = knob_();
    return knob ? knob->tutorialParmak.get() : nullptr;
  }

 private:
  ShiftKnob* (*knob_)();
};

class MainFinishLink final : public CarFinish {
 public:
  // Applies just the fields the shot sets and leaves the camera's other values as they are. An
  // offset with zero or negative seconds takes effect at once; a positive time glides there from
  // the present offset.
  void SteerChaseCamera(const ChaseShot& shot) override {
    CameraController* chase = HUD::ChaseCamera();
    if (!chase) return;
    if (shot.carryLight && chase->directionalLight) chase->directionalLight->SetParent(&chase->transform());
    if (shot.followSpeed) chase->followSpeed = *shot.followSpeed;
    if (shot.lookSpeed) chase->lookSpeed = *shot.lookSpeed;
    if (!shot.offset) return;
    if (shot.offsetSeconds <= 0.0f) {
      chase->offset = *shot.offset;
      return;
    }
    // The callbacks run on later frames, when the camera may be gone. They hold a Ref and test it
    // on each call instead of using the raw pointer.
    Ref<CameraController> camera = chase;
    Tweens::To<Vector3>(
        chase, [camera] { return camera ? camera->offset : Vector3(0.0f); },
        [camera](Vector3 v) {
          if (camera) camera->offset = v;
        },
        *shot.offset, shot.offsetSeconds);
  }
  // Pays out once per line: the first pass plays the confetti, sets isTriggered and returns the
  // zone, and later passes get null. The returned component is the kind carpanMiktari can read.
  Component* PassPrizeLine(GameObject& line) override {
    FinishXlines* zone = line.GetComponent<FinishXlines>();
    if (!zone || zone->isTriggered) return nullptr;
    if (zone->confetti1) zone->confetti1->Play();
    if (zone->confetti2) zone->confetti2->Play();
    zone->isTriggered = true;
    return zone;
  }
  int carpanMiktari(const Component& line) const override {
    const auto* zone = dynamic_cast<const FinishXlines*>(&line);
    return zone ? zone->carpanMiktari : 0;
  }
};

MainDisplayLink mainDisplayLink;
MainOilLink mainOilLink;
MainPanelsLink mainPanelsLink;
// The two lever links differ only in the static they read. The lambda reads it at call time, so a
// knob registered after start-up is still found.
LeverLink mainLeverLink{[]() -> ShiftKnob* { return ShiftKnob::instance; }};
LeverLink eventLeverLink{[]() -> ShiftKnob* { return ShiftKnobEvent::instance; }};
// The camera and the prize lines are found in whichever scene runs.
MainFinishLink finishLink;

}  // namespace

void InstallVehicleLinks(Engine& engine) {
  CarDisplay::instance = &mainDisplayLink;
  CarOil::instance = &mainOilLink;
  CarPanels::instance = &mainPanelsLink;
  CarLever::instance = &mainLeverLink;
  CarFinish::instance = &finishLink;
  // The event race gets its own lever link but shares finishLink, which can serve both because it
  // stores nothing between calls.
  CarLever::event = &eventLeverLink;
  CarFinish::event = &finishLink;
  RegisterVehicleAutomation(engine);
}

}  // namespace rl::game
