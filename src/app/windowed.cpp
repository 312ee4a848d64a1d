// The windowed run: a window, frames at the display's rate, the same game code as headless runs.
#include "app/runs.h"

#include "app/options.h"

#include "game/autoplay/autoplay.h"
#include "platform/app/engine.h"
#include "platform/app/focus_pause.h"
#include "platform/app/script_runner.h"
#include "platform/app/window_placement.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/data_directory.h"
#include "platform/render/demo_scene.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/png.h"
#include "platform/render/screenshot_command.h"
#include "platform/render/window.h"
#include "platform/scene/screen.h"
#include "platform/time/time.h"
#include "platform/ui/event_system.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

namespace rl::app {

namespace {

double startSeconds = 0.0;
double SecondsSinceLaunch() {
  return Window::Seconds() - startSeconds;
}

/// Shows each drawn frame and turns the window's events into the engine's, at the end of every
/// frame, whoever runs the frames (this loop or a script).
class WindowSystem : public EngineSystem {
 public:
  /// `pause` (or null): holds the game still while the window is in the background.
  WindowSystem(Engine& engine, Window& window, GlRenderer& renderer, FocusPause* pause)
      : engine_(engine), window_(window), renderer_(renderer), pause_(pause) {}

  void EndFrame() override {
    renderer_.Present(window_.viewport(), window_.drawableWidth(), window_.drawableHeight());
    window_.SwapBuffers();
    if (pause_) pause_->EndFrame();
    window_.PollEvents([this](const WindowEvent& e) { Handle(e); });
  }

 private:
  void Handle(const WindowEvent& e) {
    EventSystem* ui = EventSystem::current();
    switch (e.kind) {
      case WindowEvent::Kind::Quit:
        engine_.Quit();
        break;
      case WindowEvent::Kind::Focus:
        if (pause_) pause_->SetFocused(e.focused);
        engine_.ApplicationFocus(e.focused);
        break;
      case WindowEvent::Kind::Pause:
        if (pause_) pause_->SetMinimised(e.paused);
        engine_.ApplicationPause(e.paused);
        break;
      case WindowEvent::Kind::Resized:
        Screen::Set(window_.pixelWidth(), window_.pixelHeight(), window_.dpi());
        break;
      case WindowEvent::Kind::PointerMove:
      case WindowEvent::Kind::PointerDown:
      case WindowEvent::Kind::PointerUp:
        if (ui) {
          bool down = e.kind == WindowEvent::Kind::PointerDown ||
                      (e.kind == WindowEvent::Kind::PointerMove && ui->pendingPointerDown());
          ui->InjectPointer(e.position, down);
        }
        break;
      case WindowEvent::Kind::PointerLeave:
        if (ui) ui->InjectPointerLeave();
        break;
      case WindowEvent::Kind::Text:
        if (ui) ui->InjectText(e.text);
        break;
      case WindowEvent::Kind::Backspace:
        if (ui) ui->InjectKey(UiKey::Backspace);
        break;
      case WindowEvent::Kind::Key:
        if (ui) ui->InjectKeyDown(e.key);
        break;
    }
  }

  Engine& engine_;
  Window& window_;
  GlRenderer& renderer_;
  FocusPause* pause_;
};

/// Stops every sound while the window is in the background, and lets them go on after.
void MuteWhileAway(bool away) {
  static bool pausedBefore = false;
  if (away) {
    pausedBefore = AudioListener::pause;
    AudioListener::pause = true;
  } else {
    AudioListener::pause = pausedBefore;
  }
}

bool WriteScreenshot(const GlRenderer& renderer, const std::string& path, std::ostream& err) {
  std::string error;
  if (!WritePng(path, renderer.ReadPixels(), error)) {
    err << "redline: screenshot: " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace

int RunWindowed(const LaunchOptions& options) {
  // SDL would fall back to an invisible offscreen window; a player without a display gets told.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::cerr << "redline: no display; run headless instead: scripts/play --headless --autoplay\n";
    return 2;
  }
  std::string error;
  // The window's place is remembered beside the profile, unless the command line sets its size.
  const std::filesystem::path placementFile =
      std::filesystem::path(
          ResolveDataDirectory(options.profileDir, [](const char* name) { return std::getenv(name); })) /
      "window.json";
  WindowDef def;
  if (options.windowWidth > 0) {
    def.width = options.windowWidth;
    def.height = options.windowHeight;
  } else {
    def.fitDisplay = true;
    def.remembered = LoadWindowPlacement(placementFile);
  }
  std::unique_ptr<Window> window = Window::Open(def, error);
  if (!window) {
    std::cerr << "redline: " << error << "; run headless instead: scripts/play --headless --autoplay\n";
    return 2;
  }
  Screen::Set(window->pixelWidth(), window->pixelHeight(), window->dpi());
  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(error);
  if (!renderer) {
    std::cerr << "redline: the renderer cannot start: " << error << "\n";
    return 2;
  }

  RunServices services;
  Engine engine;
  startSeconds = Window::Seconds();
  if (!InstallServices(engine, options, services)) return 2;
  // A script plays as its headless twin, so the window's focus does not stop its clock.
  FocusPause pause(&MuteWhileAway);
  WindowSystem windowSystem(engine, *window, *renderer, options.scriptPath.empty() ? &pause : nullptr);
  engine.AddSystem(renderer.get());
  engine.AddSystem(&windowSystem);
  RegisterScreenshotCommand(engine, renderer.get());
  if (options.demo) engine.world().SetBuildList({SceneDef{"Render Demo", [] { BuildRenderDemo(); }}});
  engine.world().LoadSceneNow(0);
  if (options.autoplay) game::InstallAutoplay(engine).SetPlan(AutoplayPlanOf(options));

  // Scripts run at their fixed frame time, so a windowed script plays as its headless twin.
  if (!options.scriptPath.empty()) return RunScriptFile(engine, options);

  engine.SetRealtimeSource(&SecondsSinceLaunch);
  const double period = 1.0 / window->refreshRate();
  // A screenshot needs a drawn frame.
  const int frames = options.screenshotPath.empty() ? options.frames : std::max(1, options.frames);
  double last = SecondsSinceLaunch();
  int status = 0;
  while (!engine.quitRequested()) {
    double now = SecondsSinceLaunch();
    engine.Frame(now - last);
    last = now;
    if (frames >= 0 && Time::frameCount >= frames) {
      if (!options.screenshotPath.empty() && !WriteScreenshot(*renderer, options.screenshotPath, std::cerr)) status = 2;
      break;
    }
    // Where vsync does not hold the swap (virtual displays), wait out the rest of the refresh.
    double spent = SecondsSinceLaunch() - now;
    if (spent < period) std::this_thread::sleep_for(std::chrono::duration<double>(period - spent));
  }
  engine.Quit();
  if (def.fitDisplay && !SaveWindowPlacement(placementFile, window->placement(), error))
    std::cerr << "redline: the window's place is not remembered: " << error << "\n";
  return status;
}

}  // namespace rl::app
