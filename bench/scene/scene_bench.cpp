// The object model's per-frame cost: a frame of many active components, and building a template.
#include "platform/app/engine.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

#include <benchmark/benchmark.h>

#include <string>

namespace rl {
namespace {

constexpr double kFrameDt = 1.0 / 60.0;

// Light per-frame work, as most of a race scene's components do.
class Spinner : public Component {
 public:
  float angle = 0.0f;
  float lag = 0.0f;
  void Update() override { angle += 90.0f * Time::deltaTime; }
  void LateUpdate() override { lag += (angle - lag) * 0.5f; }
};

void BM_FrameWithActiveComponents(benchmark::State& state) {
  Engine engine;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
  engine.Frame(kFrameDt);  // starts them
  for (auto _ : state) engine.Frame(kFrameDt);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithActiveComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A car-sized template: a root with body parts two levels deep, each with a component.
GameObject* BuildCar(int objects) {
  GameObject* root = GameObject::Create("car");
  root->AddComponent<Spinner>();
  Transform* group = &root->transform();
  for (int i = 1; i < objects; ++i) {
    if (i % 7 == 1) {
      group = &GameObject::Create("group" + std::to_string(i), &root->transform())->transform();
      group->gameObject().AddComponent<Spinner>();
      continue;
    }
    GameObject::Create("part" + std::to_string(i), group)->AddComponent<Spinner>();
  }
  return root;
}

void BM_InstantiateTemplate(benchmark::State& state) {
  Engine engine;
  const auto objects = static_cast<int>(state.range(0));
  const Template car = [objects] { return BuildCar(objects); };
  for (auto _ : state) {
    GameObject* copy = Instantiate(car, Vector3{0, 0, 10}, kIdentity);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    Object::Destroy(copy);
    engine.Frame(kFrameDt);  // clears the start queue too, as every frame does
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_InstantiateTemplate)->Arg(50)->Unit(benchmark::kMicrosecond);

// Replacing a scene of `objects` objects, each with two components, by a fresh copy of itself.
void BM_ReloadScene(benchmark::State& state) {
  Engine engine;
  const auto objects = static_cast<int>(state.range(0));
  engine.world().SetBuildList({SceneDef{"race", [objects] {
                                          for (int i = 0; i < objects; ++i) {
                                            GameObject* go = GameObject::Create("prop");
                                            go->AddComponent<Spinner>();
                                            go->AddComponent<Spinner>();
                                          }
                                        }}});
  engine.world().LoadSceneNow(0);
  for (auto _ : state) {
    SceneManager::LoadScene(0);
    engine.Frame(kFrameDt);  // starts the last copy, then loads the next at the frame's end
  }
  state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_ReloadScene)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rl
