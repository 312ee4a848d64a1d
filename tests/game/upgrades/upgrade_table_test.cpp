// The upgrades as numbers and texts: prices, maxima, pulse rule, looks, level texts, the cooler
// figure and the oil tank's level bonus.
#include "game/upgrades/upgrade_table.h"
#include "game/core/game_manager.h"
#include "game/upgrades/upgrade_panel.h"
#include "platform/prefs/player_prefs.h"
#include "sdk/remote_config.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace rl::game {
namespace {

// A price is the base plus the level times the step, so level 0 shows the base, level 1 adds one
// step, and level 5 exposes a wrong step: oil is 200 + 5 * 250 = 1450.
TEST(UpgradePrices, GrowByTheirStepFromTheirBaseWithTheDefaultTuning) {
  // Built without a scene object and without SetValues, so the prices come from the initial values
  // of the panel's fields.
  UpgradePanel defaults;  // the remote defaults, as SetValues reads them without remote values
  struct Case {
    UpgradeType type;
    int at0, at1, at5;
  };
  const Case cases[] = {{UpgradeType::Engine, 50, 70, 150},
                        {UpgradeType::Transmission, 550, 1050, 3050},
                        {UpgradeType::OfflineEarning, 50, 100, 300},
                        {UpgradeType::Cooler, 200, 320, 800},
                        {UpgradeType::Oil, 200, 450, 1450}};
  for (const Case& c : cases) {
    const UpgradePrice price = defaults.Price(c.type);
    EXPECT_EQ(price.At(0), c.at0) << UpgradeTypeName(c.type);
    EXPECT_EQ(price.At(1), c.at1) << UpgradeTypeName(c.type);
    EXPECT_EQ(price.At(5), c.at5) << UpgradeTypeName(c.type);
  }
}

TEST(UpgradePrices, RemoteTuningSetsEachBaseAndStep) {
  ScopedPreferenceStore store;
  // The remote configuration is shared by the whole process. It is reset here and again at the
  // end, so that values from one test do not tune the next.
  RemoteConfig::GetInstance().Reset();
  // No two of the ten numbers are the same, so a base or step read from the wrong key shows up in
  // a price. The keys must match those SetValues reads letter by letter, including the spelling of
  // the offline step.
  RemoteConfig::GetInstance().Apply({{"baseOfSpeedCost", "10"},
                                     {"coefficientOfSpeedCost", "3"},
                                     {"baseOfGearBoxCost", "1"},
                                     {"coefficientOfGearBoxCost", "2"},
                                     {"baseOfOfflineEarningCost", "4"},
                                     {"coefficientOfOflineEarningCost", "5"},
                                     {"baseOfCoolerUpgradeCost", "6"},
                                     {"coefficientOfCoolerUpgradeCost", "7"},
                                     {"baseOfOilUpgradeCost", "8"},
                                     {"coefficientOfOilUpgradeCost", "9"}});
  UpgradePanel panel;
  // The panel takes over remote values only in this call, so it has to come after Apply.
  panel.SetValues();
  // Level 4 weighs the step four times: 10 + 4 * 3 = 22. Swapping base and step would give 3 + 4 *
  // 10 = 43.
  EXPECT_EQ(panel.Price(UpgradeType::Engine).At(4), 22);
  EXPECT_EQ(panel.Price(UpgradeType::Transmission).At(4), 9);
  EXPECT_EQ(panel.Price(UpgradeType::OfflineEarning).At(4), 24);
  EXPECT_EQ(panel.Price(UpgradeType::Cooler).At(4), 34);
  EXPECT_EQ(panel.Price(UpgradeType::Oil).At(4), 44);
  RemoteConfig::GetInstance().Reset();
}

TEST(UpgradePrices, ARunawayStoredLevelShowsTheLargestPriceInsteadOfANegativeOne) {
  // Large but still within an int, so the exact sum is expected and the cap must not set in early.
  EXPECT_EQ((UpgradePrice{50, 20}.At(100000000)), 2000000050);
  // The product 4294967 * 500 = 2147483500 still fits in an int and adding the base of 550 goes
  // 403 past the limit, so the sum needs the wider range as well as the product.
  EXPECT_EQ((UpgradePrice{550, 500}.At(4294967)), INT_MAX);
  EXPECT_EQ((UpgradePrice{550, 500}.At(INT_MAX)), INT_MAX);
}

TEST(UpgradePrices, ANegativeBaseOrStepNeverMakesANegativePrice) {
  EXPECT_EQ((UpgradePrice{INT_MIN, 20}.At(0)), 0);
  EXPECT_EQ((UpgradePrice{INT_MIN, 20}.At(5)), 0);
  EXPECT_EQ((UpgradePrice{50, -20}.At(3)), 0);
  // Both factors are at their extremes. The product fits in 64 bits but not in 32, and the result
  // is then raised to 0.
  EXPECT_EQ((UpgradePrice{50, INT_MIN}.At(INT_MAX)), 0);
  EXPECT_EQ((UpgradePrice{50, 20}.At(-100)), 0) << "a stored negative level";
  // The falling price is still positive here, 50 - 40 = 10, so it is kept. Only results below zero
  // are raised.
  EXPECT_EQ((UpgradePrice{50, -20}.At(2)), 10);
}

TEST(UpgradeFigures, TheLargestStoredLevelGivesAFigureWithoutOverflow) {
  // Checks the sign alone, which is what an overflow would spoil.
  EXPECT_GE(OfflineEarningPerHour(INT_MAX), 0);
  // The text shows the next level, one more than INT_MAX, so the addition must be done in a wider
  // type than int.
  EXPECT_EQ(UpgradeLevelText(UpgradeType::Engine, UpgradeLook::Affordable, INT_MAX, 0), "2147483648%");
}

// These are stored levels, not the numbers on the buttons: the transmission stops at 3 but then
// shows gear 4, and offline earnings stop at 31 but show 41/h.
TEST(UpgradeMaxima, EachUpgradeStopsAtItsLevel) {
  EXPECT_EQ(UpgradeMaximum(UpgradeType::Engine), 20);
  EXPECT_EQ(UpgradeMaximum(UpgradeType::Transmission), 3);
  EXPECT_EQ(UpgradeMaximum(UpgradeType::OfflineEarning), 31);
  EXPECT_EQ(UpgradeMaximum(UpgradeType::Cooler), 15);
  EXPECT_EQ(UpgradeMaximum(UpgradeType::Oil), 16);
}

TEST(UpgradePulse, OnlyTheEngineTransmissionAndCoolerPulseAndOnlyAtLowLevels) {
  struct Case {
    UpgradeType type;
    int level;
    bool pulses;
  };
  // The rows sit on both sides of each limit. The engine and transmission pulse right up to their
  // maximum, whereas the cooler stops at level 3, far below its maximum of 15.
  const Case cases[] = {
      {UpgradeType::Engine, 0, true},       {UpgradeType::Engine, 19, true},         {UpgradeType::Engine, 20, false},
      {UpgradeType::Transmission, 2, true}, {UpgradeType::Transmission, 3, false},   {UpgradeType::Cooler, 2, true},
      {UpgradeType::Cooler, 3, false},      {UpgradeType::OfflineEarning, 0, false}, {UpgradeType::Oil, 0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(UpgradePulses(c.type, c.level), c.pulses) << UpgradeTypeName(c.type) << " at " << c.level;
}

TEST(UpgradeLooks, FirstMatchWinsByMaximumCoinsAndClicksInTheScene) {
  struct Case {
    bool maxed, affordable;
    // Clicks on this upgrade in the current scene. The offer for a button in coin mode needs
    // exactly 1, so 0 and 2 both fall through to the unaffordable look.
    int clicks;
    bool playsAdvertisement;
    UpgradeLook look;
  };
  // The maximum is tested first and beats coins, clicks and video mode. Next, coins decide between
  // a price and, in video mode, the offer. Without enough coins, the click count chooses between
  // the offer and the grey look.
  const Case cases[] = {
      {true, true, 1, false, UpgradeLook::Maxed},
      {true, false, 1, false, UpgradeLook::Maxed},
      {true, true, 2, true, UpgradeLook::Maxed},
      {false, true, 1, false, UpgradeLook::Affordable},
      {false, true, 2, false, UpgradeLook::Affordable},
      // Bought once in this scene and cannot pay for the next: the video offer.
      {false, false, 1, false, UpgradeLook::AdvertisementOffer},
      {false, false, 0, false, UpgradeLook::Unaffordable},
      // The offer was taken: from then on the button greys out instead...
      {false, false, 2, true, UpgradeLook::Unaffordable},
      // ...and where it could be tapped it still plays a video, so it shows the offer, not a price.
      {false, true, 1, true, UpgradeLook::AdvertisementOffer},
      {false, true, 2, true, UpgradeLook::AdvertisementOffer},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseUpgradeLook(c.maxed, c.affordable, c.clicks, c.playsAdvertisement), c.look)
        << "maxed " << c.maxed << " affordable " << c.affordable << " clicks " << c.clicks << " video "
        << c.playsAdvertisement;
}

TEST(UpgradeLevelTexts, EachUpgradeAndLookReadsAsTheButtonShowsIt) {
  using L = UpgradeLook;
  struct Case {
    UpgradeType type;
    L look;
    int level;
    const char* text;
  };
  // A maxed button shows the level reached and the others show the next one, so engine level 7
  // reads 8%. Offline earnings differ when unaffordable, showing the current rate, and their rate
  // outgrows the level: 19 reads 27/h, not 20/h.
  const Case cases[] = {
      {UpgradeType::Engine, L::Maxed, 20, "20%"},
      {UpgradeType::Engine, L::Affordable, 0, "1%"},
      {UpgradeType::Engine, L::AdvertisementOffer, 1, "2%"},
      {UpgradeType::Engine, L::Unaffordable, 7, "8%"},
      {UpgradeType::Transmission, L::Maxed, 3, "4"},
      {UpgradeType::Transmission, L::Affordable, 1, "+2"},
      {UpgradeType::Transmission, L::Unaffordable, 0, "+1"},
      {UpgradeType::OfflineEarning, L::Unaffordable, 0, "0/h"},
      {UpgradeType::OfflineEarning, L::Affordable, 0, "1/h"},
      {UpgradeType::OfflineEarning, L::AdvertisementOffer, 3, "4/h"},
      {UpgradeType::OfflineEarning, L::Affordable, 19, "27/h"},
      {UpgradeType::OfflineEarning, L::Maxed, 31, "41/h"},
      {UpgradeType::Oil, L::Maxed, 16, "+16"},
      {UpgradeType::Oil, L::Affordable, 0, "+1"},
      {UpgradeType::Oil, L::Unaffordable, 4, "+5"},
  };
  // The last argument is the cooler's figure, passed as 0 because the upgrades in this table do
  // not show it.
  for (const Case& c : cases)
    EXPECT_EQ(UpgradeLevelText(c.type, c.look, c.level, 0), c.text)
        << UpgradeTypeName(c.type) << " " << UpgradeLookName(c.look) << " at " << c.level;
  // The cooler prints the figure it is given with all four looks. It is worked out beforehand, so
  // neither the look nor the level changes the text.
  for (L look : {L::Maxed, L::Affordable, L::AdvertisementOffer, L::Unaffordable})
    EXPECT_EQ(UpgradeLevelText(UpgradeType::Cooler, look, 1, 20), "20%");
}

// The numbers are indexes into the panel's upgradeSprites, where entry 0 is the badge of the video
// offer. Reordering that list would put the wrong picture on a locked button.
TEST(UpgradeSprites, EachUnaffordableLookHasItsPictureAndOilBorrowsTheOfflineOne) {
  EXPECT_EQ(UnaffordableSprite(UpgradeType::Engine), 1);
  EXPECT_EQ(UnaffordableSprite(UpgradeType::Transmission), 2);
  EXPECT_EQ(UnaffordableSprite(UpgradeType::OfflineEarning), 3);
  EXPECT_EQ(UnaffordableSprite(UpgradeType::Cooler), 4);
  EXPECT_EQ(UnaffordableSprite(UpgradeType::Oil), 3);
}

// The figure is the delay gained at the next level as a percentage of the base delay: (level + 1)
// * increase / bombTime * 100. At level 1 that is 2 * 0.25 / 3 = 16.7, rounded to 17 and raised to
// 20.
TEST(CoolerFigure, RoundsHalvesToEvenThenRaisesToAMultipleOfFive) {
  struct Case {
    int level;
    float increase, bombTime;
    int figure;
  };
  // The order of the two steps matters. Raising 10.5 directly would give 15, while rounding it to
  // the even 10 first leaves 10. For the negative row, -8 is raised to -5, the next multiple of
  // five upwards.
  const Case cases[] = {
      // The defaults: 8.33 -> 8 -> 10, 16.7 -> 17 -> 20, 25, and 125 at level 14.
      {0, 0.25f, 3.0f, 10},
      {1, 0.25f, 3.0f, 20},
      {2, 0.25f, 3.0f, 25},
      {14, 0.25f, 3.0f, 125},
      // Halves that come out exact in float. Where the even neighbour is a multiple of 5 it stays:
      // 0.5 -> 0, 10.5 -> 10, 30.5 -> 30 (rounding half up would give 5, 15, 35).
      {0, 0.005f, 1.0f, 0},
      {0, 0.105f, 1.0f, 10},
      {2, 0.105f, 3.0f, 10},
      {0, 0.305f, 1.0f, 30},
      // 2.5 -> 2 -> 5, 11.5 -> 12 -> 15, 12.5 -> 12 -> 15.
      {0, 0.125f, 5.0f, 5},
      {0, 0.115f, 1.0f, 15},
      {0, 0.25f, 2.0f, 15},
      // A shrinking delay raises towards zero.
      {0, -0.24f, 3.0f, -5},
      // No base delay: no figure to show.
      {0, 0.25f, 0.0f, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CoolerFigure(c.level, c.increase, c.bombTime), c.figure)
        << "level " << c.level << ", " << c.increase << " s of " << c.bombTime << " s";
}

// Entries are level and bonus joined by a colon and separated by bars. A level without an entry
// gets 0, even between two listed ones such as 22, and for a repeated level the search stops at
// the first entry.
TEST(FuelBaseUpgradeForLevel, TheFirstEntryOfTheLevelGivesItsBonus) {
  struct Case {
    const char* list;
    int level;
    int bonus;
  };
  const Case cases[] = {
      {"20:10|21:10|24:10|25:10", 20, 10},
      {"20:10|21:10|24:10|25:10", 24, 10},
      {"20:10|21:10|24:10|25:10", 22, 0},
      {"20:10|21:10|24:10|25:10", 1, 0},
      {"5:3|5:9", 5, 3},
      {"", 5, 0},
      {"7:-4", 7, -4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FuelBaseUpgradeForLevel(c.list, c.level), c.bonus) << "'" << c.list << "' at level " << c.level;
}

TEST(FuelBaseUpgradeForLevel, ReadsTheRemoteListAtTheProfilesLevel) {
  // The level is written to the profile, so a scoped store is set up before GameManager is
  // touched.
  ScopedPreferenceStore store;
  RemoteConfig::GetInstance().Reset();
  GameManager::Level = 21;
  // No remote value is set yet, so the bonus of 10 comes from the default list, which has an entry
  // for level 21.
  EXPECT_EQ(FuelBaseUpgradeForLevel(), 10);
  // The remote list replaces the default one as a whole and is read at the time of the call, with
  // no panel or SetValues involved.
  RemoteConfig::GetInstance().Apply({{"fuelBaseBooster", "21:4"}});
  EXPECT_EQ(FuelBaseUpgradeForLevel(), 4);
  GameManager::Level = 3;
  EXPECT_EQ(FuelBaseUpgradeForLevel(), 0);
  RemoteConfig::GetInstance().Reset();
}

// Levels scale the base and the bonus is added unscaled: 32 + 1 * 0.25 * 32 + 10 = 50. Adding the
// bonus before scaling would give 42 * 1.25 = 52.5.
TEST(OilTotalTime, GrowsByAShareOfTheBasePerLevelPlusTheLevelBonus) {
  EXPECT_FLOAT_EQ(OilTotalTime(32.0f, 0, 0.25f, 0), 32.0f);
  EXPECT_FLOAT_EQ(OilTotalTime(32.0f, 3, 0.25f, 0), 56.0f);
  EXPECT_FLOAT_EQ(OilTotalTime(32.0f, 1, 0.25f, 10), 50.0f);
}

}  // namespace
}  // namespace rl::game
