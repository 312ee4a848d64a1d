/*
 * Connects the event car's links first, then registers the race's automation with the engine.
 */
#include "game/event/event_install.h"

#include "game/event/car/event_car_links.h"
#include "game/event/race/event_race_automation.h"

namespace rl::game {

void InstallEventRace(Engine& engine) {
  InstallEventCarLinks();
  RegisterEventRaceAutomation(engine);
}

}  // namespace rl::game
