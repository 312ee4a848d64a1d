// The random unlock: what a draw costs, how it flashes, which car it unlocks, and when the button
// lets another one start.
#include "shop_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>

namespace rl::testing {
namespace {

// Plays the random draw in a simulated race scene at 60 frames a second and reads the result from
// the coins, the sent events, the tile colours and the stored car ownership. A test fills the
// profile, starts the scene, opens the shop, then starts a draw by the button or by calling
// RandomItemUnlocker directly. Payment, ownership and event come with the tap, while selection and
// confetti wait for the flashing to end or the shop to close. WatchFlashes therefore has to run in
// place of Run, because it moves the time on itself.
class DrawTest : public ShopTest {
 protected:
  /// Runs `seconds` and counts, per car, how often its tile lit up.
  std::map<int, int> WatchFlashes(double seconds) {
    std::map<int, int> flashes;
    std::map<int, bool> lit;
    // The cast cuts off decimals, so adding 0.5 rounds to the nearest frame: 2.9 s becomes 174.5
    // and then 174 frames.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      Run(1.0 / 60.0);
      for (const Ref<ShopItem>& item : shop().shopItems) {
        const bool on = item->tileImage()->color != shop().passiveColor;
        // Only the change from dark to lit counts, so a tile lit over several frames in a row adds
        // one. A car that stays dark gets no key, so comparing whole maps also proves that no
        // other tile flashed.
        if (on && !lit[item->index]) ++flashes[item->index];
        lit[item->index] = on;
      }
    }
    return flashes;
  }
};

TEST_F(DrawTest, AFullPoolDrawCostsOnceFlashesEveryTileThreeTimesThenUnlocksAndSelectsOneCar) {
  // 2500 coins leave 1500 after the 1000 paid, enough for a second draw, so the button going off
  // below is due to the running draw and not to the price.
  GameManager::TotalCoin = 2500;
  StartScene();
  OpenShop();
  ASSERT_TRUE(RandomButton()->interactable);

  TapRandom();
  EXPECT_EQ(GameManager::TotalCoin, 1500) << "paid as the draw starts";
  EXPECT_EQ(Sent("user_shop_newCarUnlock").size(), 1u);
  EXPECT_EQ(Sent("user_shop_newCarUnlock")[0].level, 2);
  EXPECT_EQ(hud().cashText->text, "1500");
  EXPECT_TRUE(shop().drawRunning());
  EXPECT_FALSE(RandomButton()->interactable) << "no second draw while this one flashes";

  // Five tiles, three passes of 0.2 s each: 3 s in all.
  const std::map<int, int> flashes = WatchFlashes(2.9);
  // At 2.9 s the last flash has begun but the draw has not ended; the 0.2 s that follow carry it
  // past 3 s.
  EXPECT_EQ(flashes, (std::map<int, int>{{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}));
  EXPECT_TRUE(shop().drawRunning());
  Run(0.2);
  ASSERT_FALSE(shop().drawRunning());

  std::set<int> unlocked;
  for (int car = 1; car <= 5; ++car)
    if (Owned(car)) unlocked.insert(car);
  ASSERT_EQ(unlocked.size(), 1u) << "one car for one payment";
  const int winner = *unlocked.begin();
  EXPECT_EQ(GameManager::SelectedCarIndex, winner);
  EXPECT_FALSE(Tile(winner).isLocked);
  EXPECT_EQ(ShownModel(), winner);
  EXPECT_EQ(PlacedCar(), "PlayerCar" + std::to_string(winner)) << "the car is rebuilt at once";
  for (const Ref<ParticleSystem>& confetti : shop().confettis) EXPECT_TRUE(confetti->isPlaying());
  EXPECT_EQ(GameManager::TotalCoin, 1500);
  EXPECT_TRUE(RandomButton()->interactable) << "1500 coins still cover a draw and four cars are left";
  EXPECT_EQ(shop().tempShopList.size(), 4u);
}

// `draws` predicts three things at once: the button is usable before the tap, one event is sent,
// and one more car is owned afterwards.
struct PoolCase {
  const char* name;
  std::vector<int> owned;  // besides car 0
  int coins;
  bool draws;
  int coinsAfter;
  bool usableAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const PoolCase& c, std::ostream* os) {
  *os << c.name;
}

class DrawPools : public DrawTest, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(DrawPools, ChargesOnlyWhenACarIsLeftAndTheCoinsCoverIt) {
  const PoolCase& c = GetParam();
  for (int car : c.owned) Own({car});
  GameManager::TotalCoin = c.coins;
  StartScene();
  OpenShop();
  EXPECT_EQ(RandomButton()->interactable, c.draws) << "the button shows whether a draw can start";

  TapRandom();
  // Where a draw started, this call lands inside it and must cost nothing: 5000 ends at 4000, not
  // 3000. Where none may start, it gets past the disabled button and tests the method's own check.
  shop().RandomItemUnlocker();  // called however the button looks
  // Longer than the 3 s of a full five-tile draw, so the button is read after the end.
  Run(4.0);
  EXPECT_EQ(GameManager::TotalCoin, c.coinsAfter);
  EXPECT_EQ(Sent("user_shop_newCarUnlock").size(), c.draws ? 1u : 0u);
  EXPECT_EQ(RandomButton()->interactable, c.usableAfter);
  int ownedAfter = 0;
  for (int car = 0; car <= 5; ++car) ownedAfter += Owned(car) ? 1 : 0;
  // The 1 is car 0, owned from the start. With four cars given and one drawn, 4 + 1 + 1 makes all
  // six.
  EXPECT_EQ(ownedAfter, static_cast<int>(c.owned.size()) + 1 + (c.draws ? 1 : 0));
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shop, DrawPools,
    ::testing::Values(
        PoolCase{"OneLockedCarIsUnlockedAndTheButtonGoesOff", {1, 2, 3, 4}, 5000, true, 4000, false},
        PoolCase{"EveryOrdinaryCarOwnedNeverChargesWhileBossCarsAreLocked", {1, 2, 3, 4, 5}, 5000, false, 5000, false},
        PoolCase{"OneCoinShortNeverCharges", {}, 999, false, 999, false},
        PoolCase{"TheLastCoinsBuyTheDrawAndLeaveNothingForAnother", {}, 1000, true, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, TheLastLockedCarStillFlashesThreeTimes) {
  Own({1, 2, 4, 5});
  GameManager::TotalCoin = 1000;
  StartScene();
  OpenShop();
  TapRandom();
  // One tile needs 3 x 0.2 = 0.6 s, so the draw is over by 0.7 s. It has to go dark between
  // flashes, or the count would be 1.
  EXPECT_EQ(WatchFlashes(0.7), (std::map<int, int>{{3, 3}}));
  EXPECT_TRUE(Owned(3));
  EXPECT_EQ(GameManager::SelectedCarIndex, 3);
  EXPECT_FALSE(RandomButton()->interactable);
}

TEST_F(DrawTest, TapsDuringADrawAreIgnoredSoOneUnlockIsPaidOnce) {
  GameManager::TotalCoin = 5000;
  StartScene();
  OpenShop();
  TapRandom();
  TapRandom();
  shop().RandomItemUnlocker();
  Run(1.0);
  // One second in, the draw is still flashing, so this call must be ignored as well.
  shop().RandomItemUnlocker();
  EXPECT_EQ(GameManager::TotalCoin, 4000);
  EXPECT_EQ(Sent("user_shop_newCarUnlock").size(), 1u);
  Run(2.2);
  int unlocked = 0;
  for (int car = 1; car <= 5; ++car) unlocked += Owned(car) ? 1 : 0;
  EXPECT_EQ(unlocked, 1);

  // Once it has ended the next draw may start, and never draws the car already won.
  const int first = GameManager::SelectedCarIndex;
  ASSERT_TRUE(RandomButton()->interactable);
  TapRandom();
  EXPECT_EQ(GameManager::TotalCoin, 3000);
  // Four tiles are left, so this draw takes 4 x 3 x 0.2 = 2.4 s.
  Run(2.5);
  EXPECT_NE(GameManager::SelectedCarIndex, first);
  EXPECT_TRUE(Owned(first));
  EXPECT_TRUE(Owned(GameManager::SelectedCarIndex));
}

TEST_F(DrawTest, WithTwoLockedCarsTheShuffleAlwaysLeavesTheFirstOneLast) {
  // The shuffle swaps each entry with one strictly before it, so two entries always trade places.
  for (uint64_t seed : {1u, 2u, 3u, 99u}) {
    SCOPED_TRACE(seed);
    // Written anew for each seed, since the round before unlocked car 2, spent the coins and
    // changed the selection.
    for (int car = 1; car <= 5; ++car) PlayerPrefs::SetInt(game::CarLockedKey(car), car == 2 || car == 4 ? 0 : 1);
    GameManager::TotalCoin = 1000;
    GameManager::SelectedCarIndex = 0;
    Random::InitState(seed);
    StartScene();
    OpenShop();
    TapRandom();
    Run(1.5);
    // The pool 2, 4 turns into 4, 2, and the car in last place wins whatever the seed.
    EXPECT_TRUE(Owned(2));
    EXPECT_FALSE(Owned(4));
  }
}

TEST_F(DrawTest, ClosingTheShopMidDrawRevealsTheCarAtOnce) {
  GameManager::TotalCoin = 2500;
  StartScene();
  OpenShop();
  TapRandom();
  // The winner is already fixed at the tap; the flashing only leads up to showing it.
  const int drawn = shop().drawnCar();
  ASSERT_GE(drawn, 1);
  EXPECT_TRUE(Owned(drawn)) << "owned with the payment, so nothing is lost if the game stops here";
  Run(1.0);
  Close();
  EXPECT_FALSE(shop().drawRunning());
  EXPECT_EQ(GameManager::SelectedCarIndex, drawn);
  EXPECT_EQ(GameManager::TotalCoin, 1500);
  EXPECT_EQ(PlacedCar(), "PlayerCar" + std::to_string(drawn));
  for (const Ref<ShopItem>& item : shop().shopItems) EXPECT_EQ(item->tileImage()->color, shop().passiveColor);
  // Runs past the moment the draw would have ended by itself, to show that nothing of it is left
  // to charge again.
  Run(3.0);
  EXPECT_EQ(GameManager::TotalCoin, 1500);
}

TEST_F(DrawTest, ThePriceComesFromTheRemoteTableAndNeverPaysThePlayer) {
  Remote("shopRandomCarCost", "400");
  GameManager::TotalCoin = 500;
  StartScene();
  OpenShop();
  EXPECT_EQ(shop().rareCostText->text, "400");
  TapRandom();
  EXPECT_EQ(GameManager::TotalCoin, 100);
  Run(3.5);
  // The 100 coins left are below the price of 400, though locked cars remain.
  EXPECT_FALSE(RandomButton()->interactable);

  Remote("shopRandomCarCost", "-300");
  StartScene();
  OpenShop();
  // The price is held at 0 or more. Subtracting -300 as it stands would raise 100 coins to 400.
  EXPECT_EQ(shop().rareCost, 0);
  TapRandom();
  EXPECT_EQ(GameManager::TotalCoin, 100) << "a negative price draws for free";
}

}  // namespace
}  // namespace rl::testing
