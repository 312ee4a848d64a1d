// Opening and closing the shop, its pages, choosing and previewing cars, and its advertisement.
#include "shop_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rl::testing {
namespace {

using ShopScreenTest = ShopTest;

// Works the shop through its buttons and reads the outcome from GameManager, the tiles and the
// race screen. The tests share one path: fill the profile, start the scene, open the shop, then
// tap tiles, watch an advertisement or close. Tapping an owned car stores the choice at once, but
// the car on the track is rebuilt only on closing; tapping a locked one changes just the model on
// the platform. Coins earned from a video go to GameManager, from where they reach the race
// screen's counter and decide whether the random draw is offered.
TEST_F(ShopScreenTest, OpeningClearsTheBadgeHandsTheScreenToTheShopAndCountsTheCoins) {
  GameManager::NewCarReady = 1;
  GameManager::TotalCoin = 730;
  StartScene();
  GameObject& badge = hud().shopButton->transform().GetChild(0)->gameObject();
  ASSERT_TRUE(badge.activeSelf());

  OpenShop();
  EXPECT_EQ(GameManager::NewCarReady, 0);
  EXPECT_FALSE(badge.activeSelf());
  EXPECT_TRUE(hud().shopObject->activeSelf());
  EXPECT_FALSE(hud().GetComponent<Canvas>()->enabled()) << "only the shop is drawn";
  ASSERT_EQ(Sent("user_shop_open").size(), 1u);
  EXPECT_EQ(Sent("user_shop_open")[0].level, 2);
  EXPECT_EQ(shop().watchAdGainCashText->text, "+100");
  EXPECT_EQ(shop().rareCostText->text, "1000");
  Run(0.5);
  EXPECT_EQ(shop().cashText->text, "730");
  EXPECT_EQ(ShownModel(), 0) << "the selected car turns on the platform";
}

TEST_F(ShopScreenTest, TheShopOpensOnTheStoredPageAndChoosingACarStoresItsPage) {
  // Car 13 has to be owned, because tapping a locked tile would not select it or store its page.
  Own({13});
  GameManager::SelectedCategoryPage = 2;
  StartScene();
  OpenShop();
  EXPECT_FALSE(shop().rarePanel->activeSelf());
  EXPECT_FALSE(shop().epicPanel->activeSelf());
  EXPECT_TRUE(shop().uniqPanel->activeSelf());
  EXPECT_EQ(shop().uniqButton->color, shop().selectedColor);
  // The open page's own tab is switched off; the other tabs stay usable.
  EXPECT_FALSE(shop().uniqButton->GetComponent<Button>()->interactable);
  EXPECT_EQ(shop().rareButton->color, shop().passiveColor);
  EXPECT_TRUE(shop().rareButton->GetComponent<Button>()->interactable);

  // TapTile presses the tab of the car's page first, so the stored page can follow the chosen car:
  // 0 for car 0, then 2 for car 13.
  TapTile(0);
  EXPECT_EQ(GameManager::SelectedCategoryPage, 0);
  TapTile(13);
  EXPECT_EQ(GameManager::SelectedCategoryPage, 2);
  EXPECT_EQ(GameManager::SelectedCarIndex, 13);
  EXPECT_EQ(GameManager::MyCarIndex, 13);

  // A stored page that is not one of the three leaves the pages as they were.
  GameManager::SelectedCategoryPage = 7;
  // The scene is not started again, so the shop still has the last page open and the unknown value
  // 7 must leave it so.
  Close();
  OpenShop();
  EXPECT_TRUE(shop().uniqPanel->activeSelf());
}

TEST_F(ShopScreenTest, ALockedTileOnlyPreviewsItsSilhouette) {
  Own({2});
  StartScene();
  OpenShop();
  TapTile(3);
  EXPECT_EQ(GameManager::SelectedCarIndex, 0) << "the choice stays";
  EXPECT_EQ(ShownModel(), 3);
  ASSERT_EQ(Tile(3).carMeshRenderer->sharedMaterials.size(), 1u);
  EXPECT_EQ(Tile(3).carMeshRenderer->sharedMaterial()->color(), Color::Black());
  // The silhouette keeps the car's own texture and is black by its colour alone.
  EXPECT_EQ(Tile(3).carMeshRenderer->sharedMaterial()->mainTexture(), Tile(3).carMat->mainTexture());
  EXPECT_EQ(Tile(3).itemIcon->color, Color::Black());
  EXPECT_EQ(Tile(0).border->color, Color::White()) << "the selected car keeps the white frame";

  TapTile(2);
  EXPECT_EQ(GameManager::SelectedCarIndex, 2);
  EXPECT_EQ(Tile(2).carMeshRenderer->sharedMaterial()->color(), Color::White());
  EXPECT_EQ(Tile(2).border->color, Color::White());
  // The white frame moves from car 0 to car 2 only now; the preview of car 3 in between did not
  // take it.
  EXPECT_EQ(Tile(0).border->color, Tile(0).passiveColor);
  EXPECT_TRUE(Tile(3).lockIcon->activeSelf());
  EXPECT_FALSE(Tile(2).lockIcon->activeSelf());
}

TEST_F(ShopScreenTest, ALockedBossCarIsBlackThroughTheSharedMaterialUntilTheShopCloses) {
  StartScene();
  OpenShop();
  TapTile(8);
  EXPECT_EQ(ShownModel(), 8);
  ASSERT_GT(Tile(8).carMeshRenderer->sharedMaterials.size(), 1u);
  // A boss car has several materials, and the first is one object held by the shop. Blackening it
  // changes whatever else uses it, so closing has to turn it white again.
  EXPECT_EQ(Tile(8).carMeshRenderer->sharedMaterials[0], shop().zevoAbiBossMaterial);
  EXPECT_EQ(shop().zevoAbiBossMaterial->color(), Color::Black());
  EXPECT_EQ(game::LevelManager::instance->zevoAbiBossMaterial, nullptr) << "the stand-in race has none";

  Close();
  EXPECT_EQ(shop().zevoAbiBossMaterial->color(), Color::White());
  EXPECT_FALSE(hud().shopObject->activeSelf());
  EXPECT_TRUE(hud().GetComponent<Canvas>()->enabled());
  // The preview left the stored choice alone, so closing goes back to car 0.
  EXPECT_EQ(GameManager::SelectedCarIndex, 0);
}

TEST_F(ShopScreenTest, ClosingRebuildsTheCarTheNextRaceUses) {
  Own({4});
  StartScene();
  // PlacedCar gives an empty string until the race controller has placed a car.
  EXPECT_EQ(PlacedCar(), "");
  OpenShop();
  TapTile(4);
  EXPECT_EQ(PlacedCar(), "") << "the car is rebuilt when the shop closes";
  Close();
  EXPECT_EQ(PlacedCar(), "PlayerCar4");
  EXPECT_EQ(GameManager::SelectedCarIndex, 4);

  // The next race places the same car.
  StartScene();
  // The fixture's race controller is switched off and places no car by itself, hence the direct
  // call. The choice survives the new scene because it is kept in GameManager.
  game::LevelManager::instance->PlayerInstantiater();
  EXPECT_EQ(PlacedCar(), "PlayerCar4");
}

TEST_F(ShopScreenTest, AWonBossCarShowsOnThePlatformWhateverPageTheShopOpensOn) {
  Own({9});
  GameManager::SelectedCarIndex = 9;
  // Page 0 opens while car 9's tile is on another page. Tiles start when their page first shows,
  // so the model must appear without waiting for that.
  GameManager::SelectedCategoryPage = 0;
  StartScene();
  OpenShop();
  EXPECT_TRUE(shop().rarePanel->activeSelf());
  EXPECT_EQ(ShownModel(), 9);
}

TEST_F(ShopScreenTest, TheTopBarsTitleCloseButtonAndCoinsStandApartOnEveryPhoneShape) {
  const std::pair<int, int> screens[] = {{750, 1334}, {1080, 1920}, {1080, 2340}, {1440, 3200}, {1536, 2048}};
  for (auto [width, height] : screens) {
    SCOPED_TRACE(::testing::Message() << width << " x " << height);
    // The size is set before the scene starts, so each round builds its screens for that shape,
    // from 1.33 to 2.22 times as high as wide.
    Screen::Set(width, height, 440.0f);
    StartScene();
    OpenShop();
    // Brings the layout up to date now, so that the rectangles read below are final.
    Canvas::ForceUpdateCanvases();
    auto rectOf = [](Transform& t) { return RectTransform::Of(t)->screenRect(); };
    GameObject* close = GameObject::Find("ShopCloseButton");
    GameObject* title = GameObject::Find("ShopTitle");
    ASSERT_TRUE(close && title);
    const Rect parts[] = {rectOf(close->transform()), rectOf(title->transform()),
                          rectOf(*shop().cashText->transform().parent())};
    for (const Rect& r : parts) {
      EXPECT_GE(r.x, 0.0f);
      EXPECT_LE(r.xMax(), static_cast<float>(width));
    }
    // Compares each pair once: 0-1, 0-2, 1-2. Two rectangles overlap only if they do so both
    // across and down, and touching edges pass because the comparisons are strict.
    for (size_t a = 0; a < 3; ++a)
      for (size_t b = a + 1; b < 3; ++b)
        EXPECT_FALSE(parts[a].x < parts[b].xMax() && parts[b].x < parts[a].xMax() && parts[a].y < parts[b].yMax() &&
                     parts[b].y < parts[a].yMax())
            << "top bar parts " << a << " and " << b << " overlap";
  }
}

// `pays` stands for the coins and for the button, since one follows from the other in this test.
struct AdCase {
  const char* name;
  RewardedOutcome outcome;
  bool pays;
};

void PrintTo(const AdCase& c, std::ostream* os) {
  *os << c.name;
}

class ShopAdvertisement : public ShopTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(ShopAdvertisement, PaysOnlyAWatchedVideoAndThenAllowsADraw) {
  // 50 short of the price of 1000, so the reward of 100 alone decides whether the button comes on.
  GameManager::TotalCoin = 950;
  StartScene();
  OpenShop();
  ASSERT_FALSE(RandomButton()->interactable);
  // Set before the tap, because the tap is what asks the network for a video.
  network().settings.rewarded = GetParam().outcome;

  shop().watchAdsButton->GetComponent<rl::Button>()->Press();
  EXPECT_EQ(Sent("user_collect_ads_+100").size(), 1u) << "sent on the tap, whatever the video does";
  // Leaves the simulated video time to end before the coins are read.
  Run(6.0);
  EXPECT_EQ(GameManager::TotalCoin, GetParam().pays ? 1050 : 950);
  EXPECT_EQ(RandomButton()->interactable, GetParam().pays);
  EXPECT_EQ(hud().cashText->text, GetParam().pays ? "1050" : "950") << "the race screen's counter follows the coins";
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopAdvertisement,
                         ::testing::Values(AdCase{"Finished", RewardedOutcome::Finished, true},
                                           AdCase{"Skipped", RewardedOutcome::Skipped, false},
                                           AdCase{"Failed", RewardedOutcome::Failed, false},
                                           AdCase{"Unavailable", RewardedOutcome::Unavailable, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopScreenTest, TheRewardComesFromTheRemoteTableWithoutWrappingTheCoins) {
  Remote("shopRewardMoney", "250");
  GameManager::TotalCoin = 10;
  StartScene();
  OpenShop();
  EXPECT_EQ(shop().watchAdGainCashText->text, "+250");
  // Called directly to test the payment without a video.
  shop().WatchAdRewardTrigger();
  EXPECT_EQ(GameManager::TotalCoin, 260);

  Remote("shopRewardMoney", "2147483647");
  StartScene();
  OpenShop();
  shop().WatchAdRewardTrigger();
  // The reward is the largest 32-bit int, so the first call already goes past the limit from 260
  // coins. The total stops at that limit, and a second call must leave it there.
  shop().WatchAdRewardTrigger();
  EXPECT_EQ(GameManager::TotalCoin, 2147483647);

  Remote("shopRewardMoney", "-500");
  GameManager::TotalCoin = 100;
  StartScene();
  OpenShop();
  shop().WatchAdRewardTrigger();
  // Added as it stands, -500 would turn 100 coins into -400.
  EXPECT_EQ(GameManager::TotalCoin, 100) << "a negative reward takes nothing";
}

}  // namespace
}  // namespace rl::testing
