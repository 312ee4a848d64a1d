#include "game/controls/keyboard_controls.h"

#include "game/controls/shift_knob.h"
#include "game/vehicle/player.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_automation.h"

#include <algorithm>
#include <string>

namespace rl::game {

const std::vector<const char*>& KeyboardControls::MainButtons() {
  static const std::vector<const char*> names{
      "submitButton",           // the name entry, once a name is typed
      "eventPopupPanelClose",   // the event's popup: back to the race
      "NewCarPanelOk",          // a claimed car
      "newCarPanelNoTh",        // the car offer: declined (claiming it plays a video)
      "noThanksVictoryButton",  // collect without the tripling video
      "noThanksFailedButton",   // try again without the boosted restart's video
      "explodeTryAgainButton",  // the failure panels: start over, not continue after a video
      "fuelTryAgainButton",
      "nitroTapButton",  // the slow-motion finish
      "ttpPanel",        // tap to play
  };
  return names;
}

void KeyboardControls::Update() {
  const auto pressed = [](KeyCode a, KeyCode b) { return Input::GetKeyDown(a) || Input::GetKeyDown(b); };
  const auto wait = [this](Action action) {
    if (waiting_.size() < kMaxWaiting) waiting_.push_back(action);
  };
  if (pressed(KeyCode::Space, KeyCode::Return)) wait(Action::Main);
  if (pressed(KeyCode::UpArrow, KeyCode::W)) wait(Action::GearUp);
  if (pressed(KeyCode::DownArrow, KeyCode::S)) wait(Action::GearDown);
  if (Input::GetKeyDown(KeyCode::Escape)) wait(Action::Settings);

  EventSystem* es = EventSystem::current();
  if (!es) return;
  if (finger_.FeedFrame()) return;
  // The mouse is held on the screen: the keys wait for it to let go.
  if (es->pendingPointerDown() || waiting_.empty()) return;
  const Action next = waiting_.front();
  waiting_.pop_front();
  if (Perform(next)) finger_.FeedFrame();
}

bool KeyboardControls::Perform(Action action) {
  switch (action) {
    case Action::Main:
      return std::any_of(MainButtons().begin(), MainButtons().end(),
                         [this](const char* name) { return TapReachable(name); });
    case Action::GearUp:
    case Action::GearDown: {
      const Player* player = Player::instance;
      if (!player) return false;
      const int gear = player->currentGear;
      // From neutral only up, into first; never past the top gear or below first.
      const int target = action == Action::GearUp ? (gear < 1 ? 1 : gear + 1) : gear - 1;
      if (target < 1 || target > FingerGestures::TopGear()) return false;
      return finger_.Shift(target);
    }
    case Action::Settings:
      return TapReachable("settingsPanelClose") || TapReachable("settingsButton");
  }
  return false;
}

bool KeyboardControls::TapReachable(const char* name) {
  std::string error;
  GameObject* widget = FindActiveWidget(name, error);
  if (!widget) return false;
  if (auto* control = widget->GetComponent<Selectable>(); control && !control->IsInteractable()) return false;
  // Only where a finger's tap would land on it: nothing covers it there.
  const Vector2 at = WidgetCentre(*widget);
  Graphic* top = Canvas::RaycastTop(at);
  if (!top || !top->transform().IsChildOf(widget->transform())) return false;
  finger_.Tap(at, true);
  return true;
}

}  // namespace rl::game
