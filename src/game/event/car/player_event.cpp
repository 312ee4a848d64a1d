/*
 * Runs the player's car in the event race by setting fixed values and choosing which shared
 * PlayerCar steps run. Awake registers the car and its screen view, and Start prepares the body,
 * gearing and name label. After that, torque is applied in the physics step, while speed, race
 * logic, sound and effects follow in the frame update.
 */
#include "game/event/car/player_event.h"

#include "game/core/game_manager.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"

namespace rl::game {

void PlayerEvent::Awake() {
  instance = this;
  EventCar::instance = &screenView_;
}

void PlayerEvent::OnDestroy() {
  if (instance == this) instance = nullptr;
  // If a later car has already registered itself, the end of this one must leave that registration
  // alone.
  if (EventCar::instance == &screenView_) EventCar::instance = nullptr;
}

void PlayerEvent::Start() {
  SetValues();
  SetCurveAndLimits();
  if (nameCanvas) {
    nameCanvas->SetActive(true);
    Transform& label = nameCanvas->transform();
    // The name text sits two levels below the canvas, so each level's child count is checked
    // before GetChild(0) is called on it.
    if (label.childCount() > 0 && label.GetChild(0)->childCount() > 0)
      if (Text* name = label.GetChild(0)->GetChild(0)->gameObject().GetComponent<Text>())
        name->text = GameManager::Username;
  }
  angularAngleLimit = 0.35f;
}

void PlayerEvent::SetValues() {
  verticalInput = kThrottle;
  currentGear = 0;
  SetUpBody(kMassKg);
}

void PlayerEvent::SetCurveAndLimits() {
  ApplyGearScale(1.0f);
}

CarLinks PlayerEvent::Links() const {
  // The event links are taken in place of the main race's; oil is null because this car has no oil
  // system.
  return {.race = CarRace::event,
          .hud = CarHud::event,
          .display = CarDisplay::event,
          .oil = nullptr,
          .panels = CarPanels::event,
          .lever = CarLever::event,
          .finish = CarFinish::event,
          .nitro = CarNitro::event};
}

CarTelemetry PlayerEvent::Telemetry() const {
  return {.engineFire = "user_event_engineFire", .engineStop = "user_event_engineStop", .level = GameManager::EventLevel};
}

void PlayerEvent::FixedUpdate() {
  if (RaceState() == GameState::Normal) ApplyTorque();
}

void PlayerEvent::Update() {
  ReadSpeed();
  // The state is read once per frame, so a win declared inside RaceFrame reaches the victory
  // checks below on the next frame.
  const GameState state = RaceState();
  if (state == GameState::Normal) RaceFrame();
  // Unlike the main car, only a car with every wheel off the ground is caught.
  const bool noneGrounded = !wheelFDIsGrounded && !wheelFEIsGrounded && !wheelTDIsGrounded && !wheelTEIsGrounded;
  if (state != GameState::Victory && noneGrounded) BalanceCorrection();
  EngineSoundFrame();
  SpeedEffect();
  if (state == GameState::Victory) VictoryHandling();
}

void PlayerEvent::OnVictory() {
  GameObject* snow = GameObject::FindWithTag(kSnowTag);
  Camera* camera = Camera::main();
  if (snow && camera) snow->transform().SetParent(&camera->transform());
}

void PlayerEvent::FinishFailed() {
  // Sequences are stopped before Defeat, so that one started by Defeat itself would not be cut
  // off.
  StopAllTimedSequences();
  Defeat();
}

}  // namespace rl::game
