// What a player's device draws: a frame of the main race at speed against three opponents (HUD,
// particles, the banner), a frame of the result panel and one of the open shop, rendered at the game's 540 × 1170 with
// the GPU finished each frame. Time is the wall time, CPU the main thread's; the counters are the
// frame's draw calls, triangles and state changes. Needs a display (xvfb-run on machines without).
#include "bench/support/game_session.h"

#include "game/results/results_automation.h"
#include "game/shop/shop_automation.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "platform/scene/screen.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

using namespace rl;
using rl::bench::GameSession;
using rl::bench::kFrameDt;

/// km/h at which the race counts as under way at speed.
constexpr float kAtSpeedKmh = 120.0f;

bool ResultPanelOpen() {
  const nlohmann::json results = game::ResultsState();
  return results.is_object() && !results["open"].is_null();
}

struct WindowedGame {
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<GameSession> session;

  WindowedGame() {
    std::string error;
    window = Window::Open({.width = 540, .height = 1170, .resizable = false, .hidden = true, .vsync = false}, error);
    if (window) renderer = GlRenderer::Create(error);
    if (!renderer) GameSession::Fail("no window or renderer: " + error);
    Screen::Set(window->pixelWidth(), window->pixelHeight());
    session = std::make_unique<GameSession>(renderer.get());
  }

  /// A fresh race, played by the driver until the car is at speed.
  void RaceAtSpeed() {
    session->StartRace(10, 3);
    for (int frames = 0; session->autoplay->race().topSpeedKmh < kAtSpeedKmh && frames < 60 * 60; ++frames)
      session->engine.Frame(kFrameDt);
  }

  void DrawnFrame() {
    session->engine.Frame(kFrameDt);
    glFinish();
  }

  void Report(benchmark::State& state) const {
    const RenderStats& stats = renderer->stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["state_changes"] = stats.stateChanges;
  }

  static WindowedGame& Get() {
    static WindowedGame game;
    return game;
  }
};

void BM_RenderedRaceFrame(benchmark::State& state) {
  WindowedGame& g = WindowedGame::Get();
  g.RaceAtSpeed();
  for (auto _ : state) {
    g.DrawnFrame();
    if (g.session->autoplay->race().raceTime >= 0.0) {
      // Past the line the frame is the slow-motion finish: back to a race at speed.
      state.PauseTiming();
      g.RaceAtSpeed();
      state.ResumeTiming();
    }
  }
  g.Report(state);
}
BENCHMARK(BM_RenderedRaceFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderedResultPanelFrame(benchmark::State& state) {
  WindowedGame& g = WindowedGame::Get();
  GameSession& s = *g.session;
  g.RaceAtSpeed();
  if (s.RunToFinishLine() == 0) {
    state.SkipWithError("the car did not reach the finish line");
    return;
  }
  for (int frames = 0; !ResultPanelOpen() && frames < 60 * 60; ++frames) s.engine.Frame(kFrameDt);
  if (!ResultPanelOpen()) {
    state.SkipWithError("no result panel came");
    return;
  }
  // The panel stays up while it is measured: no driver to collect the prize.
  s.runner->RunLine("autoplay off");
  for (int i = 0; i < 60; ++i) s.engine.Frame(kFrameDt);  // the panel's entrance played out
  for (auto _ : state) g.DrawnFrame();
  g.Report(state);
  s.runner->RunLine("autoplay on");
  s.autoplay = game::InstalledAutoplay();
}
BENCHMARK(BM_RenderedResultPanelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderedShopFrame(benchmark::State& state) {
  WindowedGame& g = WindowedGame::Get();
  GameSession& s = *g.session;
  // No driver: it would leave the shop for the race.
  s.runner->RunLine("autoplay off");
  s.StartRace(2, 3);  // the shop button shows from level 2
  s.runner->RunFrames(2);
  s.runner->RunLine("tap shopButton");
  for (int i = 0; i < 60; ++i) s.engine.Frame(kFrameDt);  // the shop's entrance played out
  if (game::ShopState()["open"] != true) {
    state.SkipWithError("the shop did not open");
  } else {
    for (auto _ : state) g.DrawnFrame();
    g.Report(state);
  }
  s.runner->RunLine("autoplay on");
  s.autoplay = game::InstalledAutoplay();
}
BENCHMARK(BM_RenderedShopFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
