#include "game/event/event_install.h"

#include "game/event/race/event_race_automation.h"

namespace rl::game {

void InstallEventRace(Engine& engine) {
  RegisterEventRaceAutomation(engine);
}

}  // namespace rl::game
