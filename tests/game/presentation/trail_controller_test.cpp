// Back lights and tyre trails switched together.
#include "game/presentation/trail_controller.h"

#include "platform/render/trail_renderer.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace rl::game {
namespace {

class Trails : public rl::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* car = GameObject::Create("Car");
    controller = car->AddComponent<TrailController>();
    for (int i = 0; i < 2; ++i) {
      controller->backLights[i] = GameObject::Create("BackLight", &car->transform());
      GameObject* tyre = GameObject::Create("Trail", &car->transform());
      trails[i] = tyre->AddComponent<TrailRenderer>();
      // The spawner shares an object with its TrailRenderer, because it looks the trail up there
      // when it starts.
      controller->mytrailspawners[i] = tyre->AddComponent<trailSpawner>();
    }
    Frames(1);  // the spawners find their trails when they start
  }
  TrailController* controller = nullptr;
  TrailRenderer* trails[2] = {};
};

TEST_F(Trails, BackLightsAndTrailsSwitchTogether) {
  // Going off, on and off again catches a switch that works in one direction only, whatever state
  // the parts begin in.
  for (bool on : {false, true, false}) {
    controller->BackLightControl(on);
    controller->Trailtoogle(on);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(controller->backLights[i]->activeSelf(), on) << i;
      EXPECT_EQ(trails[i]->emitting, on) << i;
    }
  }
  // ToogleBool returns the opposite of its argument and needs no controller object.
  EXPECT_TRUE(TrailController::ToogleBool(false));
  EXPECT_FALSE(TrailController::ToogleBool(true));
}

TEST_F(Trails, AMissingPartIsSkipped) {
  // Removes one part of each kind from opposite sides, the first light and the second trail. The
  // loops must pass over a gap at the start as well as at the end, and the second spawner remains
  // with its trail gone.
  Object::Destroy(controller->backLights[0].get());
  Object::Destroy(trails[1]);
  Frames(1);
  controller->BackLightControl(false);
  controller->Trailtoogle(false);
  EXPECT_FALSE(controller->backLights[1]->activeSelf());
  EXPECT_FALSE(trails[0]->emitting);
}

}  // namespace
}  // namespace rl::game
