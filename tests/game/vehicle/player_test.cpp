// The player's car as a component: set-up from profile, remote values and race screen; the
// physics step's torque and brakes; the frame's speed, screen and needle.
#include "car_fixture.h"
#include "game/core/game_manager.h"
#include "game/presentation/timer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rl::game::testing {
namespace {

class PlayerCar : public CarTest {
 protected:
  /// A car spawned and through its first frame (its set-up runs at its start).
  Player& Ready(const CarRigDef& def = {}) {
    // Anything the set-up should see has to be in place before this call; values changed after
    // Ready reach only what the car reads again later.
    Player& car = SpawnPlayer(def);
    Frames(1);
    return car;
  }
  // Tests write its state directly; the wheels get no torque until it is Normal.
  StandInRace race;
};

TEST_F(PlayerCar, SetUpFromProfileRemoteValuesAndRaceScreen) {
  struct Case {
    const char* what;
    int engineUpgrade, driveMode, coolerUpgrade;
    bool bombRemote, hud, oil;
    float verticalInput;
    int startGear, offlineOrCooler;
    float bombTime;
  } cases[] = {
      {"no race screen keeps the default throttle", 20, 0, 0, false, false, false, 0.8f, 0, 0, 3.0f},
      {"engine upgrade 20 makes the throttle 1", 20, 0, 0, false, true, false, 1.0f, 0, 0, 3.0f},
      {"easy tap drive waits in neutral", 0, 1, 0, false, true, false, 0.8f, 0, 0, 3.0f},
      {"swipe drive starts in gear 1", 0, 2, 0, false, true, false, 0.8f, 1, 0, 3.0f},
      {"manual tap drive starts in gear 1", 0, 3, 0, false, true, false, 0.8f, 1, 0, 3.0f},
      {"engine-cooler mode with two cooler levels", 0, 0, 2, true, true, false, 0.8f, 0, 1, 3.5f},
      {"the oil mode wins over the cooler", 0, 0, 0, true, true, true, 0.8f, 0, 2, 3.0f},
  };
  for (const Case& c : cases) {
    ScopedPreferenceStore store;
    GameManager::EngineUpgrade = c.engineUpgrade;
    GameManager::DriveMode = c.driveMode;
    GameManager::CoolerUpgrade = c.coolerUpgrade;
    // Remote values would otherwise carry over from the row before, and "engineBombActive" would
    // switch a later row to cooler mode.
    RemoteConfig::GetInstance().Reset();
    if (c.bombRemote) RemoteConfig::GetInstance().Apply({{"engineBombActive", "true"}});
    // Built before the car, since its presence at set-up decides whether the engine upgrade
    // reaches the throttle: the first two rows differ in nothing else and give 0.8 and 1.
    std::optional<StandInHud> hud;
    if (c.hud) {
      hud.emplace();
      hud->oil = c.oil;
    }
    Player& car = Ready();
    EXPECT_FLOAT_EQ(car.verticalInput, c.verticalInput) << c.what;
    EXPECT_EQ(car.currentGear, c.startGear) << c.what;
    EXPECT_EQ(static_cast<int>(GameManager::OfflineOrCooler), c.offlineOrCooler) << c.what;
    EXPECT_EQ(car.timer != nullptr, c.offlineOrCooler >= 1) << c.what << ": the failure countdown's timer";
    // Two cooler levels lengthen the countdown from 3 s to 3.5 s.
    EXPECT_FLOAT_EQ(car.engineBombTimeLocal, c.bombTime) << c.what;
    // Destroying the root takes the whole rig along, and the frame after it lets that happen
    // before the next row spawns its car.
    Object::Destroy(&car.transform().root()->gameObject());
    Frames(1);
  }
}

TEST_F(PlayerCar, TheLabelCarriesThePlayersNameFromLevelTwo) {
  for (int level : {1, 2}) {
    ScopedPreferenceStore store;
    GameManager::Level = level;
    GameManager::Username = "Selin";
    Player& car = Ready();
    ASSERT_TRUE(car.nameCanvas);
    const Text* name = car.nameCanvas->transform().Find("Panel/Text")->gameObject().GetComponent<Text>();
    // The name is filled in on level 1 too; there the canvas is merely inactive.
    EXPECT_EQ(name->text, "Selin") << level;
    EXPECT_EQ(car.nameCanvas->activeSelf(), level != 1) << level;
    Object::Destroy(&car.transform().root()->gameObject());
    Frames(1);
  }
}

TEST_F(PlayerCar, RemoteValuesReplaceTheDefaults) {
  // Two readable values, one that is no number and, for the explosion timer, none: the last two
  // cases both end at the defaults, 7 and 4.
  RemoteConfig::GetInstance().Apply({{"nitroMultiplier", "12.5"}, {"engineBombLevel", "7"}, {"nitroTimer", "bad"}});
  Player& car = Ready();
  EXPECT_FLOAT_EQ(car.nitroMultiplierLocal, 12.5f);
  EXPECT_EQ(car.engineBombLevelLocal, 7);
  EXPECT_FLOAT_EQ(car.nitroTimerLocal, 7.0f) << "unreadable: the reading site's default";
  EXPECT_FLOAT_EQ(car.explodedTimerSecondLocal, 4.0f);
}

TEST_F(PlayerCar, BodyAndWheelsAreSetUp) {
  Player& car = Ready();
  ASSERT_TRUE(car.ms_Rigidbody);
  const Rigidbody& body = *car.ms_Rigidbody;
  EXPECT_FLOAT_EQ(body.mass, 2000.0f);
  EXPECT_FLOAT_EQ(body.angularDrag, 0.05f);
  EXPECT_FLOAT_EQ(body.maxAngularVelocity, 14.0f);
  EXPECT_FLOAT_EQ(body.maxDepenetrationVelocity, 8.0f);
  EXPECT_EQ(body.interpolation, RigidbodyInterpolation::Interpolate);
  EXPECT_EQ(body.collisionDetectionMode, CollisionDetectionMode::ContinuousDynamic);
  const CarRigDef def;
  EXPECT_NEAR(glm::length(body.centerOfMass - def.centerOfMass), 0.0f, 1e-4f) << "at the centre-of-mass point";
  // -513 is ~512, that is each layer bit set except bit 9.
  EXPECT_EQ(car.layerMask, -513);
  EXPECT_FLOAT_EQ(car.vehicleScale, 1.0f);
  // The list and the numbered wheels share one order, which the torque test relies on when it
  // switches off wheel 1 and expects entry 1 of the list to stay at 0.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(car.wheelColliderList[i].get(), car._wheels.at(i).wheelCollider.get()) << i;
  EXPECT_FLOAT_EQ(car.speedLerpSound, 5.0f);
  EXPECT_TRUE(car.enableEngineSound);
  EXPECT_FALSE(car.engineSoundAUD) << "no engine clip, no sound source";
}

TEST_F(PlayerCar, TheEngineClipPlaysFromASourceOnTheCar) {
  GameManager::SoundLevel = 1;
  Player& car = SpawnPlayer({}, 0.0f, synth::EngineLoop("engine", 60.0f, 1.0f));
  Frames(1);
  ASSERT_TRUE(car.engineSoundAUD);
  const AudioSource& source = *car.engineSoundAUD;
  EXPECT_EQ(source.gameObject().name, "Sound of engine");
  EXPECT_EQ(source.transform().parent(), &car.transform());
  EXPECT_TRUE(source.loop);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.spatialBlend, 1.0f);
  EXPECT_FLOAT_EQ(source.dopplerLevel, 0.0f);
  EXPECT_FLOAT_EQ(source.minDistance, 10.0f);
  // Standing with the engine off but the idle sound on: full volume, pitch settling to 0.7.
  Frames(300);
  EXPECT_FLOAT_EQ(source.volume, 1.0f);
  EXPECT_NEAR(source.pitch, 0.7f, 0.01f);
  // The setting is read while the car runs, so muting takes effect in the next frame without a new
  // set-up.
  GameManager::SoundLevel = 0;
  Frames(1);
  EXPECT_FLOAT_EQ(source.volume, 0.0f) << "sound off in the settings";
}

TEST_F(PlayerCar, GearingFollowsTheEngineUpgradeOrTheBoost) {
  struct Case {
    int upgrade, boost;
    float scale;
  } cases[] = {{0, 0, 1.0f}, {20, 0, 1.28f}, {20, 1, 1.2f}, {0, 1, 1.2f}};
  // The rows share one car, so each call must scale the base gearing and not the result of the
  // call before. With upgrade 20 the first limit is 30 * 1.28 = 38.4 km/h; the boost replaces that
  // factor and gives 36, it does not multiply with it.
  Player& car = Ready();
  for (const Case& c : cases) {
    GameManager::EngineUpgrade = c.upgrade;
    GameManager::TryAgainBoost = c.boost;
    car.SetCurveAndLimits();
    EXPECT_NEAR(car._vehicleTorque.maxVelocityGears[0], 30.0f * c.scale, 1e-4f) << c.upgrade << "/" << c.boost;
    EXPECT_NEAR(car._vehicleTorque.gears[0].keys()[2].time, 35.0f * c.scale, 1e-4f) << c.upgrade << "/" << c.boost;
  }
}

TEST_F(PlayerCar, TorqueFlowsOnlyWhileTheRaceRuns) {
  Player& car = Ready();
  car.currentGear = 1;
  car._wheels.at(1).wheelDrive = false;  // left front left undriven
  // Comes to 2376 per driven wheel. The 0.8 is the default throttle and the 1.1 is gear 1's torque
  // factor; the continue's multiplier further down raises it to about 2851.
  const float expected = 1.8f * 3.0f * 500.0f * 0.8f * 1.1f;
  Frames(2);
  for (const Ref<WheelCollider>& w : car.wheelColliderList) EXPECT_FLOAT_EQ(w->motorTorque, 0.0f) << "before the start";
  race.state = GameState::Normal;
  // Without the hold the car would pull away, and the torque would change with its speed.
  car.ms_Rigidbody->isKinematic = true;  // hold it at a standstill
  Frames(2);
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(car.wheelColliderList[i]->motorTorque, i == 1 ? 0.0f : expected, 1.0f) << "wheel " << i;
  car.wheelManuelTorque = 1.2f;
  Frames(2);
  EXPECT_NEAR(car.wheelColliderList[0]->motorTorque, expected * 1.2f, 1.0f) << "the continue's multiplier";
  car.currentGear = 0;
  Frames(2);
  EXPECT_FLOAT_EQ(car.wheelColliderList[0]->motorTorque, 0.0f) << "neutral";
}

TEST_F(PlayerCar, BrakesHoldAnEmptyOrExplodedCar) {
  struct Case {
    const char* what;
    GameState state;
    bool fuelOver, bomb;
    float brake;
  } cases[] = {
      {"running", GameState::Normal, false, false, 0.0f},
      {"ran dry", GameState::Normal, true, false, 100000.0f},
      {"exploded and failed", GameState::Failed, false, true, 100000.0f},
      {"overheating while still running", GameState::Normal, false, true, 0.0f},
  };
  Player& car = Ready();
  for (const Case& c : cases) {
    // The car is shared, so each row sets all three inputs. The bomb flag brakes only together
    // with a failed race, whereas an empty tank brakes even while the race state is Normal.
    race.state = c.state;
    car.fuelOver = c.fuelOver;
    car.isEngineBombWorking = c.bomb;
    Frames(2);
    for (const Ref<WheelCollider>& w : car.wheelColliderList) EXPECT_FLOAT_EQ(w->brakeTorque, c.brake) << c.what;
  }
}

TEST_F(PlayerCar, TheFrameFillsTheRaceScreen) {
  StandInHud hud;
  GameObject* needle = GameObject::Create("Needle");
  // Needle and finish are handed over before the car's first frame.
  hud.needle = &needle->transform();
  GameObject* finish = GameObject::Create("Finish");
  finish->transform().SetPosition(Vector3(0.0f, 0.0f, 400.0f));
  race.finish = &finish->transform();
  Player& car = Ready();
  Frames(30);
  EXPECT_EQ(hud.kmh, "") << "nothing before the start";
  race.state = GameState::Normal;
  car.currentGear = 1;
  RunUntil([&] { return car.KMh > 30.0f; }, 20.0);
  // The speed is cut to whole km/h, so 30.9 shows as "30".
  EXPECT_EQ(hud.kmh, std::to_string(static_cast<int>(car.KMh)));
  // The car starts at z = 0 and the finish is at 400, so 40 m along the road reads 0.1.
  EXPECT_NEAR(hud.progress, car.transform().position().z / 400.0f, 1e-3f);
  EXPECT_NEAR(needle->transform().eulerAngles().z, 90.0f - 180.0f * car.oran, 0.05f);
  // At 30 km/h this is 30 / 250 * 0.075 = 0.009.
  EXPECT_NEAR(car.ms_Rigidbody->drag, car.KMh / 250.0f * 0.075f, 1e-4f);
  EXPECT_TRUE(car.wheelFDIsGrounded && car.wheelFEIsGrounded && car.wheelTDIsGrounded && car.wheelTEIsGrounded);
}

TEST_F(PlayerCar, InTheAirTheCarIsStoppedFromTippingOverUntilGroundIsAhead) {
  Player& car = Ready();
  Rigidbody& body = *car.ms_Rigidbody;
  body.useGravity = false;
  // High above the road, nose down 70 degrees and still turning: nothing within 2 m ahead.
  car.transform().SetPositionAndRotation(Vector3(0.0f, 40.0f, 0.0f), Euler(Vector3(70.0f, 0.0f, 0.0f)));
  body.SetAngularVelocity(Vector3(2.0f, 0.0f, 0.0f));
  // Moves the colliders to the new pose at once, so that the look ahead in the next frame starts
  // from there.
  Physics::SyncTransforms();
  Frames(1);
  EXPECT_TRUE(car.rayControl);
  EXPECT_LT(glm::length(body.angularVelocity()), 1e-3f);
  // A wall appears just ahead of the nose: the freeze lets go with a gentle pitch.
  GameObject* wall = GameObject::Create("Wall");
  // 1.5 m along the nose from the ray's origin is within the 2 m reach. The wall is turned with
  // the car so that its broad face meets the ray.
  wall->transform().SetPosition(car.rayCastObj->position() + car.transform().forward() * 1.5f);
  wall->AddComponent<BoxCollider>(Vector3(20.0f, 20.0f, 0.2f))->transform().SetRotation(car.transform().rotation());
  Physics::SyncTransforms();
  Frames(1);
  EXPECT_FALSE(car.rayControl);
  // The sign is opposite to the 2 rad/s set above: the nose is sent gently upwards.
  EXPECT_NEAR(body.angularVelocity().x, -0.5f, 1e-3f);
}

TEST_F(PlayerCar, AfterAWinTheCarFliesFree) {
  Player& car = Ready();
  car.ms_Rigidbody->useGravity = false;
  race.state = GameState::Victory;  // thrown over the prize lines: no correction
  car.transform().SetPositionAndRotation(Vector3(0.0f, 40.0f, 0.0f), Euler(Vector3(70.0f, 0.0f, 0.0f)));
  car.ms_Rigidbody->SetAngularVelocity(Vector3(2.0f, 0.0f, 0.0f));
  // At rest after a victory the car would be made kinematic and its prize fixed, which would stop
  // the spin this test looks at.
  car.ms_Rigidbody->SetVelocity(Vector3(0.0f, 0.0f, 20.0f));  // still rolling: not yet at rest
  Physics::SyncTransforms();
  Frames(1);
  EXPECT_FALSE(car.rayControl);
  EXPECT_NEAR(car.ms_Rigidbody->angularVelocity().x, 2.0f, 0.05f);
}

TEST_F(PlayerCar, AirDragIsTheFloorAtAStandstill) {
  Player& car = Ready();
  race.state = GameState::Normal;
  Frames(2);
  // The speed formula gives 0 here, so the floor of 0.001 applies; the formula overtakes it at
  // about 3.3 km/h.
  EXPECT_FLOAT_EQ(car.ms_Rigidbody->drag, 0.001f);
}

}  // namespace
}  // namespace rl::game::testing
