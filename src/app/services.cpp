#include "app/runs.h"

#include "game/autoplay/autoplay.h"
#include "game/content/game_install.h"
#include "platform/app/engine.h"
#include "platform/app/script_runner.h"
#include "platform/audio/audio_system.h"
#include "platform/device/device_install.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/data_directory.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/screenshot_command.h"
#include "platform/ui/event_system.h"
#include "sdk/sdk_install.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace rl::app {

bool InstallServices(Engine& engine, const LaunchOptions& options, RunServices& services) {
  RegisterCoreAutomation(engine);
  if (!InstallDeviceServices(engine, options)) return false;
  InstallPhysics(engine);
  // Headless runs keep every sound's state on the silent device and never open OpenAL.
  InstallAudio(engine, options.headless);
  RegisterGeneratedSprites();
  RegisterGeneratedTextures();
  RegisterScreenshotCommand(engine, nullptr);  // the window replaces it with the real one
  services.ui = InstallUi(engine, options.seed);
  InstallSdk(engine, options,
             ResolveDataDirectory(options.profileDir, [](const char* name) { return std::getenv(name); }));
  game::InstallGame(engine);
  game::RegisterAutoplayAutomation(engine);
  return true;
}

int RunScriptFile(Engine& engine, const LaunchOptions& options) {
  std::error_code ec;
  std::ifstream script;
  // A directory opens as a stream that reads nothing: it would pass as an empty script.
  if (std::filesystem::is_regular_file(options.scriptPath, ec)) script.open(options.scriptPath);
  if (!script.is_open() || !script) {
    std::cerr << "redline: cannot read script '" << options.scriptPath << "'"
              << (std::filesystem::is_directory(options.scriptPath, ec) ? ": it is a directory" : "") << "\n";
    return 2;
  }
  ScriptRunner runner(engine, options.frameDt, std::cout, std::cerr);
  const int status = runner.Run(script, options.scriptPath);
  engine.Quit();
  return status;
}

}  // namespace rl::app
