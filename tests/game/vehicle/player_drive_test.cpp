// The player's drivetrain without a body: needle, red-line wobble, engine sound, shift timing.
#include "game/vehicle/player_drive.h"

#include <gtest/gtest.h>

#include <vector>

namespace rl::game {
namespace {

// Exercises the drivetrain as plain arithmetic: a car is built with a gear and a speed, one of its
// step functions is called with a frame time, and the resulting fields are compared with
// hand-worked values. EngineSpeedRatio turns speed into the needle's ratio, Sounds turns the same
// speed into pitch and volume, and TorqueFor gives the pull in a gear. No scene or physics is
// involved, so a test repeats the calls itself where a value builds up over frames.
constexpr float kFrame = 1.0f / 60.0f;

// Scale 1 leaves the gearing unstretched, so the bands quoted below hold: gear 1 spans 0 to 60
// km/h and gear 2 spans 30 to 90. The engine input starts at the car's default throttle, 0.8.
PlayerDriveMain Car(int gear, float kmh) {
  PlayerDriveMain car;
  car.ApplyGearScale(1.0f);
  car.currentGear = gear;
  car.KMh = kmh;
  car.vehicleScale = 1.0f;
  car.engineInput = car.verticalInput;
  return car;
}

TEST(RevNeedle, SinksAtPointEightOfItsRangePerSecondInNeutral) {
  PlayerDriveMain car = Car(0, 80);
  car.oran = car.ilkOran = 1.0f;
  // Thirty frames are half a second, so the needle loses 0.5 * 0.8 = 0.4 and stands at 0.6. The
  // sixty frames further down would take another 0.8, which is more than is left, so they prove
  // the stop at 0.
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(car.EngineSpeedRatio(kFrame, nullptr).neutral);
  EXPECT_NEAR(car.oran, 0.6f, 1e-4f);
  EXPECT_FLOAT_EQ(car.ilkOran, car.oran);
  for (int i = 0; i < 60; ++i) car.EngineSpeedRatio(kFrame, nullptr);
  EXPECT_FLOAT_EQ(car.oran, 0.0f) << "and stops at the bottom";
}

TEST(RevNeedle, FollowsTheGearOnceAFrameWhateverItsLength) {
  for (float dt : {1.0f / 120, 1.0f / 60, 1.0f / 10}) {
    PlayerDriveMain car = Car(1, 30);  // gear 1 spans 0..60 km/h: raw ratio 0.5
    const GearCheck check = car.EngineSpeedRatio(dt, nullptr);
    EXPECT_FLOAT_EQ(check.rawRatio, 0.5f);
    // One call closes 0.075 of the gap from 0 to 0.5, giving 0.0375 for each of the three frame
    // times. The smoothing counts calls, not seconds, so calling it twice in a frame would speed
    // the needle up.
    EXPECT_NEAR(car.oran, 0.5f * 0.075f, 1e-6f) << dt;
  }
  PlayerDriveMain lugging = Car(3, 30);  // gear 3 starts at 70 km/h
  // The speed is 40 km/h below the gear's start, so the raw ratio is negative, while the needle's
  // own value stops at 0.
  EXPECT_LT(lugging.EngineSpeedRatio(kFrame, nullptr).rawRatio, 0.0f) << "raw ratio stays unclamped for the checks";
  EXPECT_FLOAT_EQ(lugging.oran, 0.0f);
}

TEST(RevNeedle, AngleRunsFromPlusNinetyToMinusNinety) {
  // The angle is 90 - 180 * ratio, so half the range points straight up at 0.
  EXPECT_FLOAT_EQ(PlayerDriveMain::NeedleAngle(0.0f), 90.0f);
  EXPECT_FLOAT_EQ(PlayerDriveMain::NeedleAngle(0.5f), 0.0f);
  EXPECT_FLOAT_EQ(PlayerDriveMain::NeedleAngle(1.0f), -90.0f);
}

TEST(RevNeedle, NoValidGearChecksNothing) {
  for (int gear : {-1, 13}) {
    PlayerDriveMain car = Car(gear, 50);
    // Both values start away from 0, so a needle that sank or followed a gear here would show.
    car.oran = car.ilkOran = 0.4f;
    EXPECT_FALSE(car.EngineSpeedRatio(kFrame, nullptr).ran) << gear;
    EXPECT_FLOAT_EQ(car.oran, 0.4f) << gear;
  }
}

TEST(RedLine, ShownRatioAndPitchTrembleInAThirtyFrameCycle) {
  PlayerDriveMain car = Car(1, 70);  // beyond gear 1's red line
  car.oran = car.ilkOran = 0.98f;
  EngineSoundDials sound;
  // The raw ratio is 70 / 60 = 1.17, but the needle aims at no more than 1: 0.98 + 0.02 * 0.075 =
  // 0.9815.
  car.EngineSpeedRatio(kFrame, &sound);  // smoothed 0.9815: still calm, the wobble is armed
  EXPECT_EQ(car.pitchFloat, 20);
  EXPECT_LT(car.oran, 0.99f);
  while (car.ilkOran <= 0.99f) car.EngineSpeedRatio(kFrame, &sound);
  // The first frame over 0.99 already trembles; record two full cycles from there.
  std::vector<float> shown{car.oran}, pitch{sound.pitch};
  // Index 0 already holds the frame that ended the loop above, so 59 more calls fill two cycles of
  // 30.
  for (int i = 1; i < 60; ++i) {
    car.EngineSpeedRatio(kFrame, &sound);
    shown.push_back(car.oran);
    pitch.push_back(sound.pitch);
  }
  // Frames 0..19 sink by 0.0015, 20..28 rise by 0.003, frame 29 resets to 1.
  EXPECT_NEAR(shown[0], 1.0f - 0.0015f, 1e-5f);
  // Twenty sinking frames take 0.03 off, down to 0.97; nine rising ones give back 0.027, up to
  // 0.997, and the reset supplies the rest.
  EXPECT_NEAR(shown[19], 1.0f - 20 * 0.0015f, 1e-5f);
  EXPECT_NEAR(shown[28], 0.97f + 9 * 0.003f, 1e-5f);
  EXPECT_FLOAT_EQ(shown[29], 1.0f);
  for (int i = 0; i < 30; ++i) EXPECT_NEAR(shown[i], shown[i + 30], 1e-5f) << "frame " << i;
  EXPECT_NEAR(pitch[19] - pitch[0], -19 * 0.0015f, 1e-5f);
  EXPECT_NEAR(pitch[28] - pitch[19], 9 * 0.003f, 1e-5f);
  EXPECT_FLOAT_EQ(pitch[29], pitch[28]) << "the reset frame leaves the pitch";

  car.KMh = 30;  // back under the red line: calm at once, the smoothed value shows
  for (int i = 0; i < 10; ++i) car.EngineSpeedRatio(kFrame, &sound);
  EXPECT_FLOAT_EQ(car.oran, car.ilkOran);
  // Calm puts the counter back to 20, so the next tremble begins with its sinking part again.
  EXPECT_EQ(car.pitchFloat, 20);
}

TEST(EngineSound, PitchTargets) {
  struct Case {
    const char* what;
    int gear;
    float kmh;
    bool shifting;
    float pitchAUD;
    float speedLerpSound;
  } cases[] = {
      // speedOfEngineSound 3.5; gear 2 spans 30..90 km/h, gear 1 0..60.
      {"in the band the pitch rises with speed", 2, 60, false, 3.5f * 60 / 90, 5.0f},
      {"at the red line the top pitch", 2, 90, false, 3.5f, 5.0f},
      {"beyond the red line held at the top", 2, 120, false, 3.5f, 5.0f},
      {"below the band a low note, reached slowly", 2, 20, false, 0.85f, 0.5f},
      {"a low speed in band is clamped up to 0.85", 1, 5, false, 0.85f, 5.0f},
      {"neutral reads gear 1's band", 0, 30, false, 3.5f * 30 / 60, 5.0f},
      {"a gear change lowers the in-gear pitch", 2, 90, true, 3.5f * 0.75f, 5.0f},
  };
  for (const Case& c : cases) {
    PlayerDriveMain car = Car(c.gear, c.kmh);
    car.speedLerpSound = 5.0f;
    car.changinGearsAuto = c.shifting;
    // Rows without a shift start from a factor of 0, which must not reach their pitch; only the
    // last row is lowered, from 3.5 to 2.625.
    car.engineSoundFactor = c.shifting ? 0.75f : 0.0f;
    car.Sounds(kFrame, nullptr);
    EXPECT_NEAR(car.pitchAUD, c.pitchAUD, 1e-4f) << c.what;
    // The rate was preset to 5, so the 0.5 of the lugging row can only come from the call itself.
    EXPECT_FLOAT_EQ(car.speedLerpSound, c.speedLerpSound) << c.what;
  }
}

TEST(EngineSound, FactorSinksDuringAShiftAndSnapsBack) {
  PlayerDriveMain car = Car(2, 60);
  car.engineSoundFactor = 1.0f;
  car.changinGearsAuto = true;
  car.Sounds(0.5f, nullptr);
  // Half a second takes 0.25 * 0.3 = 0.075 off, leaving 0.925. The way back is a single call,
  // however short its frame.
  EXPECT_NEAR(car.engineSoundFactor, 1.0f - 0.25f * 0.3f, 1e-5f);
  car.changinGearsAuto = false;
  car.Sounds(kFrame, nullptr);
  EXPECT_FLOAT_EQ(car.engineSoundFactor, 1.0f);
}

TEST(EngineSound, SourceFollowsTheEngine) {
  struct Case {
    const char* what;
    bool running, idle;
    int gear;
    float volume, pitch;  // after one second in 1/60 s frames, from volume 0.5, pitch 1
    float tolerance;
  } cases[] = {
      {"in gear: volume towards the throttle, pitch towards its target", true, true, 2, 0.8f, 3.5f * 60 / 90, 0.05f},
      {"in neutral: pitch from the throttle level", true, true, 0, 0.8f, 0.8f * (3.5f * 0.7f - 0.85f) + 0.85f, 0.01f},
      {"stopped with the idle sound on: full volume, pitch towards 0.7", false, true, 2, 1.0f, 0.7f + 0.3f * 0.366f,
       0.01f},
      {"stopped and fading: both sink", false, false, 2, 0.5f * 0.366f, 0.366f, 0.01f},
  };
  for (const Case& c : cases) {
    PlayerDriveMain car = Car(c.gear, 60);
    car.speedLerpSound = 5.0f;
    car.theEngineIsRunning = c.running;
    car.enableEngineSound = c.idle;
    EngineSoundDials source;
    source.volume = 0.5f;
    source.pitch = 1.0f;
    // Values that approach their target at a rate of 1 per second keep about (59/60)^60 = 0.365 of
    // the gap after these 60 frames. The fading row's volume thus falls from 0.5 to about 0.18,
    // and the idle row's pitch from 1 to about 0.81.
    for (int i = 0; i < 60; ++i) car.Sounds(kFrame, &source);
    EXPECT_NEAR(source.volume, c.volume, c.tolerance) << c.what;
    EXPECT_NEAR(source.pitch, c.pitch, c.tolerance) << c.what;
  }
}

TEST(ShiftTiming, EarlyShiftsLosePullLateOnesGainIt) {
  // Torque after an up-shift compared with staying in the gear, at three engine-speed ratios of
  // the old gear: early (0.3), on time (0.9) and past the red line (1.1).
  PlayerDriveMain car = Car(1, 0);
  const auto& rec = car._vehicleTorque;
  for (int g = 1; g <= 7; ++g) {
    for (float ratio : {0.3f, 0.9f, 1.1f}) {
      // Turns the ratio back into a speed: 0.3 in gear 1 is 18 km/h, which is below gear 2's start
      // at 30, and 0.9 in gear 2 is 84 km/h.
      car.KMh = GearMinKmh(rec, g) + ratio * (GearMaxKmh(rec, g) - GearMinKmh(rec, g));
      car.currentGear = g;
      const float stay = car.TorqueFor(0, 0.35f);
      car.currentGear = g + 1;
      const float up = car.TorqueFor(0, 0.35f);
      if (ratio < 0.5f) {
        if (g == 7) continue;  // gear 8 pulls harder than 7 at any speed
        EXPECT_LT(up, stay) << "early shift from gear " << g;
      } else if (ratio > 1.0f) {
        EXPECT_GT(up, stay) << "late shift from gear " << g;
      } else if (g <= 4) {
        // For gears 5 to 7 the comparison at 0.9 is left open.
        EXPECT_GT(up, stay) << "shift at 0.9 from gear " << g;
      }
    }
  }
}

TEST(PlayerTorque, ACutKeepsTheLastGearFactor) {
  PlayerDriveMain car = Car(1, 0);
  EXPECT_GT(car.TorqueFor(0, 0.35f), 0.0f);
  EXPECT_FLOAT_EQ(car.adjustTorque, 1.1f);
  car.currentGear = 0;
  EXPECT_FLOAT_EQ(car.TorqueFor(0, 0.35f), 0.0f);
  EXPECT_FLOAT_EQ(car.adjustTorque, 1.1f);
  EXPECT_FLOAT_EQ(car.torqueM, 0.0f);
  // With the flag set, the same gear and standstill that pulled in the first check give no torque
  // once the first argument is 80 instead of 0.
  car.startBoolForTimer = true;  // the wheel-spin cuts, which the game never enables
  car.currentGear = 1;
  EXPECT_FLOAT_EQ(car.TorqueFor(80, 0.35f), 0.0f) << "spinning at a standstill";
}

}  // namespace
}  // namespace rl::game
