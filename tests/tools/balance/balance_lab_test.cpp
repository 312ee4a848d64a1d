// The balance lab through its command line: numbers that do not depend on how the work is split,
// a career whose coins add up, and inputs it must refuse clearly.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string err;
};

class BalanceLab : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "redline-balance-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    dir_ = name;
  }
  void TearDown() override { fs::remove_all(dir_); }

  /// `command` (the program and its arguments, already quoted) with its error output kept.
  Outcome Sh(const std::string& command) const {
    const fs::path err = dir_ / "err.txt";
    const int status = std::system((command + " >/dev/null 2>'" + err.string() + "' </dev/null").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(err)};
  }
  Outcome Balance(const std::string& args) const { return Sh(std::string("'") + REDLINE_EXE + "' balance " + args); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  fs::path dir_;
};

// Each race is a process of its own with its own seed, so the split of the work cannot show.
TEST_F(BalanceLab, ASweepGivesTheSameNumbersWhateverTheJobsOrShards) {
  const std::string sweep = "race --levels 1-3 --engine 0,20 --seeds 2 --no-charts ";
  ASSERT_EQ(Balance(sweep + "--jobs 1 --out '" + Path("one") + "'").exitCode, 0);
  ASSERT_EQ(Balance(sweep + "--jobs 6 --out '" + Path("six") + "'").exitCode, 0);
  ASSERT_EQ(Balance(sweep + "--jobs 3 --shard 2/3 --out '" + Path("s2") + "'").exitCode, 0);
  ASSERT_EQ(Balance(sweep + "--jobs 3 --shard 1/3 --out '" + Path("s1") + "'").exitCode, 0);
  ASSERT_EQ(Balance(sweep + "--jobs 3 --shard 3/3 --out '" + Path("s3") + "'").exitCode, 0);
  const std::string one = Slurp(Path("one.csv"));
  EXPECT_EQ(one, Slurp(Path("six.csv")));
  // 3 levels x 2 engine levels x 2 seeds, and the header.
  EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 13);

  const std::string shards = "'" + Path("s3.json") + "' '" + Path("s1.json") + "' '" + Path("s2.json") + "'";
  ASSERT_EQ(Balance("merge --no-charts --out '" + Path("merged") + "' " + shards).exitCode, 0);
  EXPECT_EQ(Slurp(Path("merged.csv")), one);
  EXPECT_EQ(Slurp(Path("merged.json")), Slurp(Path("one.json")));

  // A merge without every shard, or with one twice, is refused rather than written short.
  const Outcome partial =
      Balance("merge --no-charts --out '" + Path("bad") + "' '" + Path("s1.json") + "' '" + Path("s2.json") + "'");
  EXPECT_EQ(partial.exitCode, 2);
  EXPECT_NE(partial.err.find("shard 3/3 is missing"), std::string::npos) << partial.err;
  const Outcome twice =
      Balance("merge --no-charts --out '" + Path("bad") + "' " + shards + " '" + Path("s1.json") + "'");
  EXPECT_EQ(twice.exitCode, 2);
}

// A short career that buys, watches videos and is away between races: every coin it ends with
// is a prize, a reward or an offline earning, less what it paid.
TEST_F(BalanceLab, ACareersCoinsAddUp) {
  Write("remote.json", R"({"engineBombActive": false, "enemyCountInLevel": "0|1|1|1|1"})");
  const Outcome run = Balance(
      "career --strategy cheapest-first,engine-first --levels 4 --ads 0.5 --away 1:10 "
      "--seeds 1 --no-charts --remote-config '" +
      Path("remote.json") + "' --out '" + Path("career") + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::ifstream in(Path("career.json"));
  const nlohmann::json doc = nlohmann::json::parse(in);
  ASSERT_EQ(doc["careers"].size(), 2u);
  for (const nlohmann::json& c : doc["careers"]) {
    SCOPED_TRACE(c.dump());
    EXPECT_EQ(c["end"], "reached");
    const nlohmann::json& l = c["ledger"];
    EXPECT_GT(l["offline"].get<int>(), 0);
    EXPECT_GT(l["purchases"].get<int>(), 0);
    EXPECT_EQ(c["final_coins"].get<long long>(), l["prizes"].get<long long>() + l["offline"].get<long long>() +
                                                     l["rewards"].get<long long>() - l["purchases"].get<long long>());
  }
  // Every race of both careers is a row, in order.
  int races = 0;
  for (const nlohmann::json& c : doc["careers"]) races += c["races"].get<int>();
  EXPECT_EQ(doc["rows"].size(), static_cast<size_t>(races));
}

TEST_F(BalanceLab, RefusesARemoteConfigTheGameWouldNotRead) {
  for (const char* text : {"{\"engineBombActive\": fal", "[1, 2]", ""}) {
    SCOPED_TRACE(text);
    Write("broken.json", text);
    const Outcome run =
        Balance("career --no-charts --remote-config '" + Path("broken.json") + "' --out '" + Path("never") + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--remote-config " + Path("broken.json")), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(Path("never.csv")));
  }
  const Outcome missing = Balance("race --remote-config '" + Path("absent.json") + "'");
  EXPECT_EQ(missing.exitCode, 2);
}

TEST_F(BalanceLab, BadOptionsAreNamed) {
  const struct {
    const char* args;
    const char* says;
  } cases[] = {
      {"career --strategy fastest", "--strategy takes never, engine-first"},
      {"race --levels 0-3", "--levels takes numbers and ranges from 1"},
      {"race --shard 4/3", "--shard takes K/N"},
      {"career --away 5", "--away takes RACES:HOURS"},
      {"career --ads 1.5", "--ads takes a chance from 0 to 1"},
      {"sweep", "unknown balance command 'sweep'"},
  };
  for (const auto& c : cases) {
    const Outcome run = Balance(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
  }
}

TEST_F(BalanceLab, TheChartScriptNamesAMissingColumn) {
  Write("run.csv",
        "task,strategy,seed,race,outcome,coins,engine,transmission,play_time_min,race_time_s,"
        "winner_time_s\n0,never,1,1,won,0,0,0,0.5,12.1,12.1\n");
  const Outcome run = Sh(std::string("/usr/bin/python3 '") + REDLINE_CHART_SCRIPT + "' '" + Path("run.csv") +
                         "' --out '" + Path("charts") + "'");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("has no column 'level'"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(Path("charts/index.html")));
}

}  // namespace
