#include "game/autoplay/autoplay.h"

#include "game/controls/lever_race.h"
#include "game/controls/shift_knob.h"
#include "game/controls/small_circle.h"
#include "game/core/game_manager.h"
#include "game/race/level_manager.h"
#include "game/vehicle/enemy.h"
#include "game/vehicle/player.h"
#include "platform/app/automation.h"
#include "platform/app/script_runner.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_automation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>

namespace rl::game {

namespace {

/// A swipe long enough for one gear step on the swipe panel, pixels along each axis.
constexpr float kSwipePx = 120.0f;
/// Seconds (unscaled) a lever move may take before the driver tries again.
constexpr double kShiftPatience = 0.6;

double Now() {
  return static_cast<double>(Time::unscaledTime);
}

/// The active widget NAME, or null.
GameObject* Widget(const std::string& name) {
  std::string error;
  return FindActiveWidget(name, error);
}

/// The car's top gear: five, or up to eight with the transmission upgrade.
int TopGear() {
  const int t = GameManager::TransmissionUpgrade;
  return t >= 1 && t <= 3 ? t + 5 : 5;
}

/// Slots from the knob's slot to the slot of `gear` along the gate, the first one excluded;
/// empty when the gate does not lead there.
std::vector<SmallCircle*> GatePath(SmallCircle& from, int gear) {
  std::map<SmallCircle*, SmallCircle*> cameFrom{{&from, nullptr}};
  std::deque<SmallCircle*> open{&from};
  while (!open.empty()) {
    SmallCircle* at = open.front();
    open.pop_front();
    if (at->index == gear && at != &from) {
      std::vector<SmallCircle*> path;
      for (SmallCircle* s = at; s != &from; s = cameFrom[s]) path.push_back(s);
      std::reverse(path.begin(), path.end());
      return path;
    }
    for (const Ref<SmallCircle>& next : at->gidilebilecekYollar) {
      SmallCircle* n = next.get();
      if (!n || !n->gameObject().activeInHierarchy() || cameFrom.count(n)) continue;
      cameFrom[n] = at;
      open.push_back(n);
    }
  }
  return {};
}

/// How hard gear `gear` pulls at the car's speed: its torque curve there times the gear's
/// adjustment, as the drivetrain weighs it.
float Pull(const Player& player, int gear) {
  const auto& record = player._vehicleTorque;
  const float adjustment = gear < kRecordGears ? record.manualAdjustmentOfTorques[gear - 1] : 1.0f;
  return record.gears[gear - 1].Evaluate(player.KMh / record.speedOfGear) * adjustment;
}

std::unique_ptr<Autoplay>& Installed() {
  static std::unique_ptr<Autoplay> installed;
  return installed;
}

}  // namespace

Autoplay::Autoplay(Engine& engine) : engine_(engine) {
  engine.AddSystem(this);
}

Autoplay::~Autoplay() {
  // Handed back mid-stroke, the finger is lifted so the script's own touches find the screen free.
  if (EventSystem* es = EventSystem::current(); es && !gesture_.empty() && es->pendingPointerDown()) {
    es->InjectPointer(es->pendingPointerPosition(), false);
    es->InjectPointerLeave();
  }
  if (Engine::CurrentOrNull() == &engine_) engine_.RemoveSystem(this);
}

void Autoplay::FixedStepsDone(float) {
  Observe();
  EventSystem* es = EventSystem::current();
  if (!es) return;
  if (!gesture_.empty()) {
    for (const Sample& s : gesture_.front()) {
      es->InjectPointer(s.at, s.down);
      if (s.leave) es->InjectPointerLeave();
    }
    gesture_.pop_front();
    return;
  }
  // A finger of the script or the window is on the screen: wait for it to lift.
  if (es->pendingPointerDown()) return;
  Decide();
}

void Autoplay::Observe() {
  LevelManager* manager = LevelManager::instance;
  if (manager != raceOf_.get()) {
    raceOf_ = manager;
    race_ = AutoplayRace{};
    race_.level = GameManager::Level;
    startTime_ = -1.0;
    overRevSince_ = -1.0;
    pendingGear_ = -1;
    reading_.clear();
  }
  if (!manager || race_.done) return;
  const Player* player = Player::instance;
  if (LevelManager::gameState == GameState::Normal && !manager->isPlayerFinishLine) {
    if (startTime_ < 0.0) {
      startTime_ = Time::timeAsDouble;
      race_.racers = 1 + static_cast<int>(Object::FindObjectsOfType<Enemy>().size());
    }
    if (player && race_.raceTime < 0.0) race_.topSpeedKmh = std::max(race_.topSpeedKmh, player->KMh);
  }
  if (player && manager->finishLine && race_.raceTime < 0.0 && startTime_ >= 0.0 &&
      player->transform().position().z >= manager->finishLine->transform().position().z) {
    race_.raceTime = Time::timeAsDouble - startTime_;
    crossedAt_ = Now();
  }
  if (manager->isPlayerFinishLine && race_.place == 0) {
    race_.place = manager->playerFinishIndex + 1;
    race_.won = LevelManager::gameState == GameState::Victory;
  }
}

bool Autoplay::stuckAfterLine() const {
  return !race_.done && race_.raceTime >= 0.0 && Now() - crossedAt_ > kAfterLinePatience;
}

void Autoplay::Decide() {
  if (!LevelManager::instance) return;
  // An advertisement covers the screen: a player waits it out rather than tapping through it.
  if (Widget("AdOverlay")) return;
  switch (LevelManager::gameState) {
    case GameState::BeforeStart:
      // The event popup covers the menu once a launch while the event runs; the driver stays in the race.
      if (Widget("eventPopupPanel")) {
        TapWhenRead("eventPopupPanelClose");
        return;
      }
      // The name entry comes before the race on its level; the race screen waits for the tap.
      if (GameObject* namePanel = Widget("enterNamePanel")) {
        // Typed as the script's `type` does, so the field's change makes the submit button usable;
        // the driver keeps the player's name.
        auto* field = namePanel->GetComponentInChildren<InputField>();
        if (field && field->text().empty() && field->IsInteractable())
          field->SetText(static_cast<std::string>(GameManager::Username));
        TapWhenRead("submitButton");
        return;
      }
      if (TapWhenRead("ttpPanel") != Read::Absent) return;
      Shifting();  // in gear before the green light; on level 1 the lever starts the race
      return;
    case GameState::Normal:
      // Only the lever is looked at every frame; the free nitro offer is checked now and then.
      if (Time::frameCount % 15 == 0 && TapWhenRead("freeGameplayNitroButton") != Read::Absent) return;
      Shifting();
      return;
    default:
      break;
  }
  // The end of a race: the slow-motion finish, the offer of a new car, the result panel, the
  // failure panels.
  if (NitroTapping()) return;
  if (TapWhenRead("NewCarPanelOk") != Read::Absent || TapWhenRead("newCarPanelNoTh") != Read::Absent) return;
  // The ways out of a race, each leaving it behind once tapped.
  const std::pair<const char*, bool> exits[] = {{"noThanksVictoryButton", true},
                                                {"noThanksFailedButton", false},
                                                {"explodeTryAgainButton", false},
                                                {"fuelTryAgainButton", false}};
  for (const auto& [name, won] : exits) {
    if (!Widget(name)) continue;
    if (TapWhenRead(name) == Read::Tapped) FinishRace((won && Player::instance) ? Player::instance->levelMoney : 0);
    return;
  }
}

Autoplay::Read Autoplay::TapWhenRead(const std::string& name) {
  GameObject* go = Widget(name);
  if (!go) {
    if (reading_ == name) reading_.clear();
    return Read::Absent;
  }
  if (auto* control = go->GetComponent<Selectable>(); control && !control->IsInteractable()) return Read::Absent;
  if (reading_ != name) {
    reading_ = name;
    readingSince_ = Now();
  }
  if (Now() - readingSince_ + 1e-6 < kReactionSeconds) return Read::Reading;
  reading_.clear();
  Tap(WidgetCentre(*go));
  return Read::Tapped;
}

bool Autoplay::TapNow(const std::string& name) {
  GameObject* go = Widget(name);
  if (!go) return false;
  Tap(WidgetCentre(*go));
  return true;
}

void Autoplay::Tap(Vector2 at) {
  // Pressed and lifted within one input step, so between frames the pointer is free for a script.
  gesture_.push_back({Sample{at, true, false}, Sample{at, false, true}});
}

void Autoplay::Stroke(Vector2 from, const std::vector<Vector2>& points) {
  gesture_.push_back({Sample{from, true, false}});
  Vector2 at = from;
  Frame frame;
  for (const Vector2& target : points) {
    const Vector2 leg = target - at;
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(leg) / kDragStepPx)));
    for (int i = 1; i <= steps; ++i) {
      frame.push_back(Sample{at + leg * (static_cast<float>(i) / static_cast<float>(steps)), true, false});
      if (frame.size() == 2) gesture_.push_back(std::exchange(frame, {}));
    }
    at = target;
  }
  if (!frame.empty()) gesture_.push_back(std::move(frame));
  gesture_.push_back({Sample{at, false, true}});
}

bool Autoplay::ShiftTo(int gear) {
  Player* player = Player::instance;
  ShiftKnob* knob = ShiftKnob::instance;
  if (!player || !knob || !knob->gameObject().activeInHierarchy()) return false;
  const int from = player->currentGear;
  switch (GameManager::DriveMode) {
    case kDragDrive: {
      GameObject* knobWidget = Widget("Knob");
      SmallCircle* on = knob->currentSmallCircle.get();
      if (!knobWidget || !on) return false;
      std::vector<Vector2> points;
      for (SmallCircle* slot : GatePath(*on, gear)) points.push_back(WidgetCentre(slot->gameObject()));
      if (points.empty()) return false;
      Stroke(WidgetCentre(*knobWidget), points);
      return true;
    }
    case kSwipeDrive: {
      GameObject* panel = Widget("inputPanelM");
      if (!panel || gear == from || from < 1) return false;
      // The zig-zag: odd gears above, even below, each next gear to the right.
      const float dx = gear > from ? kSwipePx : -kSwipePx;
      const float dy = (from % 2 == 1) ? -kSwipePx : kSwipePx;
      const Vector2 start = WidgetCentre(*panel) - Vector2(dx, dy) * 0.5f;
      Stroke(start, {start + Vector2(dx, dy)});
      return true;
    }
    default:  // both tap drives: the slot of the gear
      return TapNow("Slot" + std::to_string(gear));
  }
}

void Autoplay::Shifting() {
  Player* player = Player::instance;
  if (!player || !ShiftKnob::instance) return;
  const int gear = player->currentGear;
  if (pendingGear_ >= 0) {
    if (gear != pendingGear_ && Now() - pendingSince_ < kShiftPatience) return;
    pendingGear_ = -1;
  }
  if (player->changinGearsAuto) return;
  int target = gear;
  if (gear == 0) {
    target = 1;
  } else if (PlayerDriveMain::InTables(gear) && LevelManager::gameState == GameState::Normal) {
    const auto& record = player->_vehicleTorque;
    const float r = RawGearRatio(record, gear, player->KMh);
    // Over-revving is fine for a moment; the warning comes after a second of it.
    if (r <= kOverRevRatio)
      overRevSince_ = -1.0;
    else if (overRevSince_ < 0.0)
      overRevSince_ = Time::timeAsDouble;
    const bool overRevLong = overRevSince_ >= 0.0 && Time::timeAsDouble - overRevSince_ >= kOverRevSeconds;
    if (gear < TopGear() && (r >= kShiftUpRatio || overRevLong ||
                             (Pull(*player, gear + 1) >= Pull(*player, gear) &&
                              RawGearRatio(record, gear + 1, player->KMh) > kShiftDownRatio)))
      target = gear + 1;
    else if (r < kShiftDownRatio && gear > 1)
      target = gear - 1;
  }
  if (target == gear || !ShiftTo(target)) return;
  pendingGear_ = target;
  pendingSince_ = Now();
}

bool Autoplay::NitroTapping() {
  GameObject* panel = Widget("nitroPanel");
  if (!panel) return false;
  if (lastNitroTap_ >= 0.0 && Now() - lastNitroTap_ + 1e-6 < kNitroTapSeconds) return true;
  // The panel's tap button; the panel itself while it has none.
  GameObject* target = panel;
  for (Button* button : panel->GetComponentsInChildren<Button>())
    if (button->IsInteractable()) {
      target = &button->gameObject();
      break;
    }
  Tap(WidgetCentre(*target));
  lastNitroTap_ = Now();
  return true;
}

void Autoplay::FinishRace(int prize) {
  if (race_.done) return;
  race_.prize = prize;
  race_.done = true;
  last_ = race_;
  ++racesDone_;
}

std::string Autoplay::ResultLine() const {
  const AutoplayRace& r = last_;
  char line[200];
  std::snprintf(line, sizeof line,
                "autoplay: level %d, place %d of %d (%s), prize %d, race time %.2f s, top speed %.0f km/h", r.level,
                r.place, r.racers, r.won ? "won" : "lost", r.prize, r.raceTime, r.topSpeedKmh);
  return line;
}

Autoplay& InstallAutoplay(Engine& engine) {
  std::unique_ptr<Autoplay>& installed = Installed();
  if (!installed) installed = std::make_unique<Autoplay>(engine);
  return *installed;
}

Autoplay* InstalledAutoplay() {
  return Installed().get();
}

void RegisterAutoplayAutomation(Engine& engine) {
  Automation& automation = engine.automation();
  automation.AddCommand("autoplay", "autoplay on|off", [](const ScriptLine& line, ScriptRunner& runner) {
    if (line.args.size() != 1 || (line.args[0] != "on" && line.args[0] != "off"))
      throw ScriptError(2, "usage: autoplay on|off");
    if (line.args[0] == "on")
      InstallAutoplay(runner.engine());
    else
      Installed().reset();
  });
  automation.AddState("autoplay", [] {
    const Autoplay* driver = InstalledAutoplay();
    if (!driver) return nlohmann::json(nullptr);
    const AutoplayRace& r = driver->race();
    return nlohmann::json{{"racesDone", driver->racesDone()},
                          {"level", r.level},
                          {"racers", r.racers},
                          {"place", r.place},
                          {"won", r.won},
                          {"prize", r.prize},
                          {"raceTime", r.raceTime},
                          {"topSpeedKmh", r.topSpeedKmh},
                          {"done", r.done}};
  });
}

}  // namespace rl::game
