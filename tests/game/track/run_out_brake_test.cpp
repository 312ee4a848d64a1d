// The run-out after the finish line: a winning car, motor cut, is braked to rest over the prize
// lines, on the road, and a faster finish lands on a higher multiplier.
#include "game/track/run_out_brake.h"

#include "game/content/finish_lines.h"
#include "game/content/track_layout.h"
#include "game/content/vehicle_links.h"
#include "game/track/finish_xlines.h"
#include "game/track/track_fixture.h"
#include "game/vehicle/car_links.h"
#include "game/vehicle/player.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

#include <gtest/gtest.h>

namespace rl::game {
namespace {

class RunOut : public testing::MainRace {
 protected:
  void SetUp() override {
    MainRace::SetUp();
    InstallPhysics(engine());
    InstallVehicleLinks(engine());
  }
  struct Rest {
    float metres = 0.0f;   // past the finish line
    float seconds = 0.0f;  // from the line
    int multiplier = 0;    // of the last prize line passed, 0 for none
  };

  /// Holds the player's car at `kmh` along its lane until it wins at the line, then lets it roll.
  Rest WinAt(float kmh) {
    StartRace(1);
    Player* car = Player::instance;
    EXPECT_NE(car, nullptr);
    EXPECT_NE(CarRace::main, nullptr);
    if (!car || !CarRace::main || !CarRace::main->finishLine()) return {};
    const float finishZ = CarRace::main->finishLine()->position().z;
    LevelManager::gameState = GameState::Normal;
    Rigidbody& body = *car->ms_Rigidbody;
    for (int frame = 0; frame < 60 * 60 && CarRace::MainState() == GameState::Normal; ++frame) {
      body.SetVelocity(Vector3(0.0f, body.velocity().y, kmh / 3.6f));
      Frames(1);
    }
    EXPECT_EQ(CarRace::MainState(), GameState::Victory);
    int frames = 0;
    for (; frames < 60 * 30 && !car->isLevelFinish; ++frames) Frames(1);
    EXPECT_TRUE(car->isLevelFinish) << "at rest within 30 s";
    for (const Ref<WheelCollider>& wheel : car->wheelColliderList) {
      EXPECT_EQ(wheel->motorTorque, 0.0f);
      EXPECT_TRUE(wheel->isGrounded()) << "on the road";
    }
    EXPECT_NEAR(body.position().x, LaneX(0), 1.0f) << "in its lane";
    Rest rest{.metres = body.position().z - finishZ, .seconds = static_cast<float>(frames) / 60.0f};
    if (const auto* line = dynamic_cast<const FinishXlines*>(car->lastFinishCollider.get()))
      rest.multiplier = line->carpanMiktari;
    return rest;
  }
};

TEST_F(RunOut, AWinnerComesToRestOverThePrizeLinesAndFasterLandsHigher) {
  int lastMultiplier = 0;
  for (const float kmh : {100.0f, 150.0f, 200.0f}) {
    SCOPED_TRACE(kmh);
    const Rest rest = WinAt(kmh);
    EXPECT_GT(rest.metres, kFirstPrizeZoneM) << "over the prize lines";
    EXPECT_LT(rest.metres, kRunOutM - 20.0f) << "well short of the road's end";
    EXPECT_LT(rest.seconds, 10.0f);
    EXPECT_GT(rest.multiplier, lastMultiplier) << "a faster finish lands on a higher line";
    lastMultiplier = rest.multiplier;
  }
}

}  // namespace
}  // namespace rl::game
