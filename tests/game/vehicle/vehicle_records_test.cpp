// The tuning records: what a fresh record of each variant holds.
#include "game/vehicle/vehicle_records.h"

#include <gtest/gtest.h>

namespace rl::game {
namespace {

// Pins the values that all three records must agree on; those that differ between them are checked
// in VariantDefaultsDiffer.
TEST(TorqueRecord, SharedDefaultsAreTheSameInEveryVariant) {
  TorqueAdjustmentClassFree plain;
  TorqueAdjustmentClassFree2 two;
  TorqueAdjustmentClassFree3 three;
  // The tuples give three record types one shape for a single loop. The braced list needs elements
  // of one type, so a field whose type changes in one record alone stops this from compiling.
  for (auto [maxV, torque, gears, factors] :
       {std::tuple{plain.maxVelocityKMh, plain.engineTorque, plain.numberOfGears, plain.manualAdjustmentOfTorques},
        std::tuple{two.maxVelocityKMh, two.engineTorque, two.numberOfGears, two.manualAdjustmentOfTorques},
        std::tuple{three.maxVelocityKMh, three.engineTorque, three.numberOfGears, three.manualAdjustmentOfTorques}}) {
    EXPECT_EQ(maxV, 250);
    EXPECT_FLOAT_EQ(torque, 3.0f);
    EXPECT_EQ(gears, 6);
    // Only the first gear's factor is raised; the loop below covers the rest.
    EXPECT_FLOAT_EQ(factors[0], 1.1f);
    for (int i = 1; i < kRecordGears; ++i) EXPECT_FLOAT_EQ(factors[i], 1.0f) << i;
  }
}

TEST(TorqueRecord, VariantDefaultsDiffer) {
  TorqueAdjustmentClassFree plain;
  TorqueAdjustmentClassFree2 two;
  TorqueAdjustmentClassFree3 three;
  EXPECT_FLOAT_EQ(plain.speedOfGear, 1.5f);
  EXPECT_FLOAT_EQ(two.speedOfGear, 2.0f);
  EXPECT_FLOAT_EQ(three.speedOfGear, 2.0f);

  // Entry i belongs to gear i + 1. Gear 2 runs from 15 over its ideal 30 to 45 in the plain
  // record, and from 20 over the same 30 to 55 in the car's. Neighbouring gears overlap: plain
  // gear 1 reaches 30, well past the 15 where gear 2 begins.
  const std::array<float, kRecordGears> plainMin{0, 15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165};
  const std::array<float, kRecordGears> carMin{0, 20, 35, 50, 65, 80, 95, 110, 125, 140, 155, 170};
  const std::array<float, kRecordGears> ideal{10, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180};
  const std::array<float, kRecordGears> plainMax{30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180, 195};
  const std::array<float, kRecordGears> carMax{35, 55, 75, 95, 110, 125, 140, 155, 165, 185, 205, 225};
  EXPECT_EQ(plain.minVelocityGears, plainMin);
  EXPECT_EQ(two.minVelocityGears, carMin);
  EXPECT_EQ(three.minVelocityGears, carMin);
  EXPECT_EQ(plain.idealVelocityGears, ideal);
  EXPECT_EQ(two.idealVelocityGears, ideal);
  EXPECT_EQ(plain.maxVelocityGears, plainMax);
  EXPECT_EQ(three.maxVelocityGears, carMax);
}

// Between keys A and B at position s: A + (B − A)(3s² − 2s³).
float Eased(float a, float b, float s) { return a + (b - a) * (s * s * (3 - 2 * s)); }

struct CurveProbe {
  // Counted from 1, so the test subtracts 1 to index the curves.
  int gear;
  float time;  // curve units
  float plain;
  float car;
};

TEST(TorqueRecord, DefaultGearCurvesOfBothVariants) {
  TorqueAdjustmentClassFree plain;
  TorqueAdjustmentClassFree2 car;
  // The probes sit on peaks, between keys and outside the keys, where the curve must give 0. For
  // the car's gear 1 at 30, the keys are 2 at 10 and 0.3 at 46, so s = 20 / 36 and the result is
  // about 1.01. Its gear 2 at 45 lies 15 / 40 of the way from 1 down to 0.5, about 0.84.
  const CurveProbe probes[] = {
      {1, 0, 1.5f, 1.5f},
      {1, 10, 2, 2},
      {1, 30, 0, Eased(2, 0.3f, 20.0f / 36.0f)},  // the car's gear 1 still pulls where the plain one stops
      {2, 45, 0, Eased(1, 0.5f, 15.0f / 40.0f)},
      {4, 15, 0, 0},
      {4, 60, 1, 1},
      {9, 135, 1, 1},
      {10, 200, 0, 0},
      {12, 180, 1, 1},
      {12, 10, 0, 0},
  };
  for (const CurveProbe& p : probes) {
    EXPECT_NEAR(plain.gears[p.gear - 1].Evaluate(p.time), p.plain, 1e-5f) << "plain gear " << p.gear << " at " << p.time;
    EXPECT_NEAR(car.gears[p.gear - 1].Evaluate(p.time), p.car, 1e-5f) << "car gear " << p.gear << " at " << p.time;
  }
  for (int g = 0; g < kRecordGears; ++g) {
    EXPECT_EQ(plain.gears[g].length(), 3);
    EXPECT_EQ(car.gears[g].length(), 3);
  }
}

TEST(BodyRecord, Defaults) {
  VehicleAdjustmentClassFree2 body;
  EXPECT_TRUE(body.startOn);
  EXPECT_EQ(body.vehicleMass, 2000);
  EXPECT_FALSE(body.centerOfMass);
  EXPECT_FLOAT_EQ(body.angle_x_Velocity.Evaluate(0), 1.0f);
  EXPECT_FLOAT_EQ(body.angle_x_Velocity.Evaluate(500), 0.8f);
}

// Writes by field name and reads by index, which fixes the order: 0 is right front, 2 right rear,
// 3 left rear. Wheel 1 still being driven shows that the first write reached one wheel only.
TEST(WheelRecords, DefaultsAndOrder) {
  VehicleWheelsClassFree wheels;
  EXPECT_EQ(wheels.wheelMass, 100);
  wheels.rightFrontWheel.wheelDrive = false;
  wheels.leftRearWheel.wheelTurn = true;
  EXPECT_FALSE(wheels.at(0).wheelDrive);
  EXPECT_TRUE(wheels.at(1).wheelDrive);
  EXPECT_TRUE(wheels.at(3).wheelTurn);
  // Comparing addresses shows that at() hands out the member itself and not a copy, so a change
  // made through it stays in the record.
  EXPECT_EQ(&wheels.at(2), &wheels.rightRearWheel);
  const WheelClassFree3 wheel;
  EXPECT_TRUE(wheel.wheelHandBrake);
  EXPECT_FALSE(wheel.wheelTurn);
  EXPECT_FALSE(wheel.wheelMesh);
  EXPECT_FALSE(wheel.wheelCollider);
  EXPECT_FLOAT_EQ(wheel.wheelColliderRPM, 0.0f);
}

TEST(SoundRecord, Defaults) {
  VehicleSoundsClassFree sounds;
  EXPECT_FLOAT_EQ(sounds.speedOfEngineSound, 3.5f);
  EXPECT_EQ(sounds.engineSound, nullptr);
}

}  // namespace
}  // namespace rl::game
