/*
 * Turns a command line into numbered race or career tasks, runs this shard's share of them in a
 * pool of processes, and writes the collected results with optional charts. RunBalance picks the
 * command: race and career go through RunLab, merge joins the JSON of finished shards, and task
 * runs one task given as JSON in this process. RunLab and Merge both end in Finish. A bad argument
 * is thrown as BadOption from wherever it is found and becomes exit status 2, while a run that
 * fails gives 1.
 */
#include "tools/balance/balance_lab.h"

#include "game/localization/asset_path.h"
#include "sdk/remote_sources.h"
#include "tools/balance/balance_output.h"
#include "tools/balance/balance_pool.h"
#include "tools/balance/balance_task.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

// POSIX leaves it to the program to declare this; DrawCharts hands it on so the chart script gets
// the same environment.
extern char** environ;

namespace rl::tools {

namespace {

/// Bounds that keep a run finite: a sweep larger than this would not end in any useful time.
constexpr long long kMaxTasks = 10'000'000;
// These limits hold option by option and fit an int, which the casts after parsing rely on. What
// several options multiply to is checked against kMaxTasks in AllTasks.
constexpr int kMaxLevel = 100'000;
constexpr int kMaxSeeds = 100'000;
constexpr int kMaxJobs = 4096;
constexpr int kMaxCareerRaces = 1'000'000;

// Thrown by the parsing and loading steps and caught in RunBalance, which prints `what` and
// returns 2.
struct BadOption {
  std::string what;
};

// True when the whole text is one number: "12x", "+5", " 5", an empty text and a number too big
// for long long all fail. `out` may already hold 12 after "12x", so it means nothing on false.
bool ParseWhole(const std::string& text, long long& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// std::stod throws on a text with no number or one out of range, hence the catch. It also accepts
// "inf" and "nan", which isfinite turns away.
bool ParseNumber(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// `lo` and `hi` must lie within int, since the checked value is cast to it.
int Whole(const std::string& option, const std::string& text, long long lo, long long hi) {
  long long n = 0;
  if (!ParseWhole(text, n) || n < lo || n > hi)
    throw BadOption{option + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                    ", not '" + text + "'"};
  return static_cast<int>(n);
}

/// "1-10,20,30": numbers and ranges, in the order given.
std::vector<int> WholeList(const std::string& option, const std::string& text, int lo, int hi) {
  std::vector<int> list;
  size_t start = 0;
  // Running while start <= size gives an empty text or a trailing comma one last empty item, which
  // ParseWhole refuses. For "1-3,7" the items are "1-3" (start 0) and "7" (start 4); start then
  // becomes 6, past the size of 5, and the list is 1, 2, 3, 7.
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, comma - start);
    // Searched from the second character, so a leading minus belongs to the number: "-5" is read
    // as -5 and then refused by the range check.
    const size_t dash = item.find('-', 1);
    const std::string what = option + " takes numbers and ranges from " + std::to_string(lo) + " to " +
                             std::to_string(hi) + " such as 1-10,20, not '" + text + "'";
    long long a = 0, b = 0;
    if (dash == std::string::npos) {
      if (!ParseWhole(item, a)) throw BadOption{what};
      b = a;
    } else if (!ParseWhole(item.substr(0, dash), a) || !ParseWhole(item.substr(dash + 1), b)) {
      throw BadOption{what};
    }
    // Comes before the length check, so that b - a + 1 there is a small positive number. A
    // backward range such as 5-3 is refused; a repeated number is kept and runs again.
    if (a < lo || b > hi || a > b) throw BadOption{what};
    if (static_cast<long long>(list.size()) + (b - a + 1) > kMaxTasks) throw BadOption{option + " is too long"};
    for (long long n = a; n <= b; ++n) list.push_back(static_cast<int>(n));
    start = comma + 1;
  }
  return list;
}

// Options of both kinds in one place; those of the other kind keep their defaults, because
// ParseLab refuses to set them.
struct LabOptions {
  TaskKind kind = TaskKind::Career;
  std::vector<int> levels;  // a sweep's levels
  std::vector<int> cars{0}, engines{0}, transmissions{0};
  int seeds = 1;
  std::vector<game::AutoplayStrategy> strategies{game::AutoplayStrategy::EngineFirst};
  // The level that ends a career; a race sweep uses `levels` instead.
  int targetLevel = 60;
  double ads = 0.0;
  int maxRaces = 400;
  int stallTries = 30;
  int awayEvery = 0;
  double awayHours = 0.0;
  std::string remoteConfig;
  // 0 means not given: RunLab then takes the number of hardware threads.
  int jobs = 0;
  // Counted from 1, as in K/N; 1 of 1 is the whole run.
  int shard = 1, shards = 1;
  std::string out;
  bool charts = true;
};

// An option that belongs to the other kind falls through to the unknown-option error, so "--cars"
// under career is refused, not ignored. When an option is repeated, the last one counts.
LabOptions ParseLab(TaskKind kind, const std::vector<std::string>& args) {
  LabOptions o;
  o.kind = kind;
  o.levels = kind == TaskKind::Race ? WholeList("--levels", "1-60", 1, kMaxLevel) : std::vector<int>{};
  bool levelsGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` on to the value, so the loop does not read it as an option. `a` still refers to
    // the option's own name afterwards, which the error messages need.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw BadOption{"option " + a + " needs a value"};
      return args[++i];
    };
    const bool race = kind == TaskKind::Race, career = !race;
    if (a == "--levels") {
      levelsGiven = true;
      // The same option has two meanings: a list of levels to sweep for races, one level to reach
      // for a career.
      if (race)
        o.levels = WholeList(a, value(), 1, kMaxLevel);
      else
        o.targetLevel = Whole(a, value(), 1, kMaxLevel);
    } else if (a == "--seeds") {
      o.seeds = Whole(a, value(), 1, kMaxSeeds);
    } else if (race && a == "--cars") {
      o.cars = WholeList(a, value(), 0, 14);
    } else if (race && a == "--engine") {
      o.engines = WholeList(a, value(), 0, 20);
    } else if (race && a == "--transmission") {
      o.transmissions = WholeList(a, value(), 0, 3);
    } else if (career && a == "--strategy") {
      const std::string text = value();
      // The given list replaces the default engine-first instead of adding to it. An empty name,
      // as after a trailing comma, is passed to the parser like any other.
      o.strategies.clear();
      size_t start = 0;
      while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string name = text.substr(start, comma - start);
        const auto strategy = game::ParseAutoplayStrategy(name);
        if (!strategy) throw BadOption{"--strategy takes " + game::AutoplayStrategyNames() + ", not '" + name + "'"};
        o.strategies.push_back(*strategy);
        start = comma + 1;
      }
    } else if (career && a == "--ads") {
      const std::string text = value();
      if (!ParseNumber(text, o.ads) || o.ads < 0.0 || o.ads > 1.0)
        throw BadOption{"--ads takes a chance from 0 to 1, not '" + text + "'"};
    } else if (career && a == "--max-races") {
      o.maxRaces = Whole(a, value(), 1, kMaxCareerRaces);
    } else if (career && a == "--stall") {
      o.stallTries = Whole(a, value(), 1, kMaxCareerRaces);
    } else if (career && a == "--away") {
      const std::string text = value();
      const size_t colon = text.find(':');
      const std::string what = "--away takes RACES:HOURS (after every RACES races, HOURS away), not '" + text + "'";
      long long every = 0;
      // "5:8" gives every = 5 and awayHours = 8. Hours may be fractional, up to a year (8760); the
      // race count must be whole and at least 1.
      if (colon == std::string::npos || !ParseWhole(text.substr(0, colon), every) ||
          !ParseNumber(text.substr(colon + 1), o.awayHours) || every < 1 || every > kMaxCareerRaces ||
          o.awayHours < 0.0 || o.awayHours > 24.0 * 365.0)
        throw BadOption{what};
      o.awayEvery = static_cast<int>(every);
    } else if (a == "--remote-config") {
      o.remoteConfig = value();
    } else if (a == "--jobs") {
      o.jobs = Whole(a, value(), 1, kMaxJobs);
    } else if (a == "--shard") {
      const std::string text = value();
      const size_t slash = text.find('/');
      long long k = 0, n = 0;
      // "2/4" gives k = 2 and n = 4. The upper bound on n, with k <= n, keeps both within int for
      // the casts below.
      if (slash == std::string::npos || !ParseWhole(text.substr(0, slash), k) ||
          !ParseWhole(text.substr(slash + 1), n) || n < 1 || n > kMaxTasks || k < 1 || k > n)
        throw BadOption{"--shard takes K/N with 1 <= K <= N, not '" + text + "'"};
      o.shard = static_cast<int>(k);
      o.shards = static_cast<int>(n);
    } else if (a == "--out") {
      o.out = value();
    } else if (a == "--no-charts") {
      o.charts = false;
    } else {
      throw BadOption{"unknown option '" + a + "' (see redline balance --help)"};
    }
  }
  (void)levelsGiven;
  if (o.out.empty()) o.out = kind == TaskKind::Race ? "balance-race" : "balance-career";
  return o;
}

/// The remote values a run uses: --remote-config, else $REDLINE_REMOTE_CONFIG as the game would
/// read it. A file the game would refuse is a bad option, not a run on the defaults.
nlohmann::json RemoteValues(std::string& path) {
  // `path` goes in as the option's text and comes out as the file really used, or empty for none.
  // An environment variable set to an empty text counts as not set.
  if (path.empty())
    if (const char* env = std::getenv("REDLINE_REMOTE_CONFIG"); env && *env) path = env;
  nlohmann::json values = nlohmann::json::object();
  if (path.empty()) return values;
  std::string error;
  const std::optional<std::vector<RemotePair>> pairs = ReadRemoteConfigFile(path, error);
  if (!pairs) throw BadOption{"--remote-config " + path + ": " + error};
  // A null stays in the record as JSON null, so it can be told from a key the file does not have.
  for (const auto& [key, value] : *pairs) values[key] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // The tasks carry this path to other processes, and an absolute one does not depend on their
  // working directory. If it cannot be worked out, the path stays as given.
  if (!ec) path = absolute.string();
  return values;
}

// The record of what shaped the numbers, stored with the results. Jobs, shard and output name are
// left out, so shards started with the same options and the same remote file record the same
// settings.
nlohmann::json Settings(const LabOptions& o, const nlohmann::json& remote) {
  nlohmann::json s = {{"kind", o.kind == TaskKind::Race ? "race" : "career"},
                      {"seeds", o.seeds},
                      {"remote_config", o.remoteConfig},
                      {"remote_values", remote}};
  if (o.kind == TaskKind::Race) {
    s.update({{"levels", o.levels}, {"cars", o.cars}, {"engine", o.engines}, {"transmission", o.transmissions}});
  } else {
    std::vector<std::string> names;
    // Stored by name, so the record stays readable without the enum.
    for (game::AutoplayStrategy st : o.strategies) names.push_back(game::AutoplayStrategyName(st));
    s.update({{"strategies", names},
              {"levels", o.targetLevel},
              {"ads", o.ads},
              {"max_races", o.maxRaces},
              {"stall_tries", o.stallTries},
              {"away_every_races", o.awayEvery},
              {"away_hours", o.awayHours}});
  }
  return s;
}

// Builds the list of the whole run, whatever the shard. Since each shard builds the same list from
// the same options, an index means the same task in all of them.
std::vector<BalanceTask> AllTasks(const LabOptions& o) {
  std::vector<BalanceTask> tasks;
  // The index is the position in the full list, so tasks must be added in a fixed order and
  // through here.
  auto add = [&](BalanceTask t) {
    t.index = static_cast<int>(tasks.size());
    t.remoteConfig = o.remoteConfig;
    tasks.push_back(t);
  };
  long long count = static_cast<long long>(o.seeds);
  if (o.kind == TaskKind::Race)
    count *= static_cast<long long>(o.levels.size() * o.cars.size() * o.engines.size() * o.transmissions.size());
  else
    count *= static_cast<long long>(o.strategies.size());
  // Checked before any task is built. 60 levels x 15 cars x 21 engine levels x 4 transmissions is
  // 75,600 races per seed: 10 seeds give 756,000 and pass, 200 give 15,120,000 and are refused.
  if (count > kMaxTasks)
    throw BadOption{"the run has " + std::to_string(count) + " tasks, more than " + std::to_string(kMaxTasks) +
                    ": split it or make it smaller"};
  if (o.kind == TaskKind::Race) {
    // The seed changes fastest, so the seeds of one setup sit side by side. Reordering these loops
    // renumbers the tasks and changes which shard runs which; shards made before and after would
    // not fit together.
    for (int level : o.levels)
      for (int car : o.cars)
        for (int engine : o.engines)
          for (int transmission : o.transmissions)
            for (int seed = 1; seed <= o.seeds; ++seed) {
              BalanceTask t;
              t.kind = TaskKind::Race;
              t.seed = static_cast<uint64_t>(seed);
              t.level = level;
              t.car = car;
              t.engine = engine;
              t.transmission = transmission;
              add(t);
            }
  } else {
    // With two strategies and three seeds, indexes 0 to 2 are the first strategy and 3 to 5 the
    // second.
    for (game::AutoplayStrategy strategy : o.strategies)
      for (int seed = 1; seed <= o.seeds; ++seed) {
        BalanceTask t;
        t.kind = TaskKind::Career;
        t.seed = static_cast<uint64_t>(seed);
        t.strategy = strategy;
        t.ads = o.ads;
        t.targetLevel = o.targetLevel;
        t.maxRaces = o.maxRaces;
        t.stallTries = o.stallTries;
        t.awayEvery = o.awayEvery;
        t.awayHours = o.awayHours;
        add(t);
      }
  }
  return tasks;
}

/// The chart script shipped with the game: tools/ beside its assets, in a build tree and an
/// installed copy alike.
std::filesystem::path ChartScript() {
  std::error_code ec;
  const std::filesystem::path script = game::AssetRoot() / ".." / "tools" / "balance_charts.py";
  const std::filesystem::path found = std::filesystem::canonical(script, ec);
  // canonical fails when the script is not there; the plain path is returned then, and the failure
  // shows as the interpreter's exit status.
  return ec ? script : found;
}

/// Draws the charts of PREFIX.csv into PREFIX-charts/ with the chart script; its exit status.
int DrawCharts(const std::string& prefix) {
  // A full path, because posix_spawn does not search PATH.
  const std::string python = "/usr/bin/python3";
  const std::string script = ChartScript().string();
  const std::string csv = prefix + ".csv", json = prefix + ".json", dir = prefix + "-charts";
  // The array borrows from the strings above, which must outlive the spawn call. The casts are
  // there because posix_spawn takes pointers to non-const char; the null marks the end.
  std::vector<char*> argv = {const_cast<char*>(python.c_str()), const_cast<char*>(script.c_str()),
                             const_cast<char*>(csv.c_str()),    const_cast<char*>("--settings"),
                             const_cast<char*>(json.c_str()),   const_cast<char*>("--out"),
                             const_cast<char*>(dir.c_str()),    nullptr};
  pid_t pid = -1;
  // posix_spawn returns an error number, 0 for success. With no file actions the script shares
  // this program's output streams.
  if (posix_spawn(&pid, python.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    std::cerr << "redline balance: cannot start " << python << " for the charts (scripts/setup installs it)\n";
    return 1;
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A script ended by a signal has no exit status and counts as 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int Finish(const LabResult& result, const std::string& prefix, bool charts) {
  std::string error;
  // Must come before the charts: DrawCharts passes the script the .csv and .json written here.
  if (!WriteResult(result, prefix, error)) {
    std::cerr << "redline balance: " << error << "\n";
    return 1;
  }
  std::cerr << "balance: wrote " << prefix << ".csv and " << prefix << ".json\n";
  // One shard of several holds just part of the rows, so its charts are skipped.
  if (!charts || result.shards > 1) return 0;
  const int status = DrawCharts(prefix);
  // Missing charts make the exit status 1, but the .csv and .json already written stay.
  if (status != 0) {
    std::cerr << "redline balance: the charts were not drawn (status " << status << ")\n";
    return 1;
  }
  std::cerr << "balance: charts in " << prefix << "-charts/index.html\n";
  return 0;
}

int RunLab(TaskKind kind, const std::vector<std::string>& args) {
  LabOptions o = ParseLab(kind, args);
  // Must run before AllTasks: it settles o.remoteConfig, which AllTasks copies into each task.
  const nlohmann::json remote = RemoteValues(o.remoteConfig);
  const std::vector<BalanceTask> all = AllTasks(o);
  std::vector<BalanceTask> mine;
  // Shards take turns through the list: 2/4 gets indexes 1, 5, 9 and so on. Together the N shards
  // cover each index exactly once, and a shard beyond the last task gets none.
  for (const BalanceTask& t : all)
    if (t.index % o.shards == o.shard - 1) mine.push_back(t);
  // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
  const int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // A race task is one race, so the total is known beforehand; how many races a career takes is
  // not, and 0 is passed.
  PoolResult pool =
      RunPool(ProgramPath(), mine, jobs, kind == TaskKind::Race ? static_cast<long long>(mine.size()) : 0);
  // Multiplying by 10, rounding and dividing keeps one decimal: 12.34 becomes 12.3. A run of zero
  // seconds shows a rate of 0 instead of dividing by zero.
  std::cerr << "balance: " << pool.races << " races in " << std::round(pool.seconds * 10.0) / 10.0 << " s on " << jobs
            << " jobs (" << (pool.seconds > 0.0 ? std::round(pool.races / pool.seconds * 10.0) / 10.0 : 0.0)
            << " races/s)\n";
  // One failed task is enough to stop here, before anything is written, so results with gaps never
  // reach the output files.
  if (!pool.failures.empty()) {
    for (const std::string& f : pool.failures) std::cerr << "redline balance: " << f << "\n";
    std::cerr << "redline balance: " << pool.failures.size() << " of " << mine.size() << " tasks failed\n";
    return 1;
  }
  LabResult result;
  result.settings = Settings(o, remote);
  // The size of the whole run, not of this share: each of 4 shards of a 100-task run records 100
  // while running 25.
  result.tasks = static_cast<int>(all.size());
  result.shard = o.shard;
  result.shards = o.shards;
  for (const std::vector<nlohmann::json>& lines : pool.lines)
    for (const nlohmann::json& line : lines) {
      // A line may carry a row, a career or both; a line with neither adds nothing.
      if (line.contains("row")) result.rows.push_back(line["row"]);
      if (line.contains("career")) result.careers.push_back(line["career"]);
    }
  return Finish(result, o.out, o.charts);
}

// Whatever is not --out or --no-charts is taken as the name of a shard's JSON file, and the shards
// are joined in the order given.
int Merge(const std::vector<std::string>& args) {
  std::string out = "balance-merged";
  bool charts = true;
  std::vector<LabResult> shards;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out") {
      if (i + 1 >= args.size()) throw BadOption{"option --out needs a value"};
      out = args[++i];
      continue;
    }
    if (args[i] == "--no-charts") {
      charts = false;
      continue;
    }
    std::ifstream file(args[i], std::ios::binary);
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value and is
    // reported below as a bad option.
    const nlohmann::json doc = nlohmann::json::parse(file, nullptr, false);
    LabResult shard;
    std::string error;
    // ResultFromJson runs just on a document that parsed, so an empty `error` here means the file
    // could not be read as JSON.
    if (!file || doc.is_discarded() || !ResultFromJson(doc, shard, error))
      throw BadOption{args[i] + ": " + (error.empty() ? "not a JSON file" : error)};
    shards.push_back(std::move(shard));
  }
  LabResult merged;
  std::string error;
  if (!MergeResults(shards, merged, error)) throw BadOption{"merge: " + error};
  return Finish(merged, out, charts);
}

// Runs a single task in this process, with results on stdout and messages on stderr, and returns
// that task's own status. The usage text does not list this command.
int Task(const std::vector<std::string>& args) {
  if (args.size() != 1) throw BadOption{"usage: redline balance task JSON"};
  const nlohmann::json doc = nlohmann::json::parse(args[0], nullptr, false);
  BalanceTask task;
  std::string error;
  if (doc.is_discarded() || !TaskFromJson(doc, task, error)) throw BadOption{error.empty() ? "task: not JSON" : error};
  return RunBalanceTask(task, std::cout, std::cerr);
}

}  // namespace

// The ranges and defaults in this text are written out by hand; change them together with
// LabOptions and ParseLab.
std::string BalanceUsage() {
  return R"(usage: redline balance race|career|merge [options]

Plays headless races and careers on every core and writes PREFIX.csv, PREFIX.json and charts
(PREFIX-charts/index.html). The same seeds give the same numbers whatever --jobs or --shard.

redline balance race      one race per level x car x engine x transmission x seed, from a profile set to it
  --levels LIST           levels, such as 1-60 or 5,10,15 (default 1-60)
  --cars LIST             player cars 0-14 (default 0)
  --engine LIST           engine upgrade levels 0-20 (default 0)
  --transmission LIST     transmission upgrade levels 0-3 (default 0)

redline balance career    a player from a fresh profile who plays in order and retries
  --strategy LIST         engine-first, cheapest-first, save-for-transmission, never (default engine-first)
  --levels N              the career ends once level N is won (default 60)
  --ads P                 chance of watching each rewarded video offered (default 0)
  --away RACES:HOURS      after every RACES races the player is away HOURS (offline earnings)
  --max-races N           ... or after N races (default 400)
  --stall N               ... or after N tries at one level (default 30)

both:
  --seeds N               seeds 1..N (default 1)
  --remote-config FILE    remote values for every race (a file the game would refuse: exit 2)
  --jobs N                processes at once (default: every core)
  --shard K/N             only every N-th task, starting at the K-th; merge the N outputs
  --out PREFIX            output files (default balance-race or balance-career)
  --no-charts             no charts

redline balance merge [--out PREFIX] SHARD.json...
                          the whole run from the JSON of all its shards
)";
}

// Just BadOption is handled here; another exception passes on to the caller.
int RunBalance(const std::vector<std::string>& args) {
  try {
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
      std::cout << BalanceUsage();
      // The same text either way, but a call with no command is an error (2), while asking for
      // help is not (0).
      return args.empty() ? 2 : 0;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "race") return RunLab(TaskKind::Race, rest);
    if (args[0] == "career") return RunLab(TaskKind::Career, rest);
    if (args[0] == "merge") return Merge(rest);
    if (args[0] == "task") return Task(rest);
    throw BadOption{"unknown balance command '" + args[0] + "': race, career or merge"};
  } catch (const BadOption& bad) {
    std::cerr << "redline balance: " << bad.what << "\n";
    return 2;
  }
}

}  // namespace rl::tools
