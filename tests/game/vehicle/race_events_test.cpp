// The player's car's race events: shift hints, the stall, over-rev and the overheat explosion,
// running dry, the finish with victory or defeat, and the prize once the winner is at rest.
#include "car_fixture.h"
#include "game/core/game_manager.h"
#include "game/presentation/timer.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/resources.h"
#include "platform/sequence/sequence.h"
#include "sdk/corvane.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace rl::game::testing {
namespace {

/// The race controller with the finishing order the test decides.
class FinishRace : public StandInRace {
 public:
  // Counts from 0: with 0 the player crosses first and wins, with 1 somebody was ahead and the
  // race is lost.
  int place = 0;
  std::vector<std::string> recorded;
  bool finishLineSet = false;

  // Stores the state at once, so a test can read what the car decided right after the frame.
  void SetGameState(GameState s) override { state = s; }
  void RecordPlayerFinish(const std::string& username) override { recorded.push_back(username); }
  int playerFinishIndex() const override { return place; }
  void SetPlayerFinishLine() override { finishLineSet = true; }
};

/// The race screen: what the car asked of it. It has no display parts, flame, caption or finger.
class RecordingScreen : public CarDisplay, public CarOil, public CarPanels, public CarLever, public CarFinish {
 public:
  // Captions, panels, fingers and lever moves share this list, so an empty list proves that none
  // of them was asked for.
  std::vector<std::string> calls;
  float oilUsed = 0.0f;
  std::optional<float> tankLeft;
  // The line the car is to be told it has passed. A test has to set it besides placing a trigger,
  // because the car takes the answer from PassPrizeLine.
  Ref<Component> prizeLine;
  int multiplier = 0;

  RecordingScreen() { Register(this); }
  ~RecordingScreen() override {
    // The five pointers are set together, so checking one is enough. A screen that has since been
    // replaced must not clear its successor's registration.
    if (CarDisplay::instance == this) Register(nullptr);
  }

  Image* fireAnim() const override { return nullptr; }
  Text* engineStopText() const override { return nullptr; }
  std::array<GameObject*, 3> inRaceDisplay() const override { return {}; }
  void GearTextAnimater(bool up) override { calls.push_back(up ? "caption up" : "caption down"); }
  bool isNitroOnline() const override { return false; }

  void AddOilUsage(float seconds) override { oilUsed += seconds; }
  std::optional<float> oilLeft() const override { return tankLeft; }
  void OilProgressShow() override {}

  void ExplodedPanelOpener() override { calls.push_back("exploded panel"); }
  void FuelPanelOpener() override { calls.push_back("fuel panel"); }
  void FailureCountdownDisplay(Timer*) override {}
  void Complete(bool won) override { calls.push_back(won ? "complete won" : "complete lost"); }

  void TutorialSignalFinger(int gear) override { calls.push_back("finger " + std::to_string(gear)); }
  bool ReturnLeverToRest() override {
    calls.push_back("lever to rest");
    return true;
  }
  Image* tutorialParmak() const override { return nullptr; }

  void SteerChaseCamera(const ChaseShot&) override {}
  Component* PassPrizeLine(GameObject& line) override {
    (void)line;
    // Read before the field is cleared, so the caller still gets the line the first time and null
    // from then on.
    Component* passed = prizeLine.get();
    prizeLine = nullptr;  // each line counts once
    return passed;
  }
  int carpanMiktari(const Component& line) const override {
    (void)line;
    return multiplier;
  }

  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

 private:
  static void Register(RecordingScreen* screen) {
    CarDisplay::instance = screen;
    CarOil::instance = screen;
    CarPanels::instance = screen;
    CarLever::instance = screen;
    CarFinish::instance = screen;
  }
};

/// The result sequence, recorded instead of run.
class RecordingNitro : public CarNitro {
 public:
  std::vector<bool> delays;
  int slowMotionClosed = 0;

  RecordingNitro() { instance = this; }
  ~RecordingNitro() override {
    if (instance == this) instance = nullptr;
  }
  void NitroCloserDelayStarter() override {}
  void CloseNitroPanel() override { ++slowMotionClosed; }
  Sequence Delay(bool isVictory) override { return Record(this, isVictory); }

 private:
  // The co_return makes this a sequence that notes its argument and ends without waiting, so no
  // result panel or slow motion follows in a test.
  static Sequence Record(RecordingNitro* self, bool isVictory) {
    self->delays.push_back(isVictory);
    co_return;
  }
};

// Puts a car on the road with recorders in place of race, screen and result sequence. These are
// members, so they are constructed, and registered, before SetUp runs and before a car looks for
// them. A typical test calls Racing, holds a speed with Hold or HoldKmh, and reads what the
// recorders and the analytics events have gathered.
class RaceEvents : public CarTest {
 protected:
  void SetUp() override {
    CarTest::SetUp();
    // Level 3 lies in the range where both shift directions are hinted, which ends at level 5, and
    // is above the default bomb level of 2.
    GameManager::Level = 3;
    GameManager::Username = "Ace";
    // Bare objects under the two effect names let the car spawn its flame and its blast without
    // any assets.
    Resources::RegisterTemplate("FlameStreamLong", [] { return GameObject::Create("FlameStreamLong"); });
    Resources::RegisterTemplate("NukeExplosionFire", [] { return GameObject::Create("NukeExplosionFire"); });
  }

  /// A car through its set-up, racing in `gear`, its own drive cut so the test holds its speed.
  Player& Racing(int gear) {
    Player& car = SpawnPlayer();
    // The set-up in this frame chooses a starting gear, so the test's gear has to be written
    // afterwards or it would be lost. The race starts last, with the drive already cut.
    Frames(1);
    car.wheelManuelTorque = 0.0f;
    car.currentGear = gear;
    race.state = GameState::Normal;
    return car;
  }

  /// Holds the car at the speed of raw ratio `r` in its gear for `seconds`.
  void Hold(Player& car, float r, double seconds) {
    // Inverts the raw ratio: 0.95 in gear 2, which spans 30 to 90 km/h, is 30 + 0.95 * 60 = 87
    // km/h.
    const float m = GearMinKmh(car._vehicleTorque, car.currentGear);
    const float kmh = m + r * (GearMaxKmh(car._vehicleTorque, car.currentGear) - m);
    HoldKmh(car, kmh, seconds);
  }
  void HoldKmh(Player& car, float kmh, double seconds) {
    // The small margin keeps rounding in the summed frame times from adding a frame: 0.1 s is six
    // frames.
    for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) {
      // Set again each frame, since drag and the car's own brakes would otherwise slow it.
      // Dividing by 3.6 turns km/h into m/s.
      car.ms_Rigidbody->SetVelocity(car.transform().forward() * (kmh / 3.6f));
      Frames(1);
    }
  }

  /// Takes the car off the road before the next one.
  void Scrap(Player& car) {
    Object::Destroy(&car.transform().parent()->gameObject());
    Frames(1);
  }

  // Counts over the whole event log, so a test that runs several cars clears the log between them.
  static int Sent(const std::string& type) {
    int n = 0;
    for (const AnalyticsEvent& e : Corvane::events()) n += e.type == type;
    return n;
  }
  // Takes the first event of the type that carries parameters; without one the result is a JSON
  // null, which matches none of the expected values.
  static nlohmann::json ParamsOf(const std::string& type) {
    for (const AnalyticsEvent& e : Corvane::events())
      if (e.type == type && e.params) return e.params->ToJson();
    return nullptr;
  }

  FinishRace race;
  StandInHud hud;
  RecordingScreen screen;
  RecordingNitro nitro;
};

// --- Shift hints ---

TEST_F(RaceEvents, OneHintPerGearAndZoneStayOnTheFirstLevels) {
  struct Case {
    const char* what;
    int gear;
    float r;  // held long enough for the shown ratio to settle
    const char* finger;
    const char* caption;
  } cases[] = {
      {"gear 2 lugging hints gear 1", 2, 0.1f, "finger 1", "caption down"},
      {"gear 3 near the red line hints gear 4", 3, 0.95f, "finger 4", "caption up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorder outlives the car of the previous row, so its counts have to start again.
    screen.calls.clear();
    Player& car = Racing(c.gear);
    Hold(car, c.r, 1.5);  // the shown ratio needs a moment to reach the zone, then a second in it
    EXPECT_EQ(screen.Count(c.finger), 1);
    EXPECT_EQ(screen.Count(c.caption), 1);
    EXPECT_EQ(static_cast<int>(GameManager::Tutorial), 0);
    Hold(car, c.r, 6.0);
    EXPECT_EQ(screen.Count(c.finger), 1) << "the same gear is not hinted again while it stays";
    // Leaving the zone re-arms the hint for the same gear.
    Hold(car, 0.5f, 1.0);
    // Tutorial tells whether a hint may come: showing one leaves it at 0, and a ratio in the
    // middle of the band sets it back to 1.
    EXPECT_EQ(static_cast<int>(GameManager::Tutorial), 1);
    Hold(car, c.r, 2.5);
    EXPECT_EQ(screen.Count(c.finger), 2);
    Scrap(car);
  }
}

TEST_F(RaceEvents, FromLevelFiveOnlyShiftUpIsHintedAfterTheRemoteDelay) {
  GameManager::Level = 5;
  Player& car = Racing(2);
  // The same lugging ratio brings a hint on level 3 within 1.5 s, so 3 s of silence shows the
  // direction is off and not just delayed.
  Hold(car, 0.1f, 3.0);
  EXPECT_TRUE(screen.calls.empty()) << "no shift-down hints from level 5";
  Hold(car, 0.95f, 3.2);  // about 0.3 s for the needle to rise, then the 3 s delay not yet over
  EXPECT_EQ(screen.Count("finger 3"), 0);
  // Adds up to 3.5 s near the red line, past the 0.3 s rise and the 3 s delay.
  Hold(car, 0.95f, 0.3);
  EXPECT_EQ(screen.Count("finger 3"), 1);
  EXPECT_EQ(screen.Count("caption up"), 1);
}

TEST_F(RaceEvents, WithGeneralSupportOffNothingIsHintedOrReset) {
  GameManager::Level = 6;
  RemoteConfig::GetInstance().Apply({{"gearSupportGeneralIsActive", "false"}});
  // Starts at 0 so that a reset by the mid-band hold below would show as 1.
  GameManager::Tutorial = 0;
  Player& car = Racing(2);
  Hold(car, 0.95f, 6.0);
  Hold(car, 0.5f, 1.0);
  EXPECT_TRUE(screen.calls.empty());
  EXPECT_EQ(static_cast<int>(GameManager::Tutorial), 0) << "not even the reset runs";
}

// --- The stall ---

TEST_F(RaceEvents, AStallReportsTheSpeedAndSendsTheLeverBackToRest) {
  Player& car = Racing(8);  // far too high a gear for 47.9 km/h
  HoldKmh(car, 47.9f, 0.1);
  EXPECT_TRUE(car.isEngineStoppedWorking);
  EXPECT_EQ(Sent("user_engineStop"), 0) << "reported 0.15 s after the engine dies";
  // Now 0.2 s have passed since the hold began, which is beyond the 0.15 s delay of the report.
  HoldKmh(car, 47.9f, 0.1);
  ASSERT_EQ(Sent("user_engineStop"), 1);
  // The speed is cut to whole km/h, not rounded: 47.9 is sent as 47.
  EXPECT_EQ(ParamsOf("user_engineStop")["currentSpeed"], "47 KMh");
  EXPECT_EQ(ParamsOf("user_engineStop")["gear"], 8);
  EXPECT_EQ(screen.Count("lever to rest"), 1);
  EXPECT_EQ(screen.Count("finger 1"), 1);
  HoldKmh(car, 47.9f, 1.0);
  EXPECT_EQ(Sent("user_engineStop"), 1) << "one stall until a gear goes in again";
}

// --- The start check ---

TEST_F(RaceEvents, TheStartCheckPointsAtFirstGearUnlessAGearGoesInFirst) {
  Player& car = Racing(0);
  car.PlayerStartCheck();
  EXPECT_TRUE(car.playerStartCheckWorking);
  // The finger is due between 27 and 33 frames, that is between 0.45 s and 0.55 s after the check
  // starts.
  Frames(27);  // 0.45 s
  EXPECT_EQ(screen.Count("finger 1"), 0);
  Frames(6);
  EXPECT_EQ(screen.Count("finger 1"), 1);
  EXPECT_FALSE(car.playerStartCheckWorking);

  car.PlayerStartCheck();
  // The count stays at the 1 from the first check even after a full second, so the cancelled check
  // never reached its finger.
  car.CancelStartCheck();  // a gear went in
  Frames(60);
  EXPECT_EQ(screen.Count("finger 1"), 1);
  EXPECT_TRUE(car.playerStartCheckWorking) << "the flag waits for a later check to complete";
}

// --- Over-rev and the overheat explosion ---

class OverRev : public RaceEvents {
 protected:
  /// Cooler mode with cooler level 2: the explosion comes 3.5 s after the warning.
  Player& CoolerCar(int level = 2) {
    // Level, cooler and remote switch come before Racing, because the car's set-up picks the mode
    // and the countdown's length from them: 3 s plus 0.5 s for the two cooler levels.
    GameManager::Level = level;
    GameManager::CoolerUpgrade = 2;
    RemoteConfig::GetInstance().Apply({{"engineBombActive", "true"}});
    return Racing(1);
  }
  // In gear 1 this is 54 km/h, above the over-rev line; a ratio under 0.75 counts as cooled down.
  static constexpr float kOverRevRatio = 0.9f;
};

TEST_F(OverRev, TheWarningComesAfterASecondAndTheEngineExplodesThreeAndAHalfSecondsLater) {
  Player& car = CoolerCar();
  ASSERT_EQ(static_cast<int>(GameManager::OfflineOrCooler), 1);
  // The holds add up to one timeline. The warning falls between 0.95 and 1.05 s, the flame between
  // 3.5 and 3.6 s and the blast between 4.4 and 4.55 s, which fits 1 s of over-revving plus the
  // 3.5 s countdown.
  Hold(car, kOverRevRatio, 0.95);
  EXPECT_FALSE(car.fireControl);
  Hold(car, kOverRevRatio, 0.1);
  EXPECT_TRUE(car.fireControl);
  EXPECT_EQ(Sent("user_engineFire"), 1);
  EXPECT_TRUE(car.isEngineBombWorking);
  Hold(car, kOverRevRatio, 2.45);
  EXPECT_FALSE(car.smokePartic);
  Hold(car, kOverRevRatio, 0.1);
  EXPECT_TRUE(car.smokePartic) << "the flame 1 s before the blast";
  Hold(car, kOverRevRatio, 0.8);
  EXPECT_EQ(race.state, GameState::Normal);
  Hold(car, kOverRevRatio, 0.15);
  EXPECT_EQ(race.state, GameState::Failed);
  EXPECT_EQ(Sent("user_engineExploded"), 1);
  // The event carries the gear the engine blew in, although the car is in neutral by now, so the
  // gear has to be read before it is dropped.
  EXPECT_EQ(ParamsOf("user_engineExploded")["gear"], 1);
  EXPECT_EQ(car.currentGear, 0);
  EXPECT_FALSE(car.theEngineIsRunning);
  EXPECT_EQ(static_cast<int>(GameManager::LevelStatus), 0);
  EXPECT_EQ(screen.Count("exploded panel"), 1);
  EXPECT_TRUE(car.timer->Running());
  // The failure countdown on the timer is separate from the bomb's: it starts only after the blast
  // and uses its own remote length.
  EXPECT_FLOAT_EQ(car.timer->totalSeconds, car.explodedTimerSecondLocal);
}

TEST_F(OverRev, ACountdownIsDefusedBeforeTheBlast) {
  struct Case {
    const char* what;
    void (*defuse)(Player& car);
    float rAfter;
  } cases[] = {
      {"shifting up", [](Player& car) { car.currentGear = 2; }, 0.4f},
      {"dropping below 0.75", [](Player&) {}, 0.5f},
      {"a lever move",
       [](Player& car) {
         // Does by hand what a lever move does to the countdown: the pending sequence and the flag
         // go together. The ratio then stays over the line for 4 s, so the row also shows that no
         // new countdown begins by itself.
         car.StopAllTimedSequences();
         car.isEngineBombWorking = false;
       },
       kOverRevRatio},
      {"neutral", [](Player& car) { car.currentGear = 0; }, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Analytics events outlast a car; an explosion from one row would be counted in the next.
    Corvane::Reset();
    Player& car = CoolerCar();
    // One second goes to the warning and one to the countdown, leaving about 2.5 s. The 4 s held
    // after defusing run well past the moment of the blast.
    Hold(car, kOverRevRatio, 2.0);
    ASSERT_TRUE(car.isEngineBombWorking);
    c.defuse(car);
    // Hold works from the band of the current gear, so neutral gets a plain speed instead.
    if (car.currentGear > 0)
      Hold(car, c.rAfter, 4.0);
    else
      HoldKmh(car, 10.0f, 4.0);
    EXPECT_FALSE(car.isEngineBombWorking);
    EXPECT_EQ(race.state, GameState::Normal);
    EXPECT_EQ(Sent("user_engineExploded"), 0);
    Scrap(car);
  }
}

TEST_F(OverRev, NoCountdownBelowTheBombLevelOrInTheTopGear) {
  {
    Player& car = CoolerCar(1);  // "engineBombLevel" 2: level 1 is safe
    Hold(car, kOverRevRatio, 6.0);
    EXPECT_TRUE(car.fireControl) << "the warning still shows";
    EXPECT_FALSE(car.isEngineBombWorking);
    EXPECT_EQ(race.state, GameState::Normal);
    Scrap(car);
  }
  Player& car = CoolerCar();
  car.currentGear = 5;  // the top gear without transmission upgrades
  // The first car's six seconds are still in the sum and have to go before the 2 s of this one are
  // measured, which should come to 2.86 s of oil.
  screen.oilUsed = 0.0f;
  Hold(car, kOverRevRatio, 2.0);
  EXPECT_FALSE(car.fireControl);
  EXPECT_FALSE(car.isEngineBombWorking);
  // Oil runs 1.3 times as fast over the line, times the level's factor 1.1.
  EXPECT_NEAR(screen.oilUsed, 2.0f * 1.1f * 1.3f, 0.05f);
}

TEST_F(OverRev, TheBombLevelComparesAnyRemoteNumberWithoutOverflow) {
  // The countdown needs level >= bomb level. A difference would not do: 1 - (-2147483648) is one
  // of the values that no int can hold. The last two rows sit one below the limit and exactly on
  // it.
  struct Case {
    const char* bombLevel;
    int level;
    bool countdown;
  } const cases[] = {
      {"-2147483648", 1, true},
      {"2147483647", 2147483646, false},
      {"2147483647", 2147483647, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bombLevel) + " at level " + std::to_string(c.level));
    // CoolerCar applies a second set of remote values after this one. The bomb level survives
    // because applying adds to what is there; with the default of 2 the middle row would start a
    // countdown.
    RemoteConfig::GetInstance().Apply({{"engineBombLevel", c.bombLevel}});
    Player& car = CoolerCar(c.level);
    Hold(car, kOverRevRatio, 2.0);
    EXPECT_TRUE(car.fireControl);
    EXPECT_EQ(car.isEngineBombWorking, c.countdown);
    Scrap(car);
  }
}

TEST_F(OverRev, NitroPreventsTheCountdownAndStopsARunningOne) {
  {
    Player& car = CoolerCar();
    // Nitro holds back the countdown alone; the warning still comes.
    car.isNitroOnline = true;
    Hold(car, kOverRevRatio, 6.0);
    EXPECT_TRUE(car.fireControl);
    EXPECT_FALSE(car.isEngineBombWorking);
    Scrap(car);
  }
  Player& car = CoolerCar();
  // Stops 2 s into the countdown, with 1.5 s to go, so the next 3 s pass the time of the blast.
  Hold(car, kOverRevRatio, 3.0);
  ASSERT_TRUE(car.isEngineBombWorking);
  car.isNitroOnline = true;
  Hold(car, kOverRevRatio, 3.0);
  EXPECT_EQ(race.state, GameState::Normal);
  EXPECT_EQ(Sent("user_engineExploded"), 0);
  EXPECT_TRUE(car.isEngineBombWorking) << "left set until a shift or a cool-down";
}

// --- Running dry ---

TEST_F(RaceEvents, RunningDryStopsTheCarOnceAndOpensTheFuelPanel) {
  // Set before the car spawns, since the oil gauge is what selects mode 2 at set-up.
  hud.oil = true;
  Player& car = Racing(2);
  ASSERT_EQ(static_cast<int>(GameManager::OfflineOrCooler), 2);
  // Until a test sets it the screen reports no tank reading at all, which is not the same as an
  // empty tank.
  screen.tankLeft = 0.5f;
  Hold(car, 0.5f, 0.5);
  EXPECT_FALSE(car.fuelOver);
  screen.tankLeft = -0.01f;
  Frames(1);
  EXPECT_TRUE(car.fuelOver);
  EXPECT_TRUE(car.fuelPanelOpened);
  EXPECT_EQ(car.currentGear, 0);
  EXPECT_EQ(race.state, GameState::Failed) << "without a camera to widen, the panel opens at once";
  race.state = GameState::Normal;  // as after a continue that left the flags to the test
  // The tank still reads empty and fuelPanelOpened is still true, so half a second of racing must
  // bring neither a second event nor a second panel.
  car.fuelOver = false;
  Frames(30);
  EXPECT_EQ(Sent("user_fuelOver"), 1);
  EXPECT_EQ(screen.Count("fuel panel"), 1);
}

// --- The finish and the prize ---

TEST(LevelMoney, PrizeRules) {
  // With a prize line the flat 10 is dropped and the whole tenth of the speed is multiplied: 257
  // gives 25 * 3 = 75, and 40 gives 4 * 2 = 8, raised to 10. Dividing first matters: 257 * 3 / 10
  // would be 77, and 2000000000 * 10 does not fit in an int.
  struct Case {
    int lastKmh;
    std::optional<int> multiplier;
    int money;
  } cases[] = {
      {257, std::nullopt, 35},                                           // no prize line: lastKmh ÷ 10 + 10
      {0, std::nullopt, 10},    {257, 3, 75}, {99, 2, 18}, {40, 2, 10},  // clamped up to 10
      {2000000000, 10, 999999},                                          // clamped down, without overflowing on the way
  };
  for (const Case& c : cases) EXPECT_EQ(Player::LevelMoney(c.lastKmh, c.multiplier), c.money) << c.lastKmh;
}

class Finish : public RaceEvents {
 protected:
  /// A "Finish" trigger across the road at `z`, with a tagged confetti cannon under it.
  GameObject& FinishLine(float z = 8.0f) {
    GameObject* line = GameObject::Create("FinishLine");
    line->tag = "Finish";
    line->transform().SetPosition(Vector3(0.0f, 1.0f, z));
    line->AddComponent<BoxCollider>(Vector3(20.0f, 4.0f, 0.5f))->isTrigger = true;
    // The cannon is a child of the line and is found by its own tag, so the confetti belongs to
    // the line that was crossed.
    GameObject* cannon = GameObject::Create("Cannon", &line->transform());
    cannon->tag = "Confetti";
    confetti = cannon->AddComponent<ParticleSystem>();
    confetti->Stop();  // it plays when the winner crosses
    return *line;
  }
  /// Rolls the car over the line at `kmh`.
  void Cross(Player& car, float kmh) {
    FinishLine();
    // The line is 8 m ahead. One second at 100 km/h covers about 28 m, so the car is well past it
    // when this returns.
    HoldKmh(car, kmh, 1.0);
  }
  Ref<ParticleSystem> confetti;
};

TEST_F(Finish, FirstOverTheLineWinsAndTheWinnerAtRestFixesItsPrize) {
  Player& car = Racing(3);
  Cross(car, 120.4f);
  EXPECT_EQ(race.state, GameState::Victory);
  EXPECT_EQ(race.recorded, std::vector<std::string>{"Ace"});
  EXPECT_TRUE(race.finishLineSet);
  EXPECT_EQ(screen.Count("complete won"), 1);
  EXPECT_EQ(static_cast<int>(GameManager::LevelStatus), 1);
  // Holding 120.4 km/h may lose a little to drag before the contact, and the fraction is cut off,
  // so 119 and 120 are both right.
  EXPECT_GE(car.lastKmh, 119);
  EXPECT_LE(car.lastKmh, 120);
  EXPECT_FALSE(car.theEngineIsRunning);
  EXPECT_TRUE(confetti->isPlaying());
  for (const Ref<WheelCollider>& wheel : car.wheelColliderList) EXPECT_EQ(wheel->motorTorque, 0.0f);

  // Still rolling: no prize yet. At rest: lastKmh ÷ 10 + 10 without a prize line.
  EXPECT_TRUE(nitro.delays.empty());
  // The limit for being at rest lies between the two speeds tried here: 4 km/h still counts as
  // rolling and 2 km/h does not.
  HoldKmh(car, 4.0f, 0.5);
  EXPECT_FALSE(car.isLevelFinish);
  HoldKmh(car, 2.0f, 0.5);
  EXPECT_TRUE(car.isLevelFinish);
  // Whole-number division: a recorded 120 gives 12 + 10 = 22.
  EXPECT_EQ(car.levelMoney, car.lastKmh / 10 + 10);
  EXPECT_TRUE(car.ms_Rigidbody->isKinematic);
  EXPECT_EQ(nitro.delays, std::vector<bool>{true});
  // The winner stays at rest for these frames, so a prize without a latch would start the result
  // sequence again in each of them.
  Frames(10);
  EXPECT_EQ(nitro.delays.size(), 1u) << "the prize is fixed once";
}

TEST_F(Finish, ThePrizeLinePassedLastMultipliesThePrize) {
  Player& car = Racing(3);
  Cross(car, 257.0f);
  ASSERT_EQ(race.state, GameState::Victory);
  // Pinned so that the prize does not depend on what the crossing recorded: 257 / 10 * 3 = 75.
  car.lastKmh = 257;
  GameObject* zone = GameObject::Create("x3");
  zone->tag = "FinishConfetti";
  // Placed right on the car, so the contact comes in the next physics step.
  zone->transform().SetPosition(car.transform().position());
  auto* box = zone->AddComponent<BoxCollider>(Vector3(20.0f, 4.0f, 0.5f));
  box->isTrigger = true;
  // Has to be in place before the contact, because the car asks the screen for the line at that
  // moment.
  screen.prizeLine = box;
  screen.multiplier = 3;
  Physics::SyncTransforms();
  // Fast enough not to count as being at rest; otherwise the prize could be fixed before the line
  // is noted.
  HoldKmh(car, 100.0f, 0.1);
  ASSERT_TRUE(car.lastFinishCollider);
  HoldKmh(car, 2.0f, 0.5);
  EXPECT_EQ(car.levelMoney, 75);
  EXPECT_EQ(car.lastMultiplier, 3);
}

TEST_F(Finish, SecondOverTheLineLosesAndTheResultsFollowOnTheCar) {
  race.place = 1;
  Player& car = Racing(3);
  Cross(car, 100.0f);
  EXPECT_EQ(race.state, GameState::Failed);
  EXPECT_EQ(screen.Count("complete lost"), 1);
  EXPECT_EQ(screen.Count("complete won"), 0);
  EXPECT_EQ(static_cast<int>(GameManager::LevelStatus), 0);
  // The loser's result sequence starts while the car still rolls at 100 km/h; only the winner's
  // waits for rest.
  EXPECT_EQ(nitro.delays, std::vector<bool>{false});
  // Far weaker than the 100000 that holds an empty or exploded car.
  for (const Ref<WheelCollider>& wheel : car.wheelColliderList) EXPECT_EQ(wheel->brakeTorque, 1000.0f);
  EXPECT_FALSE(confetti->isPlaying());
  // A second contact after the race is decided changes nothing.
  FinishLine(car.transform().position().z + 10.0f);
  HoldKmh(car, 100.0f, 1.0);
  EXPECT_EQ(race.recorded.size(), 1u);
  EXPECT_EQ(screen.Count("complete lost"), 1);
}

}  // namespace
}  // namespace rl::game::testing
