// The race screen's layout: every widget the HUD holds is there, named after its field, and the
// parts a portrait phone shows sit where a thumb and an eye expect them.
#include "hud_fixture.h"

#include "game/upgrades/upgrade_panel.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rl::testing {
namespace {

using RaceScreen = HudTest;

// Widgets are held either as components or as game objects. A component answers with its object's
// name, and null or anything else gives an empty string, which matches no field.
std::string NameOf(const Object* widget) {
  if (auto* component = dynamic_cast<const Component*>(widget)) return component->gameObject().name;
  if (auto* object = dynamic_cast<const GameObject*>(widget)) return object->name;
  return {};
}

TEST_F(RaceScreen, HoldsEveryWidgetUnderItsFieldName) {
  StartScene();
  HUD& h = hud();
  // Pairs each field's name with the object it points to. Renaming a scene object or a HUD field
  // means changing its row here too.
  const std::vector<std::pair<const char*, const Object*>> named = {
      {"t_Level", h.t_Level.get()},
      {"cashText", h.cashText.get()},
      {"ttpPanel", h.ttpPanel.get()},
      {"settingsButton", h.settingsButton.get()},
      {"shopButton", h.shopButton.get()},
      {"rocketStartButton", h.rocketStartButton.get()},
      {"retryButton", h.retryButton.get()},
      {"upperPanel", h.upperPanel.get()},
      {"speedoMeterArea", h.speedoMeterArea.get()},
      {"kmhText", h.kmhText.get()},
      {"playerProBar", h.playerProBar.get()},
      {"playerRpmBar", h.playerRpmBar.get()},
      {"gearArea", h.gearArea.get()},
      {"gearArea6", h.gearArea6.get()},
      {"gearArea7", h.gearArea7.get()},
      {"gearArea8", h.gearArea8.get()},
      {"gearAreaM", h.gearAreaM.get()},
      {"gearArea6M", h.gearArea6M.get()},
      {"gearArea7M", h.gearArea7M.get()},
      {"gearArea8M", h.gearArea8M.get()},
      {"inputPanelM", h.inputPanelM.get()},
      {"gearUpAndDownText", h.gearUpAndDownText.get()},
      {"engineStopText", h.engineStopText.get()},
      {"fireAnim", h.fireAnim.get()},
      {"structurePanel", h.structurePanel.get()},
      {"structureSlider", h.structureSlider.get()},
      {"structureLayout", h.structureLayout.get()},
      {"bottomUpgradePanel", h.bottomUpgradePanel.get()},
      {"howToPlayPanel", h.howToPlayPanel.get()},
      {"enterNamePanel", h.enterNamePanel.get()},
      {"enterNameField", h.enterNameField.get()},
      {"b_Vib", h.b_Vib.get()},
      {"b_Sound", h.b_Sound.get()},
      {"b_DriveMode", h.b_DriveMode.get()},
      {"submitButton", h.submitButton.get()},
      {"settingsPanel", h.settingsPanel.get()},
      {"enterNameButton", h.enterNameButton.get()},
      {"eventPopupPanel", h.eventPopupPanel.get()},
      {"eventLogoButton", h.eventLogoButton.get()},
      {"eventDateText", h.eventDateText.get()},
      {"victoryPanel", h.victoryPanel.get()},
      {"bannerObject", h.bannerObject.get()},
  };
  for (const auto& [field, widget] : named) {
    SCOPED_TRACE(field);
    // Stops at the first missing widget, since NameOf would turn a null into an empty name and
    // report a misleading mismatch.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(NameOf(widget), field);
  }
  // These two are only required to exist; their object names are free.
  EXPECT_NE(h.trafficLight.get(), nullptr);
  EXPECT_NE(h.canvasScaler.get(), nullptr);
  for (const Sprite& sprite : h.knobSprites) EXPECT_TRUE(sprite) << "knob sprite";
  for (const Sprite& sprite : h.onoffSprites) EXPECT_TRUE(sprite) << "toggle sprite";
  // A row carries its Image on itself and its Text on its first child, so the order of a row's
  // children matters.
  ASSERT_GE(h.rankingPanelPoses.size(), 4u) << "a row per racer";
  for (const Ref<GameObject>& row : h.rankingPanelPoses) {
    EXPECT_NE(row->GetComponent<Image>(), nullptr);
    EXPECT_NE(row->transform().GetChild(0)->gameObject().GetComponent<Text>(), nullptr);
  }
  // Both sides must be filled whichever one is in use, because the remote value
  // oilPanelLeftOrRight picks between them at scene start.
  for (size_t side = 0; side < 2; ++side) {
    EXPECT_NE(h.oilProgressBarList[side].get(), nullptr);
    EXPECT_NE(h.moreFuelButtonList[side].get(), nullptr);
  }
}

TEST_F(RaceScreen, PutsCaptionsAtTheTopAndTheLeverAndSpeedometerUnderTheThumbAboveTheBanner) {
  StartScene();
  // The speedometer and the gear panel are switched off until the tap, so the layout is measured
  // as it stands in the race.
  hud().TapToPlayHandleEvent();
  // No frame has run since the tap, so the layout is brought up to date by hand before the
  // rectangles are read.
  Canvas::ForceUpdateCanvases();
  auto rectOf = [](Transform& t) { return RectTransform::Of(t)->screenRect(); };
  const float height = static_cast<float>(Screen::height);
  const Rect caption = rectOf(hud().t_Level->transform());
  const Rect coins = rectOf(hud().cashText->transform());
  const Rect speedo = rectOf(hud().speedoMeterArea->transform());
  const Rect lever = rectOf(hud().selectedGear()->transform());
  // Screen y grows upwards and a rectangle's y is its lower edge, so the whole caption must lie in
  // the top 15 percent. On a screen 2000 pixels high its lower edge has to be above 1700.
  EXPECT_GT(caption.y, height * 0.85f);
  EXPECT_GT(coins.y, height * 0.85f);
  const Rect banner = rectOf(hud().bannerObject->transform());
  EXPECT_LT(speedo.yMax(), height * 0.5f);
  // The one pixel of slack lets edges that touch pass in spite of rounding.
  EXPECT_GT(speedo.y, lever.yMax() - 1.0f) << "the speedometer clears the lever";
  EXPECT_GT(lever.y, banner.yMax() - 1.0f) << "the lever clears the banner";
  // The banner is left out here; only its height above the bottom matters to this test.
  for (const Rect& r : {caption, coins, speedo, lever}) {
    EXPECT_GE(r.x, 0.0f);
    EXPECT_LE(r.xMax(), static_cast<float>(Screen::width));
  }
}

TEST_F(RaceScreen, RefreshesTheUpgradeButtonsFromLevelTwoAndSizesTheTankForThem) {
  // Set before the scene loads, because the remote values are read as the screen starts.
  Remote("baseOfSpeedCost", "75");
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    GameManager::Level = level;
    StartScene();
    game::UpgradePanel* upgrades = hud().upgradePanel();
    ASSERT_NE(upgrades, nullptr);
    EXPECT_EQ(&upgrades->gameObject(), hud().bottomUpgradePanel.get());
    // look() stays empty until the panel has refreshed that button, so level 1 shows that no
    // refresh took place.
    EXPECT_EQ(upgrades->look(game::UpgradeType::Engine).has_value(), level > 1);
    EXPECT_EQ(upgrades->look(game::UpgradeType::Transmission).has_value(), level > 1);
    // The panel's prices follow the remote values read with the screen's own.
    EXPECT_EQ(upgrades->baseOfSpeedCost, 75);
  }
  // An oil upgrade bought in the menu makes the tank larger at once.
  ASSERT_TRUE(hud().upgradePanel()->RefreshOilTotalTime);
  GameManager::OilUpgrade = 4;
  // The panel calls back into the HUD through this function, which is why it is checked for being
  // set before it is called. The scene of level 2 is still loaded, so the new tank size has to
  // arrive without a reload.
  hud().upgradePanel()->RefreshOilTotalTime();
  EXPECT_FLOAT_EQ(hud().oilTotalTime, 64.0f);
}

TEST_F(RaceScreen, StartsTheNeedleAtRestAndTheSpeedAtZero) {
  StartScene();
  // The text is set at scene start, before any car has reported a speed; this scene has no car at
  // all.
  EXPECT_EQ(hud().kmhText->text, "0");
  EXPECT_FLOAT_EQ(hud().playerProBar->value(), 0.0f);
}

TEST_F(RaceScreen, IsTheScreenTheCarTheOpponentFieldAndTheAdsSee) {
  Remote("coefficientOfSpeed", "1.25");
  Remote("oilSystemActive", "true");
  StartScene();
  // The car reaches the race screen only through this interface. Settings are read through it and
  // display values are written through it, so both directions are tried.
  game::CarHud* car = game::CarHud::instance;
  ASSERT_NE(car, nullptr);
  EXPECT_FLOAT_EQ(car->coefficientOfSpeed(), 1.25f);
  EXPECT_TRUE(car->oilSystemActive());
  EXPECT_EQ(car->playerRpmBar(), hud().playerRpmBar.get());
  // What is written through the interface must land in the HUD's own widgets, so the result is
  // read back from the HUD.
  car->SetKmhText("187");
  car->SetPlayerProBar(0.4f);
  EXPECT_EQ(hud().kmhText->text, "187");
  EXPECT_FLOAT_EQ(hud().playerProBar->value(), 0.4f);

  game::FieldScreen* field = game::FieldScreen::main;
  ASSERT_NE(field, nullptr);
  // Compares addresses: the opponent field must work on the HUD's own panel, not on another one
  // like it.
  EXPECT_EQ(field->upperPanel(), &hud().upperPanel->transform());
  EXPECT_EQ(field->rankingPanelPoses().size(), hud().rankingPanelPoses.size());

  ASSERT_NE(game::HudAdHooks::instance, nullptr);
  EXPECT_EQ(game::HudAdHooks::instance->bannerObject.get(), hud().bannerObject.get());

  // A scene without the race screen leaves no link behind.
  world().SetBuildList({SceneDef{"Empty", [] {}}});
  // The links are static pointers to objects of the scene. If unloading did not clear them, the
  // next scene would follow pointers to destroyed objects.
  world().LoadSceneNow(0);
  Frames(1);
  EXPECT_EQ(game::CarHud::instance, nullptr);
  EXPECT_EQ(game::FieldScreen::main, nullptr);
  EXPECT_EQ(game::HudAdHooks::instance, nullptr);
  EXPECT_EQ(HUD::instance, nullptr);
}

}  // namespace
}  // namespace rl::testing
