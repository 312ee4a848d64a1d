/*
 * Plays one task, a race or a career, in a headless engine and prints its results as JSON lines;
 * it also converts a task to and from the JSON that travels to the child process. TaskRun makes a
 * temporary profile, installs the services, loads scene 0 and lets the autoplay driver play frame
 * by frame. PlayOneRace is the step both kinds share: a race task takes it once, a career repeats
 * it until one of its end conditions holds. A career's level, coins and play time are read from
 * the game's process-wide state.
 */
#include "tools/balance/balance_task.h"

#include "app/runs.h"
#include "game/core/game_manager.h"
#include "platform/app/engine.h"
#include "platform/app/launch_options.h"
#include "platform/app/script_runner.h"
#include "platform/time/time.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <ostream>
#include <sstream>

namespace rl::tools {

namespace {

/// Every task starts its local clock here, so the time away is the pattern's alone.
constexpr const char* kClockStart = "2026-06-01 08:00:00";
/// Unscaled seconds one race may take, menus, panels and videos included.
constexpr double kRaceLimitSeconds = 600.0;

const char* KindName(TaskKind kind) {
  return kind == TaskKind::Race ? "race" : "career";
}

/// A fresh data directory, removed with the task.
struct TempProfile {
  std::filesystem::path path;
  TempProfile() {
    std::string name = (std::filesystem::temp_directory_path() / "redline-balance-XXXXXX").string();
    // mkdtemp fills in the X's in place; on failure path stays empty, which Run checks and the
    // destructor takes as nothing to remove.
    if (::mkdtemp(name.data())) path = name;
  }
  ~TempProfile() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  TempProfile(const TempProfile&) = delete;
  TempProfile& operator=(const TempProfile&) = delete;
};

// Rounds to milliseconds, 83.45678 to 83.457. A negative time means there is none and becomes
// null, which is an empty cell in the CSV.
nlohmann::json Seconds(double s) {
  return s >= 0.0 ? nlohmann::json(std::round(s * 1000.0) / 1000.0) : nlohmann::json(nullptr);
}

/// The columns every race has, sweeps and careers alike.
nlohmann::json RaceColumns(const game::AutoplayRace& r) {
  // The gap is the player's time minus the rival's: a win in 20.5 s against 21.25 s gives -0.75
  // with a winner time of 20.5, a loss in 22 s gives 0.75 with 21.25. It is null unless both times
  // are known.
  const double winner = r.won ? r.raceTime : r.rivalTime;
  const bool gapKnown = r.raceTime >= 0.0 && r.rivalTime >= 0.0;
  return {{"level", r.level},
          {"outcome", r.won ? "won" : "lost"},
          {"place", r.place},
          {"racers", r.racers},
          {"prize", r.prize},
          {"race_time_s", Seconds(r.raceTime)},
          {"winner_time_s", Seconds(winner)},
          {"gap_to_winner_s", gapKnown ? nlohmann::json(std::round((r.raceTime - r.rivalTime) * 1000.0) / 1000.0)
                                       : nlohmann::json(nullptr)},
          {"top_speed_kmh", std::round(r.topSpeedKmh * 10.0f) / 10.0},
          {"shifts", r.shifts},
          {"over_revs", r.overRevs}};
}

// CareersCsv finds these values by the same names, after lifting them out of the career's ledger
// entry.
nlohmann::json LedgerJson(const game::AutoplayLedger& l) {
  return {{"prizes", l.prizes},
          {"rewards", l.rewards},
          {"offline", l.offline},
          {"purchases", l.purchases},
          {"ads_watched", l.adsWatched},
          {"upgrades_bought", l.upgradesBought},
          {"cars_unlocked", l.carsUnlocked}};
}

class TaskRun {
 public:
  TaskRun(const BalanceTask& task, std::ostream& out, std::ostream& err) : task_(task), out_(out), err_(err) {}

  int Run() {
    // Declared before the engine and services, so it is destroyed after them and the directory is
    // there for as long as they live.
    TempProfile profile;
    if (profile.path.empty()) {
      err_ << "redline balance: no temporary data directory can be made\n";
      return 2;
    }
    LaunchOptions options;
    options.headless = true;
    options.profileDir = profile.path.string();
    options.remoteConfigPath = task_.remoteConfig;
    options.seed = task_.seed;
    options.adsResult = "finished";
    options.now = kClockStart;
    app::RunServices services;
    Engine engine;
    if (!app::InstallServices(engine, options, services)) return 2;
    ScriptRunner runner(engine, options.frameDt, scriptOut_, err_);
    // The prefs are set before scene 0 is loaded, so the game starts from them; a career skips
    // this and begins with the empty profile.
    if (task_.kind == TaskKind::Race && Script(runner, RaceProfile()) != 0) return 2;
    engine.world().LoadSceneNow(0);
    game::Autoplay& driver = game::InstallAutoplay(engine);
    game::AutoplayPlan plan;
    plan.strategy = task_.kind == TaskKind::Career ? task_.strategy : game::AutoplayStrategy::Never;
    plan.adProbability = task_.kind == TaskKind::Career ? task_.ads : 0.0;
    plan.seed = task_.seed;
    driver.SetPlan(plan);
    const int status = task_.kind == TaskKind::Race ? RaceTask(runner, driver) : CareerTask(runner, driver);
    engine.Quit();
    return status;
  }

 private:
  int Script(ScriptRunner& runner, const std::string& text) {
    std::istringstream script(text);
    return runner.Run(script, "balance");
  }

  std::string RaceProfile() const {
    std::ostringstream s;
    s << "pref level " << task_.level << "\npref engineUpgrade " << task_.engine << "\npref transmissionUpgrade "
      << task_.transmission << "\npref carLocked_" << task_.car << " 1\npref selectedCarIndex " << task_.car << "\n";
    return s.str();
  }

  /// Plays until the driver has finished one more race and the next race's scene has begun, so
  /// that race's prize is paid. False when the game got stuck on the way.
  bool PlayOneRace(ScriptRunner& runner, game::Autoplay& driver, int racesBefore) {
    // 600 s at 60 frames a second make 36000 frames, after which the race counts as stuck.
    const int limit = static_cast<int>(kRaceLimitSeconds / (1.0 / 60.0));
    for (int frame = 0; frame < limit; ++frame) {
      // racesBefore must equal the races already handled: with a lower number the test could pass
      // at once and the last race would be reported twice.
      if (driver.racesDone() > racesBefore && !driver.race().done) return true;
      if (driver.stuckAfterLine()) break;
      runner.RunFrames(1);
    }
    err_ << "redline balance: task " << task_.index << ": the game got stuck at level "
         << static_cast<int>(game::GameManager::Level) << " after " << racesBefore << " races\n";
    return false;
  }

  int RaceTask(ScriptRunner& runner, game::Autoplay& driver) {
    if (!PlayOneRace(runner, driver, 0)) return 1;
    nlohmann::json row = {{"task", task_.index},    {"race", 1},
                          {"seed", task_.seed},     {"car", task_.car},
                          {"engine", task_.engine}, {"transmission", task_.transmission}};
    // RaceColumns also sets level, from the driver's record; the line after puts back the task's
    // own, so the order of the two matters.
    row.update(RaceColumns(driver.lastRace()));
    row["level"] = task_.level;
    out_ << nlohmann::json{{"row", row}}.dump() << "\n";
    return 0;
  }

  int CareerTask(ScriptRunner& runner, game::Autoplay& driver) {
    int races = 0, tries = 0, lastLevel = -1;
    std::string end;
    while (end.empty()) {
      if (!PlayOneRace(runner, driver, races)) {
        // A stuck career still writes its summary and returns 0; the end entry is what tells.
        end = "stuck";
        break;
      }
      ++races;
      const game::AutoplayRace& r = driver.lastRace();
      // Counts tries in a row at one level: races at levels 5, 5, 5, 6 give 1, 2, 3, 1.
      tries = r.level == lastLevel ? tries + 1 : 1;
      lastLevel = r.level;
      nlohmann::json row = {{"task", task_.index},
                            {"race", races},
                            {"strategy", game::AutoplayStrategyName(task_.strategy)},
                            {"seed", task_.seed},
                            {"try", tries},
                            {"coins", r.coins},
                            {"coins_after", static_cast<int>(game::GameManager::TotalCoin)},
                            {"engine", r.engine},
                            {"transmission", r.transmission},
                            {"third", r.third},
                            {"car", r.car},
                            {"ads_watched", r.adsWatched},
                            {"play_time_min", std::round(Time::unscaledTime / 60.0 * 1000.0) / 1000.0}};
      row.update(RaceColumns(r));
      out_ << nlohmann::json{{"row", row}}.dump() << "\n";
      // The order settles which end is reported when several hold. With targetLevel 60 the career
      // ends when the level becomes 61; a win on try 30 of 30 does not stall, since only a loss
      // can. Away comes last, so no time passes once the career is over: with maxRaces 400 and
      // awayEvery 10, race 400 ends it without a break.
      if (game::GameManager::Level > task_.targetLevel)
        end = "reached";
      else if (races >= task_.maxRaces)
        end = "race limit";
      else if (!r.won && tries >= task_.stallTries)
        end = "stalled";
      else if (task_.awayEvery > 0 && races % task_.awayEvery == 0 && Away(runner) != 0)
        end = "stuck";
    }
    const nlohmann::json summary = {{"task", task_.index},
                                    {"strategy", game::AutoplayStrategyName(task_.strategy)},
                                    {"seed", task_.seed},
                                    {"end", end},
                                    {"races", races},
                                    {"level", static_cast<int>(game::GameManager::Level)},
                                    {"final_coins", static_cast<int>(game::GameManager::TotalCoin)},
                                    {"play_time_min", std::round(Time::unscaledTime / 60.0 * 1000.0) / 1000.0},
                                    {"ledger", LedgerJson(driver.ledger())}};
    out_ << nlohmann::json{{"career", summary}}.dump() << "\n";
    return 0;
  }

  /// The player puts the phone away and comes back later through the start screen.
  int Away(ScriptRunner& runner) {
    std::ostringstream s;
    // The time away goes in as whole seconds, 1.5 h as 5400, before scene 0 is loaded. A script
    // that fails returns nonzero, and CareerTask then ends the career as stuck.
    s << "clock advance " << static_cast<long long>(std::llround(task_.awayHours * 3600.0)) << "\nload 0\n";
    return Script(runner, s.str());
  }

  const BalanceTask& task_;
  std::ostream& out_;
  std::ostream& err_;
  // Takes what the script runner prints, so that out_ carries JSON lines only.
  std::ostringstream scriptOut_;
};

}  // namespace

nlohmann::json TaskToJson(const BalanceTask& t) {
  // Only the fields of the task's kind are written, and TaskFromJson asks for exactly those, so a
  // new field has to be added in both.
  nlohmann::json doc = {
      {"kind", KindName(t.kind)}, {"index", t.index}, {"seed", t.seed}, {"remoteConfig", t.remoteConfig}};
  if (t.kind == TaskKind::Race) {
    doc.update({{"level", t.level}, {"car", t.car}, {"engine", t.engine}, {"transmission", t.transmission}});
  } else {
    doc.update({{"strategy", game::AutoplayStrategyName(t.strategy)},
                {"ads", t.ads},
                {"targetLevel", t.targetLevel},
                {"maxRaces", t.maxRaces},
                {"stallTries", t.stallTries},
                {"awayEvery", t.awayEvery},
                {"awayHours", t.awayHours}});
  }
  return doc;
}

bool TaskFromJson(const nlohmann::json& doc, BalanceTask& t, std::string& error) {
  try {
    // at() throws on a missing key and get() on a wrong type, and the catch turns either into the
    // error text; fields read before that stay changed in t.
    const std::string kind = doc.at("kind").get<std::string>();
    if (kind != "race" && kind != "career") throw std::runtime_error("kind '" + kind + "'");
    t.kind = kind == "race" ? TaskKind::Race : TaskKind::Career;
    t.index = doc.at("index").get<int>();
    t.seed = doc.at("seed").get<uint64_t>();
    t.remoteConfig = doc.at("remoteConfig").get<std::string>();
    if (t.kind == TaskKind::Race) {
      t.level = doc.at("level").get<int>();
      t.car = doc.at("car").get<int>();
      t.engine = doc.at("engine").get<int>();
      t.transmission = doc.at("transmission").get<int>();
      return true;
    }
    const auto strategy = game::ParseAutoplayStrategy(doc.at("strategy").get<std::string>());
    if (!strategy) throw std::runtime_error("strategy");
    t.strategy = *strategy;
    t.ads = doc.at("ads").get<double>();
    t.targetLevel = doc.at("targetLevel").get<int>();
    t.maxRaces = doc.at("maxRaces").get<int>();
    t.stallTries = doc.at("stallTries").get<int>();
    t.awayEvery = doc.at("awayEvery").get<int>();
    t.awayHours = doc.at("awayHours").get<double>();
    return true;
  } catch (const std::exception& e) {
    error = std::string("not a balance task: ") + e.what();
    return false;
  }
}

int RunBalanceTask(const BalanceTask& task, std::ostream& out, std::ostream& err) {
  return TaskRun(task, out, err).Run();
}

}  // namespace rl::tools
