// A player's first car bought in the shop, played by the game itself: the smoke script that opens
// the shop from level 2, unlocks the last locked ordinary car, picks it and races with it.
#include "scenario/headless_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace rl::testing {
namespace {

TEST(ShopScript, TheCarUnlockedInTheShopIsTheCarThatRaces) {
  std::ifstream file(SHOP_SCRIPT);
  std::stringstream script;
  script << file.rdbuf();
  ASSERT_FALSE(script.str().empty()) << SHOP_SCRIPT;
  const HeadlessRun run = RunRedline("--seed 11", script.str());
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

}  // namespace
}  // namespace rl::testing
