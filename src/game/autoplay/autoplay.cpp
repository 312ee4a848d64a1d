#include "game/autoplay/autoplay.h"

#include "game/controls/shift_knob.h"
#include "game/core/game_manager.h"
#include "game/event/car/player_event.h"
#include "game/event/event_rules.h"
#include "game/event/hud_event.h"
#include "game/event/lever/shift_knob_event.h"
#include "game/offline/offline_hud.h"
#include "game/race/level_manager.h"
#include "game/upgrades/upgrade_table.h"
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
#include <memory>
#include <utility>

namespace rl::game {

namespace {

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

/// How hard gear `gear` pulls at the car's speed.
template <class Drive>
float Pull(const Drive& car, int gear) {
  return GearPull(car._vehicleTorque, gear, car.KMh);
}

/// The gear a good player wants now: into gear at the start, up as soon as the next gear pulls
/// at least as hard (or the engine has over-revved a while), down when the gear is far too high.
/// `overRevSince` is the game time the engine went over the over-rev ratio, negative below it.
template <class Drive>
int TargetGear(const Drive& car, bool racing, int topGear, double& overRevSince) {
  const int gear = car.currentGear;
  if (gear == 0) return 1;
  if (!PlayerDriveMain::InTables(gear) || !racing) return gear;
  const auto& record = car._vehicleTorque;
  const float r = RawGearRatio(record, gear, car.KMh);
  // Over-revving is fine for a moment; the warning comes after a second of it.
  if (r <= Autoplay::kOverRevRatio)
    overRevSince = -1.0;
  else if (overRevSince < 0.0)
    overRevSince = Time::timeAsDouble;
  const bool overRevLong = overRevSince >= 0.0 && Time::timeAsDouble - overRevSince >= Autoplay::kOverRevSeconds;
  if (gear < topGear && (r >= Autoplay::kShiftUpRatio || overRevLong ||
                         (Pull(car, gear + 1) >= Pull(car, gear) &&
                          RawGearRatio(record, gear + 1, car.KMh) > Autoplay::kShiftDownRatio)))
    return gear + 1;
  if (r < Autoplay::kShiftDownRatio && gear > 1) return gear - 1;
  return gear;
}

/// Joining the event now costs neither coins nor a video: a group already joined, or a free
/// first entry.
bool EventJoinIsFree() {
  const event_rules::Join join = event_rules::JoinFor(event_rules::ProfileStanding(event_rules::RemoteJoinTuning()));
  return join == event_rules::Join::Race || join == event_rules::Join::Free;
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
  if (Engine::CurrentOrNull() == &engine_) engine_.RemoveSystem(this);
}

void Autoplay::FixedStepsDone(float) {
  Observe();
  EventSystem* es = EventSystem::current();
  if (!es) return;
  if (finger_.FeedFrame()) return;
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
    offersDecided_.clear();
    shopVisited_ = shopBought_ = false;
    lastGear_ = 0;
    lastRatio_ = 0.0f;
  }
  if (Widget("AdOverlay")) lastOverlaySeen_ = Now();
  if (tripleAsked_) CreditTriple();
  if (!manager || race_.done) return;
  const Player* player = Player::instance;
  if (LevelManager::gameState == GameState::Normal && !manager->isPlayerFinishLine) {
    if (startTime_ < 0.0) {
      startTime_ = Time::timeAsDouble;
      rivals_.clear();
      for (Enemy* rival : Object::FindObjectsOfType<Enemy>()) rivals_.emplace_back(rival);
      race_.racers = 1 + static_cast<int>(rivals_.size());
      race_.coins = GameManager::TotalCoin;
      race_.engine = GameManager::EngineUpgrade;
      race_.transmission = GameManager::TransmissionUpgrade;
      race_.third = UpgradeLevel(ThirdSlotUpgrade(GameManager::OfflineOrCooler));
      race_.car = GameManager::SelectedCarIndex;
    }
    if (player && race_.raceTime < 0.0) {
      race_.topSpeedKmh = std::max(race_.topSpeedKmh, player->KMh);
      CountGearWork(*player);
    }
  }
  const float finishZ = manager->finishLine ? manager->finishLine->transform().position().z : 0.0f;
  if (player && manager->finishLine && race_.raceTime < 0.0 && startTime_ >= 0.0 &&
      player->transform().position().z >= finishZ) {
    race_.raceTime = Time::timeAsDouble - startTime_;
    crossedAt_ = Now();
  }
  if (manager->finishLine && race_.rivalTime < 0.0 && startTime_ >= 0.0)
    for (const Ref<Enemy>& rival : rivals_)
      if (rival && rival->gameObject().activeInHierarchy() && rival->transform().position().z >= finishZ) {
        race_.rivalTime = Time::timeAsDouble - startTime_;
        break;
      }
  if (manager->isPlayerFinishLine && race_.place == 0) {
    race_.place = manager->playerFinishIndex + 1;
    race_.won = LevelManager::gameState == GameState::Victory;
  }
}

bool Autoplay::stuckAfterLine() const {
  return !race_.done && race_.raceTime >= 0.0 && Now() - crossedAt_ > kAfterLinePatience;
}

void Autoplay::CountGearWork(const Player& player) {
  // The lever passes neutral on its way between two gears: a shift is a higher gear than the last one.
  const int gear = player.currentGear;
  if (gear >= 1) {
    if (gear > lastGear_ && lastGear_ >= 1) ++race_.shifts;
    lastGear_ = gear;
  }
  const float r = PlayerDriveMain::InTables(gear) ? RawGearRatio(player._vehicleTorque, gear, player.KMh) : 0.0f;
  if (r > kOverRevRatio && lastRatio_ <= kOverRevRatio) ++race_.overRevs;
  lastRatio_ = r;
}

void Autoplay::Decide() {
  // An advertisement covers the screen: a player waits it out rather than tapping through it.
  if (Widget("AdOverlay")) return;
  if (HUDevent::instance) {
    DecideEvent();
    return;
  }
  if (!LevelManager::instance) {
    StartScreen();
    return;
  }
  if (tripleAsked_) return;
  switch (LevelManager::gameState) {
    case GameState::BeforeStart:
      // The event popup covers the menu once a launch while the event runs; the driver joins
      // when that asks for no coins and no video, else stays in the race.
      if (Widget("eventPopupPanel")) {
        TapWhenRead(EventJoinIsFree() ? "JoinEvent" : "eventPopupPanelClose");
        return;
      }
      // The event's logo leads in, too, while it is open.
      if (Widget("EventOpenBadge") && EventJoinIsFree() && TapWhenRead("eventLogoButton") != Read::Absent) return;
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
      if (Buying()) return;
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
  if (Widget("newCarPanelClaim") && Offered("newCarPanelClaim")) {
    if (TapWhenRead("newCarPanelClaim") == Read::Tapped) {
      ++ledger_.adsWatched;
      ++ledger_.carsUnlocked;
    }
    return;
  }
  if (TapWhenRead("NewCarPanelOk") != Read::Absent || TapWhenRead("newCarPanelNoTh") != Read::Absent) return;
  const int money = Player::instance ? Player::instance->levelMoney : 0;
  if (Widget("noThanksVictoryButton")) {
    if (Widget("watchAdsButton") && Offered("watchAdsButton")) {
      if (TapWhenRead("watchAdsButton") == Read::Tapped) {
        tripleAsked_ = true;
        tripleAskedAt_ = Now();
        coinsBeforeTriple_ = GameManager::TotalCoin;
        tripleMoney_ = money;
      }
      return;
    }
    if (TapWhenRead("noThanksVictoryButton") == Read::Tapped) {
      ledger_.prizes += money;
      FinishRace(money);
    }
    return;
  }
  if (Widget("speedUpTryAgainButton") && Offered("speedUpTryAgainButton")) {
    if (TapWhenRead("speedUpTryAgainButton") == Read::Tapped) {
      ++ledger_.adsWatched;
      FinishRace(0);
    }
    return;
  }
  // The ways out of a lost race, each leaving it behind once tapped.
  for (const char* name : {"noThanksFailedButton", "explodeTryAgainButton", "fuelTryAgainButton"}) {
    if (!Widget(name)) continue;
    if (TapWhenRead(name) == Read::Tapped) FinishRace(0);
    return;
  }
}

void Autoplay::CreditTriple() {
  const int64_t paid = static_cast<int64_t>(GameManager::TotalCoin) - coinsBeforeTriple_;
  if (paid >= 3 * static_cast<int64_t>(tripleMoney_)) {
    tripleAsked_ = false;
    ++ledger_.adsWatched;
    ledger_.prizes += tripleMoney_;
    ledger_.rewards += 2 * static_cast<int64_t>(tripleMoney_);
    FinishRace(3 * tripleMoney_);
    return;
  }
  // No video came, or it was not watched to the end: the collect button is still there.
  if (Now() - std::max(tripleAskedAt_, lastOverlaySeen_) > kVideoPatience) tripleAsked_ = false;
}

void Autoplay::DecideEvent() {
  // The lobby: in while joining is free, else back to the main race.
  if (Widget("eventPanel")) {
    TapWhenRead(EventJoinIsFree() ? "startButton" : "eventPanelClose");
    return;
  }
  const CarRace* race = CarRace::Event();
  const GameState state = race ? race->gameState() : GameState::BeforeStart;
  if (state == GameState::BeforeStart || state == GameState::Normal) {
    ShiftingEvent();
    return;
  }
  if (NitroTapping()) return;
  if (TapWhenRead("newCarPanelOk") != Read::Absent) return;
  for (const char* exit : {"noThanksVictoryButton", "noThanksFailedButton"})
    if (Widget(exit)) {
      if (TapWhenRead(exit) == Read::Tapped) ++eventRacesDone_;
      return;
    }
}

void Autoplay::ShiftingEvent() {
  PlayerEvent* car = PlayerEvent::instance;
  if (!car || !ShiftKnobEvent::instance) return;
  const int gear = car->currentGear;
  if (!ShiftSettled(gear) || car->changinGearsAuto) return;
  // The event lever ends where its layout ends, whatever the transmission upgrade.
  int top = 1;
  while (top < kRecordGears && Widget("Slot" + std::to_string(top + 1))) ++top;
  const CarRace* race = CarRace::Event();
  const int target = TargetGear(*car, race && race->gameState() == GameState::Normal, top, overRevSince_);
  if (target == gear) return;
  GameObject* slot = Widget("Slot" + std::to_string(target));
  if (!slot) return;
  // The event always runs in easy tap drive: a tap on the gear's slot.
  finger_.Tap(WidgetCentre(*slot));
  pendingGear_ = target;
  pendingSince_ = Now();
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
  finger_.Tap(WidgetCentre(*go));
  return Read::Tapped;
}

bool Autoplay::ShiftSettled(int gear) {
  if (pendingGear_ >= 0) {
    if (gear != pendingGear_ && Now() - pendingSince_ < kShiftPatience) return false;
    pendingGear_ = -1;
  }
  return true;
}

void Autoplay::Shifting() {
  Player* player = Player::instance;
  if (!player || !ShiftKnob::instance) return;
  const int gear = player->currentGear;
  if (!ShiftSettled(gear) || player->changinGearsAuto) return;
  const int target =
      TargetGear(*player, LevelManager::gameState == GameState::Normal, FingerGestures::TopGear(), overRevSince_);
  if (target == gear || !finger_.Shift(target)) return;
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
  finger_.Tap(WidgetCentre(*target));
  lastNitroTap_ = Now();
  return true;
}

void Autoplay::FinishRace(int prize) {
  if (race_.done) return;
  race_.prize = prize;
  race_.adsWatched = ledger_.adsWatched - adsAtLastRace_;
  adsAtLastRace_ = ledger_.adsWatched;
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
                          {"eventRacesDone", driver->eventRacesDone()},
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
