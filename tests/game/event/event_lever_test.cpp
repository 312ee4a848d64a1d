// The event lever: the main lever's rules on the event car, with the event's release bound and
// finger handling.
#include "game/controls/gear_layouts.h"
#include "game/controls/lever_race.h"
#include "game/core/game_manager.h"
#include "game/event/car/player_event.h"
#include "game/event/lever/event_gear_area.h"
#include "game/event/lever/shift_knob_event.h"
#include "game/event/race/level_manager_event.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "support/find_rect.h"
#include "support/game_scene_fixture.h"

#include <gtest/gtest.h>

namespace rl::testing {
namespace {

using game::GameManager;
using game::GameState;
using game::LevelManagerEvent;
using game::PlayerEvent;
using game::ShiftKnob;
using game::ShiftKnobEvent;
using game::SmallCircle;

// Handed to the gate builder as a factory, so that the gate is built from event slots. The cast to
// the base type lets one builder serve both levers.
SmallCircle* EventSlot(GameObject& go) {
  return go.AddComponent<game::SmallCircleEvent>();
}
ShiftKnob* EventKnob(GameObject& go) {
  return go.AddComponent<ShiftKnobEvent>();
}

// Drives the lever through injected pointer positions and reads the result from a bare event car,
// with no race around it. The static game state is put back in TearDown before the base fixture
// cleans up.
class EventLever : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    events_ = &Install<EventSystem>();
    // Static, so a press left over from an earlier test would otherwise count as held here.
    ShiftKnob::isOnClick = false;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    canvas_ = GameObject::Create<RectTransform>("EventCanvas");
    canvas_->AddComponent<Canvas>();
    car_ = GameObject::Create("EventCar")->AddComponent<PlayerEvent>();
    LevelManagerEvent::gameState = GameState::Normal;
    GameManager::Level = 7;
    GameManager::Tutorial = 1;
  }
  void TearDown() override {
    LevelManagerEvent::gameState = GameState::BeforeStart;
    GameSceneTest::TearDown();
  }

  /// An event layout of `gears` gears, shown and settled.
  void Show(GameObject* area) {
    area_ = area;
    area_->SetActive(true);
    Frames(1);
  }
  RectTransform& rect(const std::string& name) { return FindRect(area_->transform(), name); }
  Vector2 centre(const std::string& name) { return rect(name).screenRect().center(); }
  void Pointer(Vector2 at, bool down) {
    events_->InjectPointer(at, down);
    Frames(1);
  }
  // Drags with the pointer still down. Ten frames give the knob time to reach the slot before the
  // next one is entered.
  void Enter(const std::string& name) {
    Pointer(centre(name), true);
    Frames(10);
  }

  ScopedPreferenceStore prefs_;
  EventSystem* events_ = nullptr;
  GameObject* canvas_ = nullptr;
  GameObject* area_ = nullptr;
  PlayerEvent* car_ = nullptr;
};

TEST_F(EventLever, LettingGoOnSlotSevenReturnsToRestWhateverTheTransmission) {
  GameManager::DriveMode = game::kDragDrive;
  // An eight-gear gate has a slot 7 to let go on; the event's own layout stops at 5.
  Show(game::BuildPlainGearArea("wideGate", canvas_->transform(), 8, {.slot = &EventSlot, .knob = &EventKnob}));
  for (int upgrade : {0, 1, 2, 3}) {
    SCOPED_TRACE(upgrade);
    GameManager::TransmissionUpgrade = upgrade;
    Pointer(centre("Knob"), true);
    // The pointer visits each slot on the way in turn instead of jumping straight to slot 7.
    for (const char* way : {"Slot10", "Slot11", "Slot12", "Slot13", "Slot7"}) Enter(way);
    // Must hold before the release: a knob that never left rest would pass the checks below for
    // nothing.
    ASSERT_EQ(ShiftKnobEvent::instance->currentSmallCircle->index, 7);
    EXPECT_EQ(car_->currentGear, 7);
    Pointer(centre("Slot7"), false);
    // Time for the released knob to travel back to the starting slot.
    Frames(15);
    EXPECT_EQ(ShiftKnobEvent::instance->currentSmallCircle.get(), ShiftKnobEvent::instance->startingSmallCircle.get());
    EXPECT_EQ(ShiftKnobEvent::instance->gearText->text, "N");
    EXPECT_FALSE(car_->theEngineIsRunning);
    // Back to neutral by hand for the next round.
    ShiftKnobEvent::instance->MoveThere(ShiftKnobEvent::instance->startingSmallCircle.get());
    // The next round presses at the knob's own centre, so the knob has to be back in place first.
    Frames(15);
  }
}

TEST_F(EventLever, EngagingAGearInEasyTapDriveHidesTheFingerAtOnce) {
  GameManager::DriveMode = game::kEasyTapDrive;
  GameObject* holder = GameObject::Create<RectTransform>("gearArea", &canvas_->transform());
  area_ = game::BuildEventGearArea(holder->transform());
  Frames(1);
  car_->gearSupportStoppedIsActiveLocal = false;  // the main lever would fade it instead
  // Replaces the 1 from SetUp before the finger is asked for.
  GameManager::Tutorial = 0;
  ShiftKnobEvent::instance->TutorialSignalFinger(1);
  Frames(2);
  Image* finger = ShiftKnobEvent::instance->tutorialParmak.get();
  // Without a visible finger here, the last check would pass although nothing had hidden it.
  ASSERT_TRUE(finger->gameObject().activeSelf());
  // A tap: one frame down and one frame up on the slot itself, with no drag from the knob.
  Pointer(centre("Slot1"), true);
  Pointer(centre("Slot1"), false);
  Frames(10);
  EXPECT_EQ(car_->currentGear, 1);
  EXPECT_FALSE(finger->gameObject().activeSelf());
}

}  // namespace
}  // namespace rl::testing
