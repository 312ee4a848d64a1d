// One physics step with four cars on a road: 16 wheels at 20 sub-steps each, as a race runs them.
#include "platform/app/engine.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace rl;

// A 1200 kg car whose four wheels drive it, placed in lane `lane`.
Rigidbody* Car(int lane, std::vector<WheelCollider*>& wheels) {
  GameObject* body = GameObject::Create("Car" + std::to_string(lane));
  body->transform().SetPosition(Vector3(3.5f * static_cast<float>(lane), 0.73f, 0.0f));
  body->AddComponent<BoxCollider>(Vector3(1.8f, 0.8f, 4.2f));
  auto* rb = body->AddComponent<Rigidbody>();
  rb->mass = 1200.0f;
  rb->drag = 0.01f;
  rb->interpolation = RigidbodyInterpolation::Interpolate;
  rb->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
  rb->centerOfMass = Vector3(0.0f, -0.1f, 0.2f);
  const std::array<Vector3, 4> spots{Vector3(0.8f, -0.3f, 1.3f), Vector3(-0.8f, -0.3f, 1.3f),
                                     Vector3(0.8f, -0.3f, -1.4f), Vector3(-0.8f, -0.3f, -1.4f)};
  for (const Vector3& spot : spots) {
    GameObject* wheel = GameObject::Create("Wheel", &body->transform());
    wheel->transform().localPosition = spot;
    WheelCollider* w = wheel->AddComponent<WheelCollider>(WheelColliderDef{});
    w->motorTorque = 400.0f;
    wheels.push_back(w);
  }
  wheels[wheels.size() - 4]->ConfigureVehicleSubsteps(1000.0f, 20, 20);
  return rb;
}

void BM_PhysicsStepFourCars(benchmark::State& state) {
  Engine engine;
  PhysicsWorld physics(engine);
  GameObject* road = GameObject::Create("Road");
  road->transform().SetPosition(Vector3(0.0f, -0.5f, 1000.0f));
  road->AddComponent<BoxCollider>(Vector3(40.0f, 1.0f, 4000.0f));
  GameObject* finish = GameObject::Create("FinishLine");
  finish->tag = "Finish";
  finish->transform().SetPosition(Vector3(0.0f, 1.0f, 400.0f));
  finish->AddComponent<BoxCollider>(Vector3(20.0f, 2.0f, 2.0f))->isTrigger = true;
  // Scenery along the road: roadside blocks and prize-zone triggers past the line.
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* prop = GameObject::Create("Prop" + std::to_string(i));
    const bool zone = i % 4 == 0;
    prop->transform().SetPosition(Vector3(zone ? 0.0f : 25.0f, 1.0f, 420.0f + 10.0f * static_cast<float>(i)));
    prop->AddComponent<BoxCollider>(zone ? Vector3(20.0f, 2.0f, 1.0f) : Vector3(2.0f))->isTrigger = zone;
  }
  std::vector<WheelCollider*> wheels;
  std::vector<Rigidbody*> cars;
  for (int lane = 0; lane < 4; ++lane) cars.push_back(Car(lane, wheels));
  for (int i = 0; i < 50; ++i) physics.FixedStep(0.02f);  // settled and rolling

  int steps = 0;
  for (auto _ : state) {
    physics.FixedStep(0.02f);
    if (++steps % 1000 == 0) {
      // Back to the start line before the cars leave the road.
      state.PauseTiming();
      // Interpolating bodies write their transforms when the frame's steps are done; without
      // that the start line below equals the stale transform and is no move at all.
      physics.FixedStepsDone(1.0f);
      for (size_t i = 0; i < cars.size(); ++i) {
        cars[i]->transform().SetPosition(Vector3(3.5f * static_cast<float>(i), 0.73f, 0.0f));
        cars[i]->SetVelocity(Vector3(0.0f));
      }
      state.ResumeTiming();
    }
  }
  state.counters["wheels"] = static_cast<double>(physics.wheelCount());
}
// The argument: static colliders besides the road and the finish line.
BENCHMARK(BM_PhysicsStepFourCars)
    ->Arg(0)
    ->Arg(40)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
