// The upgrade buttons on the race screen: the four looks a refresh gives, the purchase with its
// flash and colour steps, the advertisement offer and its per-scene counters, the affordability
// pulse, the third slot's modes, and the car feeling each level at once.
#include "upgrade_fixture.h"

#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/tween/tween.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace rl::game {
namespace {

using testing::UpgradeTest;

/// The last child of a button: the badge whose sprite the looks change.
const Sprite& Badge(const Button& button) {
  // Counting from the end keeps the helper right for buttons with different numbers of children,
  // but the last child must carry an Image. The result refers to that Image's own sprite, so it
  // follows later changes.
  const Transform& t = button.transform();
  return t.GetChild(t.childCount() - 1)->gameObject().GetComponent<Image>()->sprite;
}

// Walks from the face up to its parent and takes child 0, so the flash overlay has to stay the
// first sibling under the button. Moving it in the hierarchy would make the colour and pulse
// checks read another Image.
Image& FlashOf(const Image& face) {
  return *face.transform().parent()->GetChild(0)->gameObject().GetComponent<Image>();
}

// The index is a position among the direct children, and the child found there must hold a Text.
std::string ChildText(const Button& button, int index) {
  return button.transform().GetChild(index)->gameObject().GetComponent<Text>()->text;
}

// Searches from the oldest event and returns the first of that type, or null when none was sent.
// Callers therefore assert on the pointer before reading its parameters.
const AnalyticsEvent* FindEvent(const std::string& type) {
  for (const AnalyticsEvent& e : Corvane::events())
    if (e.type == type) return &e;
  return nullptr;
}

// One press takes the button from a coin price to an offer: 70 coins cover the first price of 50
// and leave 20, short of the 70 asked at level 1.
TEST_F(UpgradeTest, TheEngineAtZeroWith70CoinsIsBoughtThenOffersTheNextLevelForAVideo) {
  GameManager::TotalCoin = 70;
  UpgradePanel& panel = Panel();
  panel.ShowEngineUpgrade();
  EXPECT_EQ(panel.look(UpgradeType::Engine), UpgradeLook::Affordable);
  EXPECT_TRUE(panel.engineUpgradeButton->interactable);
  // Waits 36 frames before reading the texts, because an affordable look can write its text after
  // the shake rather than during the refresh.
  Run(0.6);
  EXPECT_EQ(panel.engineUpgradeCostText->text, "50");
  EXPECT_EQ(panel.engineUpgradeLevelText->text, "1%");

  // Coins, level, cash animation, lock and analytics event are all checked with no frame in
  // between, so the purchase has to do them inside the press and leave only the visuals and the
  // next look for later.
  panel.engineUpgradeButton->Press();
  EXPECT_EQ(GameManager::TotalCoin, 20);
  EXPECT_EQ(GameManager::EngineUpgrade, 1);
  EXPECT_EQ(cashAnimations, 1);
  EXPECT_FALSE(panel.engineUpgradeButton->interactable) << "locked while the purchase lands";
  const AnalyticsEvent* bought = FindEvent("User_clicked_EngineUpgrade");
  ASSERT_NE(bought, nullptr);
  // The event carries the level just reached, 1, not the level 0 that was paid from.
  EXPECT_EQ(bought->params->intVals.at("engineUpgradeLevel"), 1);
  // The flash bursts out white and grows as it fades; the face turns purple over half a second.
  const Image& flash = FlashOf(*panel.engineUpgradeInsideColor);
  // The overlay is held by reference, so the checks further down see the same Image after its
  // tween has moved on.
  EXPECT_EQ(flash.color, Color::White());
  // This is 27 frames, just short of the half second the colour step takes, which is why the face
  // is compared with a tolerance instead of exactly.
  Run(0.45);
  const Color purple = panel.engineUpgradeInsideColor->color;
  EXPECT_NEAR(purple.r, 0.74f, 0.02f);
  EXPECT_NEAR(purple.g, 0.38f, 0.02f);
  EXPECT_NEAR(purple.b, 1.0f, 0.02f);
  EXPECT_LT(flash.color.a, 0.2f);
  // The two scale checks bracket the growth: the overlay must be close to its full size by now but
  // may not pass 1.05.
  EXPECT_GT(flash.transform().localScale.x, 1.03f);
  EXPECT_LE(flash.transform().localScale.x, 1.05f);
  // Gives the purchase time to finish. The refresh that follows picks the look from the raised
  // scene counter and the 20 coins left.
  Run(0.3);
  EXPECT_EQ(panel.engineUpgradeInScene, 1);
  EXPECT_EQ(panel.look(UpgradeType::Engine), UpgradeLook::AdvertisementOffer);
  EXPECT_EQ(panel.engineUpgradeLevelText->text, "2%");
  EXPECT_EQ(panel.engineUpgradeCostText->text, "FREE");
  EXPECT_EQ(Badge(*panel.engineUpgradeButton), panel.upgradeSprites[0]);
  EXPECT_TRUE(panel.isEngineFuncAds);
  EXPECT_TRUE(panel.engineUpgradeButton->interactable);
  EXPECT_FALSE(panel.isUpgradeClicked) << "an offer lets the buttons pulse again";
}

// Follows the offer to its end: the first level is paid with coins, the second with a video, and
// the counter of 2 then rules out another offer while coins are short.
TEST_F(UpgradeTest, AWatchedOfferRaisesTheLevelByOneWithoutCoinsAndTheButtonThenGreysOut) {
  TestModeAds();
  Player& car = Car();
  GameManager::TotalCoin = 70;
  UpgradePanel& panel = Panel();
  panel.ShowEngineUpgrade();
  panel.engineUpgradeButton->Press();
  Run(0.6);
  // The coin purchase has already started the effect. Stopping it here means that a playing
  // particle further down can come only from the watched video.
  car.upgradeParticle->Stop();
  ASSERT_EQ(panel.look(UpgradeType::Engine), UpgradeLook::AdvertisementOffer);

  panel.engineUpgradeButton->Press();
  // No frames are run after the press, since the test mode controller pays at once and the level
  // must already be 2.
  EXPECT_EQ(GameManager::EngineUpgrade, 2);
  EXPECT_EQ(GameManager::TotalCoin, 20);
  EXPECT_EQ(panel.engineUpgradeInScene, 2);
  const AnalyticsEvent* asked = FindEvent("user_upgrade_ads_engine");
  ASSERT_NE(asked, nullptr);
  // Unlike the coin event, this one reports the level at the time of asking, 1, although the video
  // then raises it to 2.
  EXPECT_EQ(asked->params->intVals.at("upgradeLevel"), 1);
  // The ad controller refreshed every button and played the car's effect.
  EXPECT_TRUE(car.upgradeParticle->isPlaying());
  // With 20 coins against a price of 50 + 2 * 20 = 90 and two clicks in the scene, neither the
  // affordable look nor the offer applies.
  EXPECT_EQ(panel.look(UpgradeType::Engine), UpgradeLook::Unaffordable);
  EXPECT_EQ(panel.engineUpgradeLevelText->text, "3%");
  EXPECT_EQ(panel.engineUpgradeCostText->text, "90");
  EXPECT_FALSE(panel.engineUpgradeButton->interactable);
}

// Covers the state after a watched offer, where the button keeps its video mode although it shows
// the grey look. More coins must then bring back the offer and not a price the click would not
// charge.
TEST_F(UpgradeTest, ACoinPricedLookNeverHidesAButtonThatPlaysAVideo) {
  TestModeAds();
  GameManager::TotalCoin = 70;
  UpgradePanel& panel = Panel();
  panel.ShowEngineUpgrade();
  panel.engineUpgradeButton->Press();
  Run(0.6);
  panel.engineUpgradeButton->Press();  // the offer, watched
  ASSERT_TRUE(panel.isEngineFuncAds);
  ASSERT_EQ(panel.look(UpgradeType::Engine), UpgradeLook::Unaffordable);

  // Coins enough for the next level come in: the button still plays a video, and says so.
  GameManager::TotalCoin = 1000;
  // The 1000 coins cover the 90 for level 2, so by coins alone this refresh would choose the
  // affordable look. The video flag overrides that.
  panel.ShowEngineUpgrade();
  Run(1.1);
  EXPECT_EQ(panel.look(UpgradeType::Engine), UpgradeLook::AdvertisementOffer);
  EXPECT_EQ(panel.engineUpgradeCostText->text, "FREE");
  EXPECT_EQ(panel.engineUpgradeLevelText->text, "3%");
  EXPECT_EQ(Badge(*panel.engineUpgradeButton), panel.upgradeSprites[0]);
  EXPECT_TRUE(panel.engineUpgradeButton->interactable);
  // The pulse moves the face's alpha, so alpha is set to 1 before the comparison and only the red,
  // green and blue parts count.
  const Color face = panel.engineUpgradeInsideColor->color;
  EXPECT_EQ(face.WithAlpha(1.0f), panel.upgradeButtonInsideColor) << "lit, not greyed";

  panel.engineUpgradeButton->Press();
  EXPECT_EQ(GameManager::EngineUpgrade, 3);
  EXPECT_EQ(GameManager::TotalCoin, 1000) << "the face said free";
  EXPECT_EQ(panel.look(UpgradeType::Engine), UpgradeLook::AdvertisementOffer);
}

// Presses twice within one frame and once more a frame later, so the lock has to hold from the
// click itself until the purchase has landed. Charging the shown price of 50 a second time would
// leave 0 coins instead of 50.
TEST_F(UpgradeTest, AClickSpendsThePriceOnceAndAnUnaffordableClickSpendsNothing) {
  GameManager::TotalCoin = 100;
  UpgradePanel& panel = Panel();
  panel.ShowEngineUpgrade();
  panel.engineUpgradeButton->Press();
  panel.engineUpgradeButton->Press();
  Frames(1);
  panel.engineUpgradeButton->Press();
  EXPECT_EQ(GameManager::TotalCoin, 50);
  EXPECT_EQ(GameManager::EngineUpgrade, 1);
  EXPECT_EQ(cashAnimations, 1);

  // The transmission's 550 are out of reach: neither its button nor a click that gets past it buys.
  Run(0.6);
  panel.ShowTransmissionUpgrade();
  ASSERT_EQ(panel.look(UpgradeType::Transmission), UpgradeLook::Unaffordable);
  panel.transmissionUpgradeButton->Press();
  // Calling the handler directly goes round the disabled button, so the handler must compare coins
  // with the price itself.
  panel.HandleEventClickTransmissionUpgrade();
  EXPECT_EQ(GameManager::TotalCoin, 50);
  EXPECT_EQ(GameManager::TransmissionUpgrade, 0);
  EXPECT_EQ(cashAnimations, 1);
}

// Level 1 with 10 coins gives both expected texts: the next step is +2 and its price is 550 + 500
// = 1050.
TEST_F(UpgradeTest, TheUnaffordableLookGreysTheFaceAndShowsTheLockedPicture) {
  GameManager::TotalCoin = 10;
  GameManager::TransmissionUpgrade = 1;
  UpgradePanel& panel = Panel();
  panel.ShowTransmissionUpgrade();
  // The grey is compared without a tolerance, so the wait has to outlast the colour change.
  Run(1.1);
  EXPECT_EQ(panel.look(UpgradeType::Transmission), UpgradeLook::Unaffordable);
  EXPECT_FALSE(panel.transmissionUpgradeButton->interactable);
  EXPECT_EQ(panel.transmissionUpgradeLevelText->text, "+2");
  EXPECT_EQ(panel.transmissionUpgradeCostText->text, "1050");
  EXPECT_EQ(Badge(*panel.transmissionUpgradeButton), panel.upgradeSprites[2]);
  EXPECT_EQ(panel.transmissionUpgradeInsideColor->color, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
}

// The throttle figure combines two inputs. Level 0 gives 0.8 and a level adds 0.01, so level 20
// reaches 1.0, and the race screen's coefficient of 1.5 turns that into 1.5.
TEST_F(UpgradeTest, TheEngineAtTwentyIsMaxedAndTheCarPullsAtFullThrottle) {
  carHud.coefficient = 1.5f;
  Player& car = Car();
  GameManager::EngineUpgrade = 20;
  GameManager::TotalCoin = 100000;
  UpgradePanel& panel = Panel();
  RectTransform& cost = *RectTransform::Of(panel.engineUpgradeCostText->transform());
  // The height is copied before the refresh, because the maxed look moves the cost text to x = 0
  // once the coin icon is hidden and must leave its y alone.
  const float y = cost.anchoredPosition.y;
  panel.ShowEngineUpgrade();
  Run(1.1);
  EXPECT_EQ(panel.look(UpgradeType::Engine), UpgradeLook::Maxed);
  EXPECT_EQ(panel.engineUpgradeLevelText->text, "20%");
  EXPECT_EQ(panel.engineUpgradeCostText->text, "MAX");
  EXPECT_EQ(cost.anchoredPosition, Vector2(0.0f, y));
  EXPECT_FALSE(panel.engineUpgradeCoinIcon->activeSelf());
  EXPECT_FALSE(panel.engineUpgradeButton->interactable);
  EXPECT_EQ(panel.engineUpgradeInsideColor->color, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
  EXPECT_FLOAT_EQ(car.verticalInput, 1.5f);
  // Nothing is bought past the maximum, even by a click that reaches the greyed-out button.
  panel.HandleEventClickEngineUpgrade();
  EXPECT_EQ(GameManager::EngineUpgrade, 20);
  EXPECT_EQ(GameManager::TotalCoin, 100000);
}

TEST_F(UpgradeTest, TheTransmissionShowsItsLastGearPlainAndTheNextOneAsAGainAfterTheShake) {
  GameManager::TransmissionUpgrade = 3;
  UpgradePanel& panel = Panel();
  // No frame passes before the text is read: at the maximum of 3 the plain gear number is written
  // during the refresh, without waiting for a shake.
  panel.ShowTransmissionUpgrade();
  EXPECT_EQ(panel.transmissionUpgradeLevelText->text, "4");

  GameManager::TransmissionUpgrade = 1;
  GameManager::TotalCoin = 2000;
  // A marker text shows when the label is rewritten. It must survive the first 12 frames and be
  // gone after 24, which places the write between 0.2 and 0.4 seconds.
  panel.transmissionUpgradeLevelText->text = "before";
  panel.ShowTransmissionUpgrade();
  EXPECT_EQ(panel.look(UpgradeType::Transmission), UpgradeLook::Affordable);
  Run(0.2);
  EXPECT_EQ(panel.transmissionUpgradeLevelText->text, "before") << "still shaking";
  Run(0.2);
  EXPECT_EQ(panel.transmissionUpgradeLevelText->text, "+2");
}

// Mode 0 makes the shared third button sell offline earnings, and the oil button, which is a
// separate object, has to be hidden. The captions are found by child index, so reordering the
// button's children breaks these checks.
TEST_F(UpgradeTest, OfflineEarningShowsItsRateAndItsOwnFaceInTheThirdSlot) {
  GameManager::OfflineOrCooler = 0;
  UpgradePanel& panel = Panel();
  panel.ShowThirdUpgrade();
  Button& third = *panel.offlineUpgradeButton;
  EXPECT_TRUE(third.gameObject().activeSelf());
  EXPECT_FALSE(panel.oilUpgradeButton->gameObject().activeSelf());
  EXPECT_EQ(ChildText(third, 5), "OFFLINE");
  EXPECT_EQ(ChildText(third, 4), "EARNINGS");
  EXPECT_EQ(third.transform().GetChild(3)->gameObject().GetComponent<Image>()->sprite, panel.offlineOrCoolerSprites[0]);
  // The unaffordable offline look shows the rate already earned, 0/h at level 0, where the other
  // upgrades show the next step.
  EXPECT_EQ(panel.offlineUpgradeLevelText->text, "0/h");

  // Exactly the price of level 0, so having as many coins as the price counts as affordable and
  // the label moves on to the next rate.
  GameManager::TotalCoin = 50;
  panel.ShowOfflineEarning();
  Run(0.4);
  EXPECT_EQ(panel.offlineUpgradeLevelText->text, "1/h");

  GameManager::OfflineEarningUpgrade = 31;
  panel.ShowOfflineEarning();
  EXPECT_EQ(panel.look(UpgradeType::OfflineEarning), UpgradeLook::Maxed);
  EXPECT_EQ(panel.offlineUpgradeLevelText->text, "41/h");
}

// The delay must be worked out from its base at each refresh: 3 + 1 * 0.25 = 3.25. If a refresh
// added to the previous value, five of them would give 4.25.
TEST_F(UpgradeTest, TheCoolerAtLevelOneShowsTwentyPercentAndTheCarsDelayStaysPutHoweverOftenRefreshed) {
  Player& car = Car();
  GameManager::OfflineOrCooler = 1;
  GameManager::CoolerUpgrade = 1;
  UpgradePanel& panel = Panel();
  for (int i = 0; i < 5; ++i) panel.ShowAllUpgrades();
  // The label looks one level ahead while the car uses the level owned: two steps of 0.25 on a
  // base of 3 are 16.7 percent, shown as 20%.
  EXPECT_EQ(panel.offlineUpgradeLevelText->text, "20%");
  EXPECT_FLOAT_EQ(car.engineBombTimeLocal, 3.25f);
  Button& third = *panel.offlineUpgradeButton;
  EXPECT_EQ(ChildText(third, 5), "ENGINE");
  EXPECT_EQ(ChildText(third, 4), "COOLER");
  EXPECT_EQ(third.transform().GetChild(3)->gameObject().GetComponent<Image>()->sprite, panel.offlineOrCoolerSprites[1]);
}

// The 250 coins are exactly the engine's 50 plus the cooler's 200, so both purchases go through on
// coins and end at 0.
TEST_F(UpgradeTest, EachPurchaseReachesTheCarAtOnce) {
  Player& car = Car();
  GameManager::OfflineOrCooler = 1;
  GameManager::TotalCoin = 250;
  UpgradePanel& panel = Panel();
  panel.ShowAllUpgrades();
  EXPECT_FLOAT_EQ(car.verticalInput, 0.8f);
  // Copied as a number before the purchase, since the upgrade changes the gear table in place and
  // the later check needs the old value to multiply by 1.014.
  const float topOfFirstGear = car._vehicleTorque.maxVelocityGears[0];

  panel.engineUpgradeButton->Press();
  EXPECT_TRUE(car.upgradeParticle->isPlaying());
  Run(0.6);
  EXPECT_FLOAT_EQ(car.verticalInput, 0.81f);
  EXPECT_FLOAT_EQ(car._vehicleTorque.maxVelocityGears[0], topOfFirstGear * 1.014f);

  // The engine purchase has landed by now. The cooler is bought with exactly its price, and its
  // new delay must reach the car without a restart or a new scene.
  panel.offlineUpgradeButton->Press();
  Run(0.6);
  EXPECT_EQ(GameManager::CoolerUpgrade, 1);
  EXPECT_EQ(GameManager::TotalCoin, 0);
  EXPECT_FLOAT_EQ(car.engineBombTimeLocal, 3.25f);
  const AnalyticsEvent* bought = FindEvent("User_clicked_coolerUpgrade");
  ASSERT_NE(bought, nullptr);
  EXPECT_EQ(bought->params->intVals.at("coolerUpgradeLevel"), 1);
}

// Mode 2 swaps the third slot to its own oil button. The callback count shows that one refresh
// asks for the tank to be resized once, first on showing and again after the purchase.
TEST_F(UpgradeTest, OilModeUsesTheOilButtonAndResizesTheTankOnEveryRefresh) {
  Player& car = Car();
  GameManager::OfflineOrCooler = 2;
  GameManager::TotalCoin = 200;
  UpgradePanel& panel = Panel();
  panel.ShowOfflineEarning();  // hands over to the slot's own mode
  EXPECT_TRUE(panel.oilUpgradeButton->gameObject().activeSelf());
  EXPECT_FALSE(panel.offlineUpgradeButton->gameObject().activeSelf());
  EXPECT_EQ(oilRefreshes, 1);
  Run(0.4);
  EXPECT_EQ(panel.oilUpgradeLevelText->text, "+1");

  // Stops the effect so that it can be playing after the press only because the oil purchase
  // started it.
  car.upgradeParticle->Stop();
  panel.oilUpgradeButton->Press();
  EXPECT_TRUE(car.upgradeParticle->isPlaying());
  Run(0.6);
  EXPECT_EQ(GameManager::OilUpgrade, 1);
  EXPECT_EQ(oilRefreshes, 2);
  EXPECT_EQ(panel.offlineOrCoolerUpgradeInScene, 1) << "oil shares the third slot's counter";
  // The 200 coins are spent and the next level costs 450, so one click in the slot leads to the
  // offer just as it does for the engine.
  EXPECT_EQ(panel.look(UpgradeType::Oil), UpgradeLook::AdvertisementOffer);
  EXPECT_TRUE(panel.isOfflineOrCoolerFuncAds);
}

TEST_F(UpgradeTest, TheThirdSlotsIconAndBadgeNameTheUpgradeItSells) {
  GameManager::TotalCoin = 1000;
  UpgradePanel& panel = Panel();
  Button& third = *panel.offlineUpgradeButton;
  // A reference to the live sprite, taken once before the loop, so each pass compares what the
  // icon shows at that moment.
  const Sprite& icon = third.transform().GetChild(3)->gameObject().GetComponent<Image>()->sprite;
  // Going 1, 0, 1 checks the change in both directions. A picture set only when the panel is
  // built, or not restored on the way back, would fail on the second or third pass.
  for (int mode : {1, 0, 1}) {
    SCOPED_TRACE(mode);
    GameManager::OfflineOrCooler = mode;
    panel.ShowThirdUpgrade();
    ASSERT_EQ(panel.look(mode == 1 ? UpgradeType::Cooler : UpgradeType::OfflineEarning), UpgradeLook::Affordable);
    EXPECT_EQ(icon, panel.offlineOrCoolerSprites[mode]);
    EXPECT_EQ(Badge(third), panel.offlineOrCoolerSprites[mode]);
  }
  // A locked cooler shows its own locked badge over that.
  GameManager::TotalCoin = 0;
  // The mode is still 1 from the last pass, and 0 coins make the cooler unaffordable, so the badge
  // moves from the mode's picture to the cooler's locked one.
  panel.ShowThirdUpgrade();
  EXPECT_EQ(Badge(third), panel.upgradeSprites[4]);
}

// The two handlers are crossed on purpose: with mode 0 the cooler's click buys offline earnings
// for 50, and with mode 1 the offline click buys the cooler for 200. The mode decides what is
// sold, not the handler that was called.
TEST_F(UpgradeTest, TheThirdSlotHandsOverOnlyToTheOtherModeAndIgnoresTheRest) {
  GameManager::TotalCoin = 1000;
  UpgradePanel& panel = Panel();
  GameManager::OfflineOrCooler = 0;
  panel.HandleEventClickCoolerUpgrade();
  EXPECT_EQ(GameManager::OfflineEarningUpgrade, 1);
  GameManager::OfflineOrCooler = 1;
  panel.HandleEventClickOfflineEarningUpgrade();
  EXPECT_EQ(GameManager::CoolerUpgrade, 1);
  // Mode 2 belongs here as well, because these two handlers do not pass a click on to oil. The
  // coin total below would show any such purchase.
  for (int mode : {2, 3, -1}) {
    GameManager::OfflineOrCooler = mode;
    panel.HandleEventClickOfflineEarningUpgrade();
    panel.HandleEventClickCoolerUpgrade();
  }
  EXPECT_EQ(GameManager::OfflineEarningUpgrade, 1);
  EXPECT_EQ(GameManager::CoolerUpgrade, 1);
  EXPECT_EQ(GameManager::TotalCoin, 1000 - 50 - 200);
  // Mode 2 is left out of this loop, since the show methods do hand over to oil there and would
  // record a look.
  for (int mode : {3, -1}) {
    GameManager::OfflineOrCooler = mode;
    panel.ShowOfflineEarning();
    panel.ShowCoolerUpgrade();
    panel.ShowOilUpgrade();
  }
  // The looks are still empty although two purchases were made, because no frames run in this test
  // and the refresh that follows a purchase has not happened. Adding a Run before this point would
  // change the result.
  for (UpgradeType type : {UpgradeType::OfflineEarning, UpgradeType::Cooler, UpgradeType::Oil})
    EXPECT_FALSE(panel.look(type).has_value()) << UpgradeTypeName(type);
  EXPECT_EQ(oilRefreshes, 0);
}

// Coins go 130, 80, 30. After the first purchase 80 still covers the engine's 70, and the offline
// purchase then drops the total below it, so a purchase has to refresh the other buttons too.
TEST_F(UpgradeTest, AnOfferAlsoFollowsWhenAnotherPurchaseLowersTheCoins) {
  GameManager::TotalCoin = 130;
  UpgradePanel& panel = Panel();
  panel.ShowAllUpgrades();
  panel.engineUpgradeButton->Press();
  Run(0.6);
  EXPECT_EQ(panel.look(UpgradeType::Engine), UpgradeLook::Affordable) << "80 coins cover the next 70";
  panel.offlineUpgradeButton->Press();
  Run(0.6);
  EXPECT_EQ(GameManager::TotalCoin, 30);
  EXPECT_EQ(panel.look(UpgradeType::Engine), UpgradeLook::AdvertisementOffer);
  EXPECT_EQ(panel.look(UpgradeType::OfflineEarning), UpgradeLook::AdvertisementOffer);
  EXPECT_EQ(panel.look(UpgradeType::Transmission), UpgradeLook::Unaffordable) << "never bought in this scene";
}

TEST_F(UpgradeTest, TheOffersAreCountedPerSceneAndNotAtAllWithoutTheRemoteSwitch) {
  // The profile keeps its coins and level when a panel is destroyed, while the scene counters live
  // in the panel. That difference is what the next two panels are compared on.
  GameManager::TotalCoin = 70;
  UpgradePanel* panel = &Panel();
  panel->ShowEngineUpgrade();
  panel->engineUpgradeButton->Press();
  Run(0.6);
  ASSERT_EQ(panel->look(UpgradeType::Engine), UpgradeLook::AdvertisementOffer);

  // The next scene's panel starts afresh: the same 20 coins only grey the button out.
  Object::Destroy(&panel->gameObject());
  // Lets the destruction take effect before another panel is placed.
  Frames(1);
  panel = &Panel();
  panel->ShowEngineUpgrade();
  EXPECT_EQ(panel->look(UpgradeType::Engine), UpgradeLook::Unaffordable);
  EXPECT_FALSE(panel->isEngineFuncAds);

  Object::Destroy(&panel->gameObject());
  Frames(1);
  // The switch has to be set before the panel is made, because the fixture reads the remote values
  // while placing it.
  Remote("rewardAdAfterUpgrade", "false");
  // Level 1 costs 70, so 90 pays for one more purchase and leaves 20. With the switch off the
  // counter stays at 0 and the shortage only greys the button.
  GameManager::TotalCoin = 90;
  panel = &Panel();
  panel->ShowEngineUpgrade();
  panel->engineUpgradeButton->Press();
  Run(0.6);
  EXPECT_EQ(panel->engineUpgradeInScene, 0);
  EXPECT_EQ(panel->look(UpgradeType::Engine), UpgradeLook::Unaffordable);
}

/// The lowest alpha of the face and the highest of its flash overlay over `seconds`.
struct PulseSeen {
  // Both fields start at their resting values, an opaque face and an invisible flash, so a watch
  // that sees no pulse returns exactly 1 and 0.
  float dimmest = 1.0f;
  float brightestFlash = 0.0f;
};

class PulseTest : public UpgradeTest {
 protected:
  // Samples after each single frame, because a pulse is brief and a check at the end of the period
  // could fall between two of them. The overlay is looked up from the face, so one argument is
  // enough.
  PulseSeen Watch(const Image& face, double seconds) {
    PulseSeen seen;
    const Image& flash = FlashOf(face);
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      Frames(1);
      seen.dimmest = std::min(seen.dimmest, face.color.a);
      seen.brightestFlash = std::max(seen.brightestFlash, flash.color.a);
    }
    return seen;
  }
};

// Uses enough coins for the engine to stay affordable after the purchase: 950 are left against a
// price of 70. The missing pulse then comes from the click and not from a changed look.
TEST_F(PulseTest, AnAffordableButtonPulsesAndFlashesUntilTheFirstClick) {
  GameManager::TotalCoin = 1000;
  UpgradePanel& panel = Panel();
  panel.ShowEngineUpgrade();
  Image& face = *panel.engineUpgradeInsideColor;
  const PulseSeen before = Watch(face, 4.0);
  EXPECT_LT(before.dimmest, 0.6f);
  EXPECT_GT(before.brightestFlash, 0.9f);

  // The purchase ends the pulse, and its own refresh, still affordable, starts none.
  panel.engineUpgradeButton->Press();
  // The purchase has its own white flash, which would count as brightness. Two seconds let it fade
  // out before watching starts.
  Run(2.0);
  ASSERT_EQ(panel.look(UpgradeType::Engine), UpgradeLook::Affordable);
  const PulseSeen after = Watch(face, 4.0);
  EXPECT_FLOAT_EQ(after.dimmest, 1.0f);
  EXPECT_EQ(after.brightestFlash, 0.0f);
}

TEST_F(PulseTest, NoPulseAfterAWonRaceOrForTheUpgradesThatNeverPulse) {
  GameManager::TotalCoin = 100000;
  // The status has to be set before the refresh, which is where the pulse would be started. Coins
  // and level would otherwise allow one.
  GameManager::LevelStatus = 1;
  UpgradePanel& panel = Panel();
  panel.ShowEngineUpgrade();
  EXPECT_EQ(Watch(*panel.engineUpgradeInsideColor, 2.0).brightestFlash, 0.0f);

  // Clears the won race first, so that the second half depends only on the kind of upgrade.
  // Offline earnings are affordable here and must still stay still.
  GameManager::LevelStatus = 0;
  GameManager::OfflineOrCooler = 0;
  panel.ShowThirdUpgrade();
  EXPECT_EQ(Watch(*panel.offlineUpgradeInsideColor, 2.0).brightestFlash, 0.0f);
}

TEST_F(UpgradeTest, TheUpgradesStateShowsLevelsPricesLooksAndTexts) {
  GameManager::TotalCoin = 60;
  GameManager::CoolerUpgrade = 2;
  UpgradePanel& panel = Panel();
  panel.ShowEngineUpgrade();
  Run(0.6);
  // Looks the path up anew on each call, so the checks after the panel's destruction see the
  // current state and not an earlier snapshot.
  auto state = [this](const char* path) { return engine().automation().Lookup(path); };
  EXPECT_EQ(state("upgrades.TotalCoin"), 60);
  EXPECT_EQ(state("upgrades.Engine.look"), "Affordable");
  EXPECT_EQ(state("upgrades.Engine.price"), 50);
  EXPECT_EQ(state("upgrades.Cooler.level"), 2);
  // Two levels above the base: 200 + 2 * 120 = 440. The value is there although the cooler has not
  // been refreshed, while a look needs a refresh first.
  EXPECT_EQ(state("upgrades.Cooler.price"), 440);
  EXPECT_EQ(state("upgrades.Cooler.maximum"), 15);
  EXPECT_TRUE(state("upgrades.Transmission.look").is_null()) << "not refreshed yet";
  EXPECT_EQ(state("upgrades.panel.engineUpgradeButton.costText"), "50");
  EXPECT_EQ(state("upgrades.panel.engineUpgradeButton.levelText"), "1%");
  EXPECT_EQ(state("upgrades.panel.engineUpgradeButton.interactable"), true);
  EXPECT_EQ(state("upgrades.panel.isUpgradeClicked"), false);

  Object::Destroy(&panel.gameObject());
  Frames(1);
  // The panel's part of the state goes with the object, whereas levels come from the profile and
  // can still be read.
  EXPECT_TRUE(state("upgrades.panel").is_null());
  EXPECT_EQ(state("upgrades.Engine.level"), 0);
}

}  // namespace
}  // namespace rl::game
