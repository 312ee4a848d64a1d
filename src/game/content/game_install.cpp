/*
 * Brings the game into an engine in one straight pass, run before the first scene is loaded. The
 * world gets its build list, the shared templates are registered by path, and then each subsystem
 * hooks its own state or controls into the engine. The event race comes last because its state
 * keys replace ones the main race has already put in place.
 */
#include "game/content/game_install.h"

#include "game/ads/ads_automation.h"
#include "game/camera/camera_automation.h"
#include "game/content/finish_lines.h"
#include "game/content/opponent_bars.h"
#include "game/content/scenes.h"
#include "game/content/vehicle_links.h"
#include "game/controls/main_lever_race.h"
#include "game/event/event_automation.h"
#include "game/event/event_install.h"
#include "game/hud/hud_automation.h"
#include "game/offline/offline_automation.h"
#include "game/race/race_automation.h"
#include "game/race_view/race_view_automation.h"
#include "game/results/car_pictures.h"
#include "game/results/results_automation.h"
#include "game/shop/shop_automation.h"
#include "game/telemetry/telemetry_automation.h"
#include "platform/app/engine.h"

namespace rl::game {

void InstallGame(Engine& engine) {
  engine.world().SetBuildList(BuildList());
  // This hands over builder functions, not objects: a finish line's tree is created when its
  // template is built.
  RegisterFinishLines();
  RegisterCarPictures();
  RegisterOpponentBars();
  RegisterRaceAutomation(engine);
  RegisterAdsAutomation(engine);
  InstallControls(engine);
  RegisterCameraAutomation(engine);
  RegisterRaceViewAutomation(engine);
  RegisterHudAutomation(engine);
  RegisterResultsAutomation(engine);
  RegisterShopAutomation(engine);
  RegisterTelemetryAutomation(engine);
  RegisterOfflineAutomation(engine);
  RegisterEventAutomation(engine);
  InstallVehicleLinks(engine);
  // After the main race's own: the event race's state keys stand in for them in the event scene.
  InstallEventRace(engine);
}

}  // namespace rl::game
