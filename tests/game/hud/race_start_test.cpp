// The pre-race screen as the scene starts, and the tap that leaves it and starts the race.
#include "hud_fixture.h"

#include "game/localization/localized_lines.h"

#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rl::testing {
namespace {

using game::GameState;
using game::LevelManager;
using game::ShiftKnob;

using PreRaceScreen = HudTest;

TEST_F(PreRaceScreen, ShowsTheMenuAndHidesTheRaceDisplay) {
  // Level 4 has the menu but not the name entry, which by default opens on level 3 only.
  GameManager::Level = 4;
  StartScene();
  HUD& h = hud();
  EXPECT_TRUE(shown(h.ttpPanel));
  EXPECT_TRUE(shown(h.settingsButton));
  EXPECT_TRUE(shown(h.structurePanel));
  // Each object's own flag is read, not its visibility through its parents, so every one of these
  // has to be switched off itself.
  for (auto [what, object] :
       std::vector<std::pair<const char*, GameObject*>>{{"gear panel", h.selectedGear()},
                                                        {"speedometer", h.speedoMeterArea.get()},
                                                        {"upper panel", h.upperPanel.get()},
                                                        {"retry", &h.retryButton->gameObject()},
                                                        {"victory", h.victoryPanel.get()},
                                                        {"engine stop", &h.engineStopText->gameObject()},
                                                        {"name entry", h.enterNamePanel.get()},
                                                        {"start light", h.trafficLight.get()}})
    EXPECT_FALSE(object->activeSelf()) << what;
  EXPECT_EQ(LevelManager::gameState, GameState::BeforeStart);
}

// The menu depends on the level alone, the badge on both the level and a waiting new car.
TEST_F(PreRaceScreen, OffersUpgradesAndTheShopFromLevelTwo) {
  struct Case {
    int level, newCarReady;
    bool menu, badge;
  };
  for (const Case& c :
       {Case{1, 1, false, false}, Case{2, 1, true, true}, Case{2, 0, true, false}, Case{9, 1, true, true}}) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << ", new car " << c.newCarReady);
    GameManager::Level = c.level;
    GameManager::NewCarReady = c.newCarReady;
    StartScene();
    EXPECT_EQ(shown(hud().bottomUpgradePanel), c.menu);
    EXPECT_EQ(shown(hud().shopButton), c.menu);
    // The badge is the shop button's first child. Its own flag is tested, so on level 1 it must be
    // off even though a new car is ready and the button around it is hidden anyway.
    EXPECT_EQ(hud().shopButton->transform().GetChild(0)->gameObject().activeSelf(), c.badge);
  }
}

// The first race has no upgrades; how to play takes their place until the tap, in the player's language.
TEST_F(PreRaceScreen, TellsHowToPlayInTheUpgradesPlaceOnTheFirstRaceOnly) {
  for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::Hebrew}) {
    device_.SetLanguage(language);
    for (int level : {1, 2, 5, 9}) {
      SCOPED_TRACE(::testing::Message() << SystemLanguageName(language) << ", level " << level);
      GameManager::Level = level;
      StartScene();
      EXPECT_EQ(shown(hud().howToPlayPanel), level == 1);
      // Two flags that differ mean exactly one panel is on, which rules out both the overlap and
      // the empty place.
      EXPECT_NE(shown(hud().howToPlayPanel), shown(hud().bottomUpgradePanel)) << "one of the two, never both";
      if (level == 1) {
        const Text* tip = hud().howToPlayPanel->transform().Find("HowToPlayTip")->gameObject().GetComponent<Text>();
        ASSERT_NE(tip, nullptr);
        EXPECT_FALSE(tip->text.empty());
        EXPECT_EQ(tip->text, game::LocalizedLine(game::LocalLine::ShiftTip));
      }
      Canvas::ForceUpdateCanvases();
      // The tip has to fill the very rectangle of the upgrades. The hidden one of the two is
      // measured as well, so the comparison holds at every level.
      EXPECT_EQ(RectTransform::Of(hud().howToPlayPanel->transform())->screenRect(),
                RectTransform::Of(hud().bottomUpgradePanel->transform())->screenRect());
      hud().TapToPlayHandleEvent();
      EXPECT_FALSE(shown(hud().howToPlayPanel)) << "gone once the race starts";
      // The game state is static and outlives the scene, so a race started by this tap would
      // otherwise carry over into the next case.
      LevelManager::gameState = GameState::BeforeStart;
    }
  }
}

// A null in a case leaves that setting unset, so the default applies: the panel is active and
// opens on level 3. The match is exact, as levels 2 and 4 show, and a stored "You" still counts as
// the default name.
TEST_F(PreRaceScreen, AsksForTheNameOnlyOnItsLevelWhileTheNameIsTheDefault) {
  struct Case {
    int level;
    const char *active, *openLevel, *name;
    bool asked;
  };
  for (const Case& c : {Case{3, nullptr, nullptr, nullptr, true}, Case{2, nullptr, nullptr, nullptr, false},
                        Case{4, nullptr, nullptr, nullptr, false}, Case{3, nullptr, nullptr, "Ayla", false},
                        Case{3, "false", nullptr, nullptr, false}, Case{6, nullptr, "6", "You", true},
                        Case{3, nullptr, "6", nullptr, false}}) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << (c.name ? c.name : ""));
    // Without this the "false" of the fifth case would still hold in the sixth, which expects the
    // panel.
    RemoteConfig::GetInstance().Reset();
    if (c.active) Remote("enterNamePanelActive", c.active);
    if (c.openLevel) Remote("enterNamePanelOpenLevel", c.openLevel);
    // Without this "Ayla" would stay stored from the fourth case, and the fifth would pass because
    // of the name instead of the remote switch.
    prefs_.store().Delete("username");
    if (c.name) GameManager::Username = std::string(c.name);
    GameManager::Level = c.level;
    StartScene();
    EXPECT_EQ(shown(hud().enterNamePanel), c.asked);
  }
}

// Zero, which is also how the unset value behaves, means never, even at level 30. Any other value
// is the first level that shows the button: "3" hides it at 2 and shows it from 3 on. A fraction
// is accepted.
TEST_F(PreRaceScreen, ShowsTheRocketLaunchFromItsLevel) {
  struct Case {
    const char* remote;
    int level;
    bool shownThen;
  };
  for (const Case& c : {Case{nullptr, 30, false}, Case{"0", 30, false}, Case{"3", 2, false}, Case{"3", 3, true},
                        Case{"3", 4, true}, Case{"2.5", 3, true}}) {
    SCOPED_TRACE(::testing::Message() << (c.remote ? c.remote : "default") << " at level " << c.level);
    RemoteConfig::GetInstance().Reset();
    if (c.remote) Remote("rocketLaunchActivateLevel", c.remote);
    GameManager::Level = c.level;
    StartScene();
    EXPECT_EQ(shown(hud().rocketStartButton), c.shownThen);
  }
}

TEST_F(PreRaceScreen, LetsATestBuildTypeNumbersAsTheName) {
  StartScene();
  // The HUD holds the text inside the input field; the field component itself sits on the parent
  // object.
  auto* field = hud().enterNameField->transform().parent()->GetComponent<InputField>();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->contentType, InputField::ContentType::Standard);
  hud().isCheatBuild = true;
  // The flag is set after the scene has started, so the start status has to be applied again for
  // it to take effect.
  hud().SetStartStatus();
  EXPECT_EQ(field->contentType, InputField::ContentType::IntegerNumber);
}

TEST_F(PreRaceScreen, ShowsTheEventPopupOncePerLaunchWhileTheEventRuns) {
  // The fake clock says 2024-06-15 12:00:00.
  struct Case {
    const char* what;
    int level;
    const char *start, *end;
    bool popup;
  };
  // The start second belongs to the event and the end second does not. At 12:00:00 an event from
  // 12:00:00 to 12:00:01 is running, while one that ends at 12:00:00 is over.
  for (const Case& c : {Case{"running", 2, "2024-06-15 12:00:00", "2024-06-15 12:00:01", true},
                        Case{"level 1", 1, "2024-06-01 00:00:00", "2024-07-01 00:00:00", false},
                        Case{"not yet started", 2, "2024-06-15 12:00:01", "2024-07-01 00:00:00", false},
                        Case{"just over", 2, "2024-06-01 00:00:00", "2024-06-15 12:00:00", false}}) {
    SCOPED_TRACE(c.what);
    Remote("santaEventActive", "true");
    Remote("santaEventStartDate", c.start);
    Remote("santaEventEndDate", c.end);
    // Zero stands for a fresh launch. Showing the popup raises it to 1, and that is what keeps the
    // popup away from the second scene below.
    GameManager::SessionStart = 0;
    GameManager::Level = c.level;
    StartScene();
    EXPECT_EQ(shown(hud().eventPopupPanel), c.popup);
    EXPECT_EQ(GameManager::SessionStart, c.popup ? 1 : 0);
    if (!c.popup) continue;
    StartScene();
    EXPECT_FALSE(shown(hud().eventPopupPanel)) << "a second race of the same launch";
  }
  Remote("santaEventActive", "false");
  Remote("santaEventStartDate", "2024-06-01 00:00:00");
  Remote("santaEventEndDate", "2024-07-01 00:00:00");
  GameManager::SessionStart = 0;
  // The level is still 2 and the dates enclose the clock, so only the switch can hold the popup
  // back.
  StartScene();
  EXPECT_FALSE(shown(hud().eventPopupPanel)) << "the event switched off";
}

TEST_F(PreRaceScreen, FillsCoinsLevelCaptionAndSettingsToggles) {
  GameManager::TotalCoin = 1234;
  GameManager::Level = 7;
  GameManager::Vibration = 0;
  GameManager::SoundLevel = 1;
  StartScene();
  EXPECT_EQ(hud().cashText->text, "1234");
  EXPECT_EQ(hud().t_Level->text, "LEVEL 7");
  // The stored value is the index of the sprite: 0 takes the first, 1 the second.
  EXPECT_EQ(hud().b_Vib->sprite, hud().onoffSprites[0]);
  EXPECT_EQ(hud().b_Sound->sprite, hud().onoffSprites[1]);
}

// Read from the right, a right-to-left caption ends at its left edge: that is where the number goes.
TEST_F(PreRaceScreen, PutsTheLevelNumberAtTheEndOfARightToLeftCaption) {
  GameManager::Level = 7;
  for (SystemLanguage language : {SystemLanguage::Arabic, SystemLanguage::Hebrew}) {
    SCOPED_TRACE(SystemLanguageName(language));
    device_.SetLanguage(language);
    StartScene();
    const std::string caption = hud().t_Level->text;
    // The digit and the space are one byte each, so cutting at 2 never splits a letter of the
    // caption. The size is asserted first because substr throws when it starts past the end.
    ASSERT_GT(caption.size(), 2u);
    EXPECT_EQ(caption.substr(0, 2), "7 ");
    EXPECT_EQ(caption.substr(2), game::LocalizedLine(game::LocalLine::Level)) << "the caption as it shows alone";
  }
}

TEST_F(PreRaceScreen, LeavesAToggleAloneWhenItsStoredValueIsNeitherOffNorOn) {
  GameManager::Vibration = 0;
  StartScene();
  // The sprite for 0 was set at scene start. A value of 7 has no sprite, so a second pass must
  // leave the old one in place.
  GameManager::Vibration = 7;
  hud().SetStartStatus();
  EXPECT_EQ(hud().b_Vib->sprite, hud().onoffSprites[0]);
}

// --- The tap ---

using TapToPlay = HudTest;

// True only if the lever exists, has a finger and that finger's own flag is on. The checks run in
// this order so that a scene without either gives false instead of following a null.
bool FingerShown() {
  return ShiftKnob::instance && ShiftKnob::instance->tutorialParmak &&
         ShiftKnob::instance->tutorialParmak->gameObject().activeSelf();
}

TEST_F(TapToPlay, StartsTheRaceTheWayTheLevelAndDriveModeCallFor) {
  struct Case {
    int level, mode;
    bool light, finger, runningAtOnce;
  };
  // Four drive modes with levels 1, 2, 4, 5 and 17 give twenty cases, with the levels chosen on
  // both sides of each change in behaviour.
  std::vector<Case> cases;
  for (int mode = 0; mode <= 3; ++mode) {
    // Level 1: the lever starts the race in drag and easy tap drive, the tap itself in the others.
    cases.push_back({1, mode, false, mode <= 1, mode >= 2});
    // Levels 2 to 4: the light, with the hint finger in drag and easy tap drive.
    for (int level : {2, 4}) cases.push_back({level, mode, true, mode <= 1, false});
    // From level 5 only the light.
    for (int level : {5, 17}) cases.push_back({level, mode, true, false, false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << ", drive mode " << c.mode);
    // The mode is set through the remote flags, and before the scene loads, so the way from remote
    // value to drive mode is covered too.
    RemoteDriveMode(c.mode);
    GameManager::Level = c.level;
    // Both start at 1 so that the tap's clearing of them can be seen.
    GameManager::Tutorial = 1;
    GameManager::TryAgainBoost = 1;
    StartScene();
    // Comes after the scene load so that only events sent by the tap are counted below.
    Corvane::Reset();
    hud().TapToPlayHandleEvent();

    HUD& h = hud();
    EXPECT_FALSE(shown(h.ttpPanel));
    EXPECT_FALSE(shown(h.settingsButton));
    EXPECT_FALSE(shown(h.structurePanel));
    EXPECT_FALSE(shown(h.bottomUpgradePanel));
    // Looks at the hierarchy, unlike the lines above, because the button may keep its own flag on
    // while a parent hides it.
    EXPECT_FALSE(h.shopButton->gameObject().activeInHierarchy()) << "the shop goes with the menu";
    EXPECT_TRUE(shown(h.upperPanel));
    EXPECT_TRUE(shown(h.speedoMeterArea));
    EXPECT_TRUE(h.selectedGear()->activeSelf());
    EXPECT_EQ(h.selectedGear()->name, c.mode >= 2 ? "gearAreaM" : "gearArea");
    // Of the two modes with an M panel only swipe drive, mode 2, needs the input panel.
    EXPECT_EQ(shown(h.inputPanelM), c.mode == 2);
    EXPECT_EQ(GameManager::Tutorial, 0);
    EXPECT_EQ(GameManager::TryAgainBoost, 0);

    EXPECT_EQ(h.trafficLight->activeSelf(), c.light);
    EXPECT_EQ(FingerShown(), c.finger);
    // Only level 1 in modes 2 and 3 is running by now. The other cases still wait for the lever or
    // for the green light.
    EXPECT_EQ(LevelManager::gameState, c.runningAtOnce ? GameState::Normal : GameState::BeforeStart);

    ASSERT_EQ(Corvane::events().size(), 1u);
    EXPECT_EQ(Corvane::events()[0].type, Corvane::LEVEL_STARTED);
    EXPECT_EQ(Corvane::events()[0].level, c.level);
    LevelManager::gameState = GameState::BeforeStart;
  }
}

// One level with the hint finger and one without, since both must start by the light alone.
TEST_F(TapToPlay, RunsTheRaceWhenTheLightTurnsGreenAndOffersARetryThen) {
  for (int level : {2, 6}) {
    SCOPED_TRACE(level);
    GameManager::Level = level;
    StartScene();
    hud().TapToPlayHandleEvent();
    Frames(170);  // a little under the light's three seconds
    EXPECT_EQ(LevelManager::gameState, GameState::BeforeStart);
    EXPECT_FALSE(shown(hud().retryButton));
    // At 60 frames a second the light's three seconds end at frame 180. The checks at 170 and 190
    // stand ten frames to either side of it.
    Frames(20);
    EXPECT_EQ(LevelManager::gameState, GameState::Normal);
    EXPECT_TRUE(shown(hud().retryButton));
    EXPECT_FALSE(hud().trafficLight->activeSelf());
    LevelManager::gameState = GameState::BeforeStart;
  }
}

TEST_F(TapToPlay, ShowsTheOilBarInTheOilMode) {
  for (const char* side : {"0", "1"}) {
    SCOPED_TRACE(side);
    Remote("oilSystemActive", "true");
    Remote("oilPanelLeftOrRight", side);
    StartScene();
    // oilProgressBar is the bar the remote value chose at scene start, and the panel that is
    // switched on and off is its parent.
    GameObject& bar = hud().oilProgressBar->transform().parent()->gameObject();
    EXPECT_FALSE(bar.activeSelf());
    hud().TapToPlayHandleEvent();
    EXPECT_TRUE(bar.activeSelf());
    // The remote value is the index into the list, so with "0" the bar that must stay hidden is
    // number 1, and the other way round.
    const size_t other = std::string(side) == "0" ? 1 : 0;
    EXPECT_FALSE(hud().oilProgressBarList[other]->transform().parent()->gameObject().activeSelf());
  }
}

TEST_F(TapToPlay, IsWhatATapOnThePanelDoes) {
  GameManager::Level = 4;
  StartScene();
  // Press and release each get a frame of their own, so the event system sees a full tap. This
  // covers the wiring from the panel to the handler, which the other tests call directly.
  events_->InjectPointer(RectTransform::Of(hud().ttpPanel->transform())->screenRect().center(), true);
  Frames(1);
  events_->InjectPointer(RectTransform::Of(hud().ttpPanel->transform())->screenRect().center(), false);
  Frames(1);
  EXPECT_FALSE(shown(hud().ttpPanel));
  EXPECT_TRUE(hud().trafficLight->activeSelf());
}

}  // namespace
}  // namespace rl::testing
