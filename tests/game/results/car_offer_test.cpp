// Which car a won race offers: the boss car of each boss level in turn, a random locked boss car
// once those are gone, a random locked ordinary car at the third level of every later cycle, and
// nothing elsewhere.
#include "game/results/car_offer.h"

#include "platform/device/random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace rl::game {
namespace {

struct OfferCase {
  const char* name;
  int levelWon;
  int density;
  std::set<int> owned;       // besides car 0
  std::set<int> candidates;  // empty: no offer
};
void PrintTo(const OfferCase& c, std::ostream* os) {
  *os << c.name;
}

class CarOffers : public ::testing::TestWithParam<OfferCase> {};

TEST_P(CarOffers, NameACandidateOrNone) {
  const OfferCase& c = GetParam();
  auto owned = [&c](int car) { return car == 0 || c.owned.count(car) > 0; };
  Random::InitState(11);
  // Random choices must stay inside the candidates whatever the draw; every candidate must come up.
  std::set<int> seen;
  for (int draw = 0; draw < 200; ++draw) {
    const int car = CarToOffer(c.levelWon + 1, c.density, owned);
    if (c.candidates.empty()) {
      ASSERT_EQ(car, 0);
      continue;
    }
    ASSERT_TRUE(c.candidates.count(car)) << "offered car " << car;
    seen.insert(car);
  }
  EXPECT_EQ(seen, c.candidates);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CarOffers,
    ::testing::Values(OfferCase{"FirstBossLevelGivesCar6", 5, 5, {}, {6}},
                      OfferCase{"SecondBossLevelGivesCar7", 10, 5, {}, {7}},
                      OfferCase{"SixthBossLevelGivesCar11", 30, 5, {}, {11}},
                      OfferCase{"LaterBossLevelsDrawALockedBossCar", 35, 5, {6, 8, 10}, {7, 9, 11}},
                      OfferCase{"ItsBossCarOwnedDrawsAnotherLockedOne", 5, 5, {6}, {7, 8, 9, 10, 11}},
                      OfferCase{"AllBossCarsOwnedGivesNone", 5, 5, {6, 7, 8, 9, 10, 11}, {}},
                      OfferCase{"ThirdLevelOfTheFirstCycleGivesNone", 3, 5, {}, {}},
                      OfferCase{"ThirdLevelOfALaterCycleDrawsALockedOrdinaryCar", 8, 5, {2, 4}, {1, 3, 5}},
                      OfferCase{"EveryLaterCycleToo", 13, 5, {}, {1, 2, 3, 4, 5}},
                      OfferCase{"AllOrdinaryCarsOwnedGivesNone", 8, 5, {1, 2, 3, 4, 5}, {}},
                      OfferCase{"OtherLevelsGiveNone", 7, 5, {}, {}},
                      OfferCase{"TheLevelBeforeABossGivesNone", 9, 5, {}, {}},
                      OfferCase{"ADensityOf3PlacesTheBossCarsEveryThirdLevel", 6, 3, {}, {7}},
                      OfferCase{"ADensityOf3HasNoThirdLevelInItsCycle", 7, 3, {}, {}},
                      OfferCase{"WithoutBossLevelsNothingIsOffered", 5, 0, {}, {}},
                      OfferCase{"ANegativeDensityAlsoMeansNone", 10, -5, {}, {}}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl::game
