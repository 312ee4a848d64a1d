// Peak resident memory of the game as players and tools run it: a windowed race at the game's
// 540 × 1170 (needs a display), a headless autoplay race, and the race scene reloaded 100 times,
// whose peak must not grow past that of 10 reloads. Each runs the real game in its own process.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

/// A fresh profile folder, removed at the end.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::string dir = (std::filesystem::temp_directory_path() / "redline-memory-XXXXXX").string();
    if (::mkdtemp(dir.data())) path = dir;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

/// Peak resident set of the game run with `args` in MB, or a negative number when it failed.
double PeakMegabytes(std::vector<std::string> args) {
  const TempFolder profile;
  if (profile.path.empty()) return -1.0;
  args.insert(args.begin(), {REDLINE_BINARY, "--profile", profile.path.string()});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return -1.0;
  if (pid == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDOUT_FILENO);
    ::dup2(quiet, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // the kernel counts kB
}

/// A script file in `folder` with the given lines.
std::filesystem::path Script(const TempFolder& folder, const std::string& name, const std::string& lines) {
  std::filesystem::path path = folder.path / (name + ".txt");
  std::ofstream(path) << lines;
  return path;
}

/// A script that reloads the race scene `count` times, a frame each.
std::filesystem::path ReloadScript(const TempFolder& folder, int count) {
  std::string lines = "frames 2\n";
  for (int i = 0; i < count; ++i) lines += "load 1\nframes 1\n";
  return Script(folder, "reload" + std::to_string(count), lines);
}

void Report(benchmark::State& state, const char* counter, double megabytes) {
  if (megabytes < 0.0) state.SkipWithError("the game did not run to its end");
  state.counters[counter] = megabytes;
}

void BM_PeakMemoryWindowed(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  const TempFolder scripts;
  double peak = -1.0;
  // Ten seconds of frames: the pre-race screen, the start and the race at speed. A script steps the
  // frames at a fixed time, so a slow machine plays the same ten seconds as a fast one.
  const std::filesystem::path tenSeconds = Script(scripts, "frames", "frames 600\n");
  for (auto _ : state)
    peak = PeakMegabytes({"--window", "540x1170", "--autoplay", "--seed", "7", "--script", tenSeconds.string()});
  Report(state, "peak_MB", peak);
}
BENCHMARK(BM_PeakMemoryWindowed)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeakMemoryHeadless(benchmark::State& state) {
  double peak = -1.0;
  for (auto _ : state) peak = PeakMegabytes({"--headless", "--autoplay"});
  Report(state, "peak_MB", peak);
}
BENCHMARK(BM_PeakMemoryHeadless)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeakMemoryOver100Reloads(benchmark::State& state) {
  const TempFolder scripts;
  double after10 = -1.0, after100 = -1.0;
  for (auto _ : state) {
    after10 = PeakMegabytes({"--headless", "--script", ReloadScript(scripts, 10).string()});
    after100 = PeakMegabytes({"--headless", "--script", ReloadScript(scripts, 100).string()});
  }
  Report(state, "peak_MB", after100);
  if (after10 >= 0.0 && after100 >= 0.0) state.counters["growth_MB"] = after100 - after10;
}
BENCHMARK(BM_PeakMemoryOver100Reloads)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
