/*
 * Lets the shared lever code drive the event race: lever and race controller meet in the static
 * LevelManagerEvent::gameState, which is read for permission and set by a starting touch.
 */
#include "game/event/lever/event_lever_race.h"

#include "game/controls/lever_car_of.h"
#include "game/event/car/player_event.h"
#include "game/event/race/level_manager_event.h"

namespace rl::game {

namespace {

LeverCarOf<PlayerEvent> eventCar;
EventLeverRace eventRace;

}  // namespace

EventLeverRace* EventLeverRace::Get() {
  return &eventRace;
}

LeverCar* EventLeverRace::car() {
  return eventCar.IfPresent();
}

bool EventLeverRace::isRunning() const {
  return LevelManagerEvent::gameState == GameState::Normal;
}

// BeforeStart counts too, so the lever already answers while isRunning is still false.
bool EventLeverRace::takesInput() const {
  return LevelManagerEvent::gameState == GameState::BeforeStart || LevelManagerEvent::gameState == GameState::Normal;
}

void EventLeverRace::StartByTouch() {
  LevelManagerEvent::gameState = GameState::Normal;
}

}  // namespace rl::game
