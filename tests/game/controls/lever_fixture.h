// The race screen's gear areas on a portrait phone screen, a car and a race for the lever to act
// on, and a thumb to work it with. Each test activates one area, as the race screen does.
#pragma once

#include "game/controls/gear_layouts.h"
#include "game/controls/lever_race.h"
#include "game/controls/shift_knob.h"
#include "game/controls/small_circle.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "support/find_rect.h"
#include "support/game_scene_fixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace rl::testing {

using game::GearChangeReport;
using game::LeverCar;
using game::LeverRace;
using game::ShiftKnob;
using game::SmallCircle;

/// The player's car as the lever sees it, counting the calls it receives.
class TestCar : public Component, public LeverCar {
 public:
  int gear = 0;
  bool changing = false, running = false, stalling = false, bomb = false, startCheck = false;
  bool gearSupport = true;
  float kmh = 0.0f;
  int puffs = 0, stops = 0, startChecksCancelled = 0;

  int& currentGear() override { return gear; }
  bool& changinGearsAuto() override { return changing; }
  bool& theEngineIsRunning() override { return running; }
  float KMh() const override { return kmh; }
  bool gearSupportStoppedIsActiveLocal() const override { return gearSupport; }
  bool& isEngineStoppedWorking() override { return stalling; }
  bool& isEngineBombWorking() override { return bomb; }
  bool& playerStartCheckWorking() override { return startCheck; }
  void EgzosFunc() override { ++puffs; }
  void StopAllTimedSequences() override { ++stops; }
  void CancelStartCheck() override { ++startChecksCancelled; }
};

enum class RaceState { BeforeStart, Normal, Victory, Failed };

/// The race and the profile, held in memory; reports and cues are kept in order.
class TestRace : public LeverRace {
 public:
  TestCar* theCar = nullptr;
  RaceState state = RaceState::Normal;
  int driveMode = 0, level = 5, tutorial = 1, transmissionUpgrade = 0;
  std::vector<GearChangeReport> reports;
  int pops = 0;
  int clunks = 0;

  LeverCar* car() override { return theCar; }
  bool isRunning() const override { return state == RaceState::Normal; }
  bool takesInput() const override { return state == RaceState::BeforeStart || state == RaceState::Normal; }
  void StartByTouch() override { state = RaceState::Normal; }
  int DriveMode() const override { return driveMode; }
  int Level() const override { return level; }
  int Tutorial() const override { return tutorial; }
  void SetTutorial(int value) override { tutorial = value; }
  int TransmissionUpgrade() const override { return transmissionUpgrade; }
  void SendGearChange(const GearChangeReport& report) override { reports.push_back(report); }
  void VibratePop() override { ++pops; }
  void PlayShiftSound() override { ++clunks; }
};

/// A time measured at 60 frames a second against its nominal length: within a frame and a half.
#define EXPECT_AT(measured, nominal) EXPECT_NEAR((measured), (nominal), 1.5 / 60.0)

class LeverTest;

/// A moment of a journey of the knob or the finger: what holds from then on, and when it should
/// first hold, in seconds after the gesture.
struct Milestone {
  const char* what;
  std::function<bool(LeverTest&)> holds;
  double seconds;
};

class LeverTest : public GameSceneTest {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    GameSceneTest::SetUp();
    events_ = &Install<EventSystem>();
    ShiftKnob::isOnClick = false;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    GameObject* canvas = GameObject::Create<RectTransform>("RaceCanvas");
    canvas->AddComponent<Canvas>();
    areas_ = game::BuildGearAreas(canvas->transform());
    car_ = GameObject::Create("PlayerCar")->AddComponent<TestCar>();
    race_.theCar = car_;
    LeverRace::SetMain(&race_);
  }
  void TearDown() override {
    LeverRace::SetMain(nullptr);
    GameSceneTest::TearDown();
  }

  /// Shows gear area `name` for `driveMode` (and the swipe panel in swipe drive) and lets the knob
  /// settle on its rest slot. The car starts in first gear in the "M" modes, in neutral otherwise.
  void Activate(const std::string& name, int driveMode, int transmissionUpgrade = 0) {
    race_.driveMode = driveMode;
    race_.transmissionUpgrade = transmissionUpgrade;
    car_->gear = driveMode >= 2 ? 1 : 0;
    for (GameObject* area : areas_.all())
      if (area->name == name) area_ = area;
    area_->SetActive(true);
    areas_.inputPanelM->SetActive(driveMode == game::kSwipeDrive);
    Frames(1);
  }

  ShiftKnob& knob() { return *ShiftKnob::instance; }
  RectTransform& rect(const std::string& name) { return FindRect(area_->transform(), name); }
  SmallCircle& slot(int index) { return *rect("Slot" + std::to_string(index)).GetComponent<SmallCircle>(); }
  Vector2 centre(const std::string& name) { return rect(name).screenRect().center(); }
  Vector2 knobPosition() { return rect("Knob").anchoredPosition; }
  bool seatedOn(int index) { return knobPosition() == rect("Slot" + std::to_string(index)).anchoredPosition; }
  std::string label() { return knob().gearText->text; }
  int slotIndex() { return knob().currentSmallCircle->index; }

  // --- The thumb; each call runs the frame in which the pointer acts ---
  void Press(const std::string& name) { Pointer(centre(name), true); }
  /// The held thumb slides onto `name` and stays until the knob has caught up.
  void Enter(const std::string& name) {
    Pointer(centre(name), true);
    Frames(10);
  }
  void Release() { Pointer(events_->pointerPosition(), false); }
  void Tap(const std::string& name) {
    Press(name);
    Release();
  }
  /// Moves the held thumb by (dx, dy) pixels at `stepPx` a frame.
  void Slide(Vector2 by, float stepPx = 24.0f) {
    const Vector2 from = events_->pointerPosition();
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(by) / stepPx)));
    for (int i = 1; i <= steps; ++i) Pointer(from + by * (static_cast<float>(i) / static_cast<float>(steps)), true);
  }
  void Pointer(Vector2 at, bool down) {
    events_->InjectPointer(at, down);
    Frames(1);
  }

  /// Runs frames until `done` holds; the seconds of frames run after the current one, or -1 when
  /// it has not happened within `limit` seconds.
  template <class F>
  double SecondsUntil(F done, double limit = 3.0) {
    for (int k = 0; k <= static_cast<int>(limit / kFrame); ++k) {
      if (done()) return k * kFrame;
      Frames(1);
    }
    return -1.0;
  }

  /// When each milestone first holds, in order (a milestone is looked for once the one before it
  /// held), in seconds after the gesture, which ran `framesRun` frames ago; -1 when not within
  /// `limit` seconds.
  std::vector<double> TimesOf(const std::vector<Milestone>& milestones, int framesRun = 0, double limit = 4.0) {
    std::vector<double> times(milestones.size(), -1.0);
    size_t next = 0;
    for (int k = framesRun; k <= static_cast<int>(limit / kFrame) && next < milestones.size(); ++k) {
      while (next < milestones.size() && milestones[next].holds(*this)) times[next++] = k * kFrame;
      if (next < milestones.size()) Frames(1);
    }
    return times;
  }
  void ExpectTimeline(const std::vector<Milestone>& milestones, int framesRun = 0) {
    const std::vector<double> times = TimesOf(milestones, framesRun);
    for (size_t i = 0; i < milestones.size(); ++i) {
      SCOPED_TRACE(milestones[i].what);
      EXPECT_AT(times[i], milestones[i].seconds);
    }
  }

  EventSystem* events_ = nullptr;
  game::GearAreas areas_;
  GameObject* area_ = nullptr;
  TestCar* car_ = nullptr;
  TestRace race_;
};

}  // namespace rl::testing
