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

}  // namespace rl::app
