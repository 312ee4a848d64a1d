// The event race's car on a flat road, with the event race's links recorded instead of shown.
#pragma once

#include "game/core/game_manager.h"
#include "game/event/car/player_event.h"
#include "game/event/lever/shift_knob_event.h"
#include "game/event/race/level_manager_event.h"
#include "game/vehicle/car_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "sdk/corvane.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rl::game::testing {

/// The event screen, lever and slow-motion finish: what the event car asked of them.
class RecordingEventScreen : public CarHud,
                             public CarDisplay,
                             public CarPanels,
                             public CarLever,
                             public CarNitro {
 public:
  // Kept in call order, so a test can check the sequence as well as the number of calls.
  std::vector<std::string> calls;
  std::vector<bool> delays;

  RecordingEventScreen() { Register(this); }
  ~RecordingEventScreen() override {
    // A screen created later may have taken over the links, and they must then stay. Checking one
    // link is enough because Register sets all five together.
    if (CarDisplay::event == this) Register(nullptr);
  }

  float coefficientOfSpeed() const override { return 1.0f; }
  bool oilSystemActive() const override { return false; }
  Transform* playerRpmBar() const override { return nullptr; }
  void SetKmhText(std::string) override {}
  void SetPlayerProBar(float) override {}

  Image* fireAnim() const override { return nullptr; }
  Text* engineStopText() const override { return nullptr; }
  std::array<GameObject*, 3> inRaceDisplay() const override { return {}; }
  void GearTextAnimater(bool up) override { calls.push_back(up ? "caption up" : "caption down"); }
  bool isNitroOnline() const override { return false; }

  void ExplodedPanelOpener() override { calls.push_back("exploded panel"); }
  void FuelPanelOpener() override { calls.push_back("fuel panel"); }
  void FailureCountdownDisplay(Timer*) override {}
  void Complete(bool won) override { calls.push_back(won ? "complete won" : "complete lost"); }

  void TutorialSignalFinger(int gear) override { calls.push_back("finger " + std::to_string(gear)); }
  bool ReturnLeverToRest() override { return true; }
  Image* tutorialParmak() const override { return nullptr; }

  void NitroCloserDelayStarter() override {}
  void CloseNitroPanel() override {}
  Sequence Delay(bool isVictory) override { return Record(this, isVictory); }

  // Matches the whole text, so "finger" alone does not count "finger 2".
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

 private:
  // Notes the outcome and ends without waiting, so the slow-motion finish adds no delay of its
  // own.
  static Sequence Record(RecordingEventScreen* self, bool isVictory) {
    self->delays.push_back(isVictory);
    co_return;
  }
  static void Register(RecordingEventScreen* screen) {
    CarHud::event = screen;
    CarDisplay::event = screen;
    CarPanels::event = screen;
    CarLever::event = screen;
    CarNitro::event = screen;
  }
};

class EventCarTest : public CarTest {
 protected:
  void SetUp() override {
    CarTest::SetUp();
    // Level and EventLevel differ on purpose: code that reads the wrong one gets 3 where 6 is
    // expected.
    GameManager::Level = 3;
    GameManager::EventLevel = 6;
    GameManager::Username = "Ace";
    GameObject* controller = GameObject::Create("LevelManagerEvent");
    race = controller->AddComponent<LevelManagerEvent>();
    LevelManagerEvent::gameState = GameState::BeforeStart;
  }
  void TearDown() override {
    // The state is static and would otherwise carry over into the next test.
    LevelManagerEvent::gameState = GameState::BeforeStart;
    CarTest::TearDown();
  }

  /// An event car standing on the road at z = `z`, switched on as the event race controller does.
  PlayerEvent& SpawnEventCar(float z = 0.0f) {
    GameObject* car = world().Instantiate(
        [] {
          GameObject* root = GameObject::Create("PlayerCar");
          root->tag = "Player";
          CarRig rig = BuildCarRig(*root, {});
          // Player and PlayerEvent share one body and are filled from the same rig, so both refer
          // to the same car parts.
          FillCarRecords(*rig.body->AddComponent<Player>(), rig);
          auto* event = rig.body->AddComponent<PlayerEvent>();
          FillCarRecords(*event, rig);
          // Starts switched off so that the hand-over below is what switches it on.
          event->SetEnabled(false);
          return root;
        },
        Vector3(0.0f, 0.05f, z), Quaternion(1, 0, 0, 0));
    HandOverToEventCar(*car);
    // Relies on the rig's body, which carries PlayerEvent, being the root's first child.
    return *car->transform().GetChild(0)->gameObject().GetComponent<PlayerEvent>();
  }

  /// A car through its set-up, racing in `gear`, its own drive cut so the test holds its speed.
  PlayerEvent& Racing(int gear) {
    // Set again because an earlier call in the same test leaves the state at Normal, and the car
    // has to be set up before the start.
    LevelManagerEvent::gameState = GameState::BeforeStart;
    PlayerEvent& car = SpawnEventCar();
    // Gives the car's set-up a frame to run before the torque and gear are written, so that it
    // cannot overwrite them.
    Frames(1);
    car.wheelManuelTorque = 0.0f;
    car.currentGear = gear;
    LevelManagerEvent::gameState = GameState::Normal;
    return car;
  }

  /// Holds the car at the speed of raw ratio `r` in its gear for `seconds`.
  void Hold(PlayerEvent& car, float r, double seconds) {
    // Ratio 0 is the gear's lowest speed and 1 its highest: with a range of 40 to 80 km/h, 0.5
    // holds 60. The ratio is not clamped, so values outside 0 to 1 give speeds beyond the gear's
    // range.
    const float m = GearMinKmh(car._vehicleTorque, car.currentGear);
    HoldKmh(car, m + r * (GearMaxKmh(car._vehicleTorque, car.currentGear) - m), seconds);
  }
  void HoldKmh(PlayerEvent& car, float kmh, double seconds) {
    // Steps of a sixtieth of a second, so 0.5 s is 30 frames. The small margin stops rounding in
    // the summed t from adding one more.
    for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) {
      // Set anew before each frame, since the physics would otherwise change the speed; 3.6 turns
      // km/h into m/s, so 72 becomes 20. The whole velocity is replaced, including any vertical
      // part.
      car.ms_Rigidbody->SetVelocity(car.transform().forward() * (kmh / 3.6f));
      Frames(1);
    }
  }

  static int Sent(const std::string& type) {
    int n = 0;
    for (const AnalyticsEvent& e : Corvane::events()) n += e.type == type;
    return n;
  }

  LevelManagerEvent* race = nullptr;
  // Being a member, it registers its links before SetUp runs and removes them only after TearDown,
  // so the car has a screen for its whole life.
  RecordingEventScreen screen;
};

}  // namespace rl::game::testing
