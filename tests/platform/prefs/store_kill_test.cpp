// A process killed while writing the profile loses nothing it had acknowledged.
#include "platform/prefs/preference_store.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace rl {
namespace {

constexpr int kKeys = 1000;

// Each key's value, of all three types, so every kind of write is exercised.
PrefValue ValueFor(int i, int round) {
  switch (i % 3) {
    case 0:
      return i * 7 + round;
    case 1:
      return static_cast<float>(i) + 0.25f * static_cast<float>(round);
    default:
      return "value-" + std::to_string(i) + "-" + std::to_string(round);
  }
}

std::string KeyFor(int i) {
  return "key_" + std::to_string(i);
}

// The child: writes every key, acknowledging each on the pipe once Set has returned.
[[noreturn]] void WriteKeys(const fs::path& dir, int ackFd, int round) {
  auto store = PreferenceStore::Open(dir);
  if (!store) _exit(3);
  for (int i = 0; i < kKeys; ++i) {
    store->Set(KeyFor(i), ValueFor(i, round));
    if (store->failedWrites() != 0) _exit(4);
    if (write(ackFd, &i, sizeof i) != sizeof i) _exit(5);
  }
  _exit(0);
}

bool ReadAck(int fd, int& index) {
  size_t got = 0;
  char* out = reinterpret_cast<char*>(&index);
  while (got < sizeof index) {
    ssize_t n = read(fd, out + got, sizeof index - got);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

TEST(PreferenceStoreKill, EveryAcknowledgedWriteSurvivesSigkillAtARandomPoint) {
  std::string pattern = (fs::temp_directory_path() / "redline-kill-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::path dir = pattern;

  const unsigned seed = std::random_device{}();
  std::mt19937 pick(seed);
  SCOPED_TRACE("kill points drawn with seed " + std::to_string(seed));
  // Early, somewhere in the middle (three draws), and after the last write.
  std::vector<int> killAfter{1};
  for (int i = 0; i < 3; ++i) killAfter.push_back(std::uniform_int_distribution<int>(2, kKeys - 1)(pick));
  killAfter.push_back(kKeys);

  for (size_t round = 0; round < killAfter.size(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", kill after ack " + std::to_string(killAfter[round]));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteKeys(dir, fds[1], static_cast<int>(round));
    }
    close(fds[1]);

    int acknowledged = 0, index = -1;
    while (acknowledged < killAfter[round] && ReadAck(fds[0], index)) {
      ASSERT_EQ(index, acknowledged);
      ++acknowledged;
    }
    // Land the kill somewhere inside the next write rather than right at its start.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(pick)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
    // Acknowledgements already in the pipe were made before the kill, so they count too.
    while (ReadAck(fds[0], index)) {
      ASSERT_EQ(index, acknowledged);
      ++acknowledged;
    }
    close(fds[0]);

    std::string error;
    auto store = PreferenceStore::Open(dir, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(store->recoveryMessage().empty()) << store->recoveryMessage();
    EXPECT_TRUE(store->CheckIntegrity());
    for (int i = 0; i < acknowledged; ++i) {
      const PrefValue* found = store->Find(KeyFor(i));
      ASSERT_NE(found, nullptr) << KeyFor(i) << " of " << acknowledged << " acknowledged";
      ASSERT_EQ(*found, ValueFor(i, static_cast<int>(round))) << KeyFor(i);
    }
    // The write in flight may or may not have landed, but never as something else.
    if (acknowledged < kKeys) {
      const PrefValue* inFlight = store->Find(KeyFor(acknowledged));
      if (inFlight) {
        bool thisRound = *inFlight == ValueFor(acknowledged, static_cast<int>(round));
        bool earlierRound = false;
        for (int r = 0; r < static_cast<int>(round); ++r) earlierRound |= *inFlight == ValueFor(acknowledged, r);
        EXPECT_TRUE(thisRound || earlierRound);
      }
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace rl
