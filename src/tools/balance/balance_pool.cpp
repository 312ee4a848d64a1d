/*
 * Starts one child process per task, at most jobs at a time, and gathers what the children print
 * in a single loop. Spawn connects each child's output and error output to pipes; RunPool polls
 * all of them, parses complete output lines as JSON, keeps the end of the error text and collects
 * the child once both pipes are at their end. A task that cannot start or exits badly becomes a
 * failure text and the others go on. Progress writes to standard error.
 */
#include "tools/balance/balance_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

extern char** environ;

namespace rl::tools {

namespace {

/// Last bytes of a task's error output kept for the report of a failure.
constexpr size_t kErrorTail = 2000;
/// Seconds between progress lines when the progress does not go to a terminal.
constexpr double kLogEvery = 10.0;

struct Child {
  pid_t pid = -1;
  int out = -1, err = -1;
  size_t task = 0;
  std::string outBuffer, errTail;
};

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Rounds before choosing the form, so 3599.6 s reads 1h00m; 125 s reads 2m05s. Show passes -1 when
// it cannot tell yet, which gives "?".
std::string Clock(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) return "?";
  const long long s = std::llround(seconds);
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%lldh%02lldm", s / 3600, s / 60 % 60);
  else
    std::snprintf(text, sizeof text, "%lldm%02llds", s / 60, s % 60);
  return text;
}

class Progress {
 public:
  Progress(size_t tasks, long long raceTotal) : tasks_(tasks), raceTotal_(raceTotal), tty_(::isatty(2)) {}

  void Show(size_t tasksDone, long long races, bool last) {
    const double now = Now();
    if (!last && now - shown_ < (tty_ ? 0.25 : kLogEvery)) return;
    shown_ = now;
    const double elapsed = now - start_;
    const double rate = elapsed > 0.0 ? races / elapsed : 0.0;
    // With 300 of 1200 races done in 60 s the rate is 5 and 900 / 5 gives 180 s left. Without a
    // race total the tasks are used: 2 of 8 done in 60 s gives 60 * 6 / 2, also 180 s.
    double left = 0.0;
    if (raceTotal_ > 0)
      left = rate > 0.0 ? (raceTotal_ - races) / rate : -1.0;
    else
      left = tasksDone > 0 ? elapsed * static_cast<double>(tasks_ - tasksDone) / tasksDone : -1.0;
    char line[200];
    if (raceTotal_ > 0)
      std::snprintf(line, sizeof line, "balance: %lld/%lld races, %.1f races/s, %s left", races, raceTotal_, rate,
                    Clock(left).c_str());
    else
      std::snprintf(line, sizeof line, "balance: %zu/%zu careers, %lld races, %.1f races/s, %s left", tasksDone, tasks_,
                    races, rate, Clock(left).c_str());
    if (tty_)
      std::cerr << "\r" << line << "\033[K" << (last ? "\n" : "") << std::flush;
    else
      std::cerr << line << "\n";
  }

 private:
  size_t tasks_;
  long long raceTotal_;
  bool tty_;
  double start_ = Now();
  // Far in the past, so the first call to Show prints at once.
  double shown_ = -1e9;
};

bool Spawn(const std::string& program, const BalanceTask& task, Child& child) {
  int out[2], err[2];
  // Close-on-exec keeps a child from inheriting the pipe ends of others; a stray write end would
  // hold back end of file on that pipe. The dup2 actions below make copies 1 and 2, which stay
  // open in the child.
  if (::pipe2(out, O_CLOEXEC) != 0) return false;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  const std::string doc = TaskToJson(task).dump();
  // The task travels as one argument: no shell ever reads it.
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("balance"),
                             const_cast<char*>("task"), const_cast<char*>(doc.c_str()), nullptr};
  const int failed = posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  if (failed != 0) {
    ::close(out[0]);
    ::close(err[0]);
    return false;
  }
  child.out = out[0];
  child.err = err[0];
  return true;
}

}  // namespace

std::string ProgramPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("redline") : self.string();
}

PoolResult RunPool(const std::string& program, const std::vector<BalanceTask>& tasks, int jobs, long long raceTotal) {
  PoolResult result;
  // Indexed by position in tasks, not by BalanceTask::index, which in a shard can differ.
  result.lines.resize(tasks.size());
  Progress progress(tasks.size(), raceTotal);
  const double start = Now();
  std::vector<Child> running;
  size_t next = 0, done = 0;
  auto takeLines = [&](Child& c) {
    size_t end;
    // A read may end in the middle of a line; the rest stays in outBuffer until its newline comes.
    while ((end = c.outBuffer.find('\n')) != std::string::npos) {
      nlohmann::json doc = nlohmann::json::parse(c.outBuffer.substr(0, end), nullptr, false);
      c.outBuffer.erase(0, end + 1);
      if (doc.is_discarded()) continue;
      if (doc.contains("row")) ++result.races;
      result.lines[c.task].push_back(std::move(doc));
    }
  };
  while (done < tasks.size()) {
    while (next < tasks.size() && static_cast<int>(running.size()) < jobs) {
      Child child;
      child.task = next;
      if (!Spawn(program, tasks[next], child)) {
        result.failures.push_back("task " + std::to_string(tasks[next].index) + ": cannot start " + program + ": " +
                                  std::strerror(errno));
        ++done;
      } else {
        running.push_back(std::move(child));
      }
      ++next;
    }
    // With jobs at least 1, nothing running here means no remaining task could start, so the outer
    // loop ends.
    if (running.empty()) continue;
    std::vector<pollfd> fds;
    for (const Child& c : running) {
      fds.push_back({c.out, POLLIN, 0});
      fds.push_back({c.err, POLLIN, 0});
    }
    ::poll(fds.data(), fds.size(), 250);
    char buffer[65536];
    for (size_t i = 0; i < running.size(); ++i) {
      Child& c = running[i];
      for (int which = 0; which < 2; ++which) {
        // fds was built from running in the same order, two entries per child, so running must not
        // change before this loop is over. Reading only where poll saw something keeps one silent
        // child from blocking the rest.
        int& fd = which == 0 ? c.out : c.err;
        if (fd < 0 || !(fds[2 * i + which].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
          if (which == 0) {
            c.outBuffer.append(buffer, static_cast<size_t>(n));
            takeLines(c);
          } else {
            c.errTail.append(buffer, static_cast<size_t>(n));
            if (c.errTail.size() > kErrorTail) c.errTail.erase(0, c.errTail.size() - kErrorTail);
          }
        } else if (n == 0 || errno != EINTR) {
          ::close(fd);
          // poll ignores negative descriptors, and the collecting loop below takes -1 on both as
          // the end of the child's output.
          fd = -1;
        }
      }
    }
    // Backwards, so that erasing entry i does not shift those still to be visited.
    for (size_t i = running.size(); i-- > 0;) {
      Child& c = running[i];
      if (c.out >= 0 || c.err >= 0) continue;
      int status = 0;
      ::waitpid(c.pid, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string why = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                            : "killed by signal " + std::to_string(WTERMSIG(status));
        result.failures.push_back("task " + std::to_string(tasks[c.task].index) + " (" +
                                  TaskToJson(tasks[c.task]).dump() + "): " + why + "\n" + c.errTail);
      }
      ++done;
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
    progress.Show(done, result.races, false);
  }
  progress.Show(done, result.races, true);
  result.seconds = Now() - start;
  return result;
}

}  // namespace rl::tools
