// What a frame of the demo scene costs to draw with 300 roadside objects on top of it: the
// frame's CPU time (and wall time with the GPU finished), with its draw calls and triangles.
// Needs a display (xvfb-run on machines without one).
#include "platform/app/engine.h"
#include "platform/render/demo_scene.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "platform/scene/screen.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

namespace rl {
namespace {

void BM_DemoFrame(benchmark::State& state) {
  std::string error;
  std::unique_ptr<Window> window = Window::Open({.hidden = true, .vsync = false}, error);
  std::unique_ptr<GlRenderer> renderer = window ? GlRenderer::Create(error) : nullptr;
  if (!renderer) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  Screen::Set(window->pixelWidth(), window->pixelHeight());
  {
    Engine engine;
    engine.AddSystem(renderer.get());
    engine.world().SetBuildList({SceneDef{"Render Demo", [] { BuildRenderDemo({.extraObjects = 300}); }}});
    engine.world().LoadSceneNow(0);
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);  // textures and text uploaded
    for (auto _ : state) {
      engine.Frame(1.0 / 60.0);
      glFinish();
    }
    state.counters["draw_calls"] = renderer->stats().drawCalls;
    state.counters["triangles"] = renderer->stats().triangles;
    engine.RemoveSystem(renderer.get());
  }
  Screen::Reset();
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rl
