// The settings panel and its toggles, the name entry with its hidden commands, and the seasonal
// event's logo countdown and popup.
#include "hud_fixture.h"

#include "game/localization/localized_lines.h"

#include "platform/audio/audio_source.h"
#include "platform/device/arabic_shaper.h"
#include "platform/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rl::testing {
namespace {

using game::ProfileProperty;

// The tests press the HUD's buttons as a player would and then check the stored GameManager
// values, the visible panels and the label texts. Press finds a widget by name or by the HUD's
// reference, and Submit runs the whole path of a name from the entry to the submit button.
// EventLogo builds on the same helpers and adds a set of event dates, which must be stored before
// StartScene. Its tests move the faked device clock around the event's start to choose what the
// logo and popup show.
class Settings : public HudTest {
 protected:
  void Press(const std::string& name) {
    GameObject* widget = GameObject::Find(name);
    // A failed ASSERT leaves only this helper and not the calling test, but it does stop the null
    // widget from being used below.
    ASSERT_NE(widget, nullptr) << name;
    widget->GetComponent<Button>()->Press();
  }
  template <class T>
  void Press(const Ref<T>& widget) {
    ASSERT_TRUE(widget);
    // The type of widget depends on T, so the template keyword is needed for the compiler to read
    // GetComponent<Button> as a template call.
    widget->gameObject().template GetComponent<Button>()->Press();
  }
  // The HUD's reference points at a child of the entry, and the InputField component sits on that
  // child's parent.
  InputField& nameField() { return *hud().enterNameField->transform().parent()->GetComponent<InputField>(); }
  /// Types `name` into the name entry and submits it.
  void Submit(const std::string& name) {
    hud().NameChangeHandleEvent();
    nameField().SetText(name);
    Press(hud().submitButton);
  }
  /// A name label on the car as its template carries it: canvas, plate, text.
  Text& GiveTheCarANameLabel() {
    GameObject* canvas = GameObject::Create("nameCanvas");
    GameObject* plate = GameObject::Create("NamePlate", &canvas->transform());
    Text* label = GameObject::Create("NameText", &plate->transform())->AddComponent<Text>();
    // This needs a car in the scene, since the instance is dereferenced. A test that calls it has
    // to start the scene with one, as StartScene(5, false) does.
    game::Player::instance->nameCanvas = canvas;
    return *label;
  }
};

TEST_F(Settings, PanelOpensWithTheNameButtonFromLevelTwoAndCloses) {
  // Level 2 is the first with the name button; level 1 checks the side just below that limit.
  for (auto [level, nameButton] : {std::pair{1, false}, std::pair{2, true}, std::pair{7, true}}) {
    SCOPED_TRACE(::testing::Message() << "level " << level);
    GameManager::Level = level;
    StartScene();
    Press(hud().settingsButton);
    EXPECT_TRUE(shown(hud().settingsPanel));
    EXPECT_EQ(shown(hud().enterNameButton), nameButton);
    Press("settingsPanelClose");
    EXPECT_FALSE(shown(hud().settingsPanel));
  }
}

TEST_F(Settings, TogglesFlipOnAndOffAndLeaveOtherValuesAlone) {
  struct Toggle {
    const char* what;
    // A reference to the stored property itself, so that assigning to it in the loop changes the
    // setting the button will read.
    ProfileProperty<int>& setting;
    // A pointer to member, so one loop can reach three different pictures of the current HUD
    // through hud().*t.image.
    Ref<Image> HUD::*image;
  };
  struct Case {
    int stored, after;
    int sprite;  // -1: the picture stays as it was
  };
  const Toggle toggles[] = {{"vibration", GameManager::Vibration, &HUD::b_Vib},
                            {"sound", GameManager::SoundLevel, &HUD::b_Sound},
                            {"drive mode", GameManager::DriveMode, &HUD::b_DriveMode}};
  GameManager::Level = 2;
  StartScene();
  Press(hud().settingsButton);
  for (const Toggle& t : toggles)
    for (const Case& c : {Case{1, 0, 0}, Case{0, 1, 1}, Case{2, 2, -1}, Case{3, 3, -1}}) {
      SCOPED_TRACE(::testing::Message() << t.what << " stored " << c.stored);
      t.setting = c.stored;
      Image& picture = *(hud().*t.image);
      // A picture that is set anew before each press: the flipping cases must replace it, and the
      // cases marked -1 must still show it.
      picture.sprite = Sprite::Load("Sprites/Knob");
      Press(hud().*t.image);
      EXPECT_EQ(static_cast<int>(t.setting), c.after);
      EXPECT_EQ(picture.sprite, c.sprite < 0 ? Sprite::Load("Sprites/Knob") : hud().onoffSprites[c.sprite]);
    }
}

TEST_F(Settings, SoundToggleMutesAndRestoresTheConfetti) {
  GameManager::Level = 2;
  StartScene();
  std::vector<AudioSource*> cannons;
  // The cannons are created after the scene start, so the sound button has to find them at the
  // moment it is pressed.
  for (int i = 0; i < 2; ++i) {
    GameObject* cannon = GameObject::Create("Confetti" + std::to_string(i));
    cannon->tag = "Confetti";
    cannons.push_back(cannon->AddComponent<AudioSource>());
    cannons.back()->volume = 0.3f;
  }
  // This source has no Confetti tag and proves that the handler does not change the volume of
  // everything in the scene.
  AudioSource* other = GameObject::Create("Engine")->AddComponent<AudioSource>();
  other->volume = 0.3f;
  // Stored 1 turns to 0 and mutes. Stored 0 turns to 1 and sets 0.5, not the 0.3 the cannons began
  // with. A stored 4 is not part of the on and off pair but still leaves the cannons at 0.5.
  for (auto [stored, volume] : {std::pair{1, 0.0f}, std::pair{0, 0.5f}, std::pair{4, 0.5f}}) {
    SCOPED_TRACE(::testing::Message() << "sound stored " << stored);
    GameManager::SoundLevel = stored;
    hud().SoundButtonHandleEvent();
    for (AudioSource* cannon : cannons) EXPECT_FLOAT_EQ(cannon->volume, volume);
    EXPECT_FLOAT_EQ(other->volume, 0.3f) << "only the confetti";
  }
}

TEST_F(Settings, SubmitWaitsForTheNameToChange) {
  GameManager::Level = 3;
  StartScene();
  ASSERT_TRUE(shown(hud().enterNamePanel));
  EXPECT_FALSE(hud().submitButton->interactable);
  // A button that is not interactable ignores the press, so the panel stays open.
  Press(hud().submitButton);
  EXPECT_TRUE(shown(hud().enterNamePanel)) << "nothing typed, nothing submitted";
  nameField().SetText("A");
  EXPECT_TRUE(hud().submitButton->interactable);
  // Emptying the field is a change as well, and it does not lock the button again.
  nameField().SetText("");
  EXPECT_TRUE(hud().submitButton->interactable) << "once usable it stays so";
}

TEST_F(Settings, SubmittedNamesAreStoredAndTheirCommandsRun) {
  struct Case {
    const char* name;
    bool cheatBuild;
    int coins, level;  // after
    bool reloaded;
  };
  // The cases keep pointers from c_str(), so this string has to live at least as long as the loop.
  const std::string code = HUD::kNameCoinCode;
  // Starting from 1000 coins, the code adds 100000 in either kind of build and "reset" leaves 250.
  // A number changes the level only in a test build: "12" moves to level 12 and reloads the scene.
  // 0, -3 and 99999999999, which does not fit a 32-bit int, leave level 4 alone.
  for (const Case& c :
       {Case{"Ayla", false, 1000, 4, false}, Case{code.c_str(), false, 101000, 4, false},
        Case{code.c_str(), true, 101000, 4, false}, Case{"reset", false, 250, 4, false},
        Case{"12", false, 1000, 4, false}, Case{"12", true, 1000, 12, true}, Case{"0", true, 1000, 4, false},
        Case{"-3", true, 1000, 4, false}, Case{"99999999999", true, 1000, 4, false}}) {
    SCOPED_TRACE(::testing::Message() << '"' << c.name << '"' << (c.cheatBuild ? " in a test build" : ""));
    GameManager::Level = 4;
    GameManager::TotalCoin = 1000;
    StartScene(5, false);
    Text& label = GiveTheCarANameLabel();
    // A marker that belongs to the running scene: if it is gone afterwards, the scene was loaded
    // again.
    GameObject::Create("ThisRace");
    hud().isCheatBuild = c.cheatBuild;
    Submit(c.name);
    // The typed text becomes the user name even when it is also a command.
    EXPECT_EQ(static_cast<std::string>(GameManager::Username), c.name);
    EXPECT_EQ(label.text, c.name);
    EXPECT_FALSE(shown(hud().enterNamePanel));
    EXPECT_EQ(static_cast<int>(GameManager::TotalCoin), c.coins);
    EXPECT_EQ(hud().cashText->text, std::to_string(c.coins)) << "the counter shows the coins";
    EXPECT_EQ(static_cast<int>(GameManager::Level), c.level);
    // The reload is looked for after one frame, not straight after the press.
    Frames(1);
    EXPECT_EQ(GameObject::Find("ThisRace") == nullptr, c.reloaded);
  }
}

TEST_F(Settings, CoinCodePaysEachTimeItIsSubmitted) {
  GameManager::Level = 4;
  GameManager::TotalCoin = 5;
  StartScene();
  for (int times = 1; times <= 3; ++times) {
    Submit(HUD::kNameCoinCode);
    // The payment has no memory of earlier ones: 5 coins become 100005, 200005 and then 300005.
    EXPECT_EQ(static_cast<int>(GameManager::TotalCoin), 5 + 100000 * times);
  }
}

TEST_F(Settings, NamePromptOfLevelThreeClosesOnSubmitAndTheRaceGoesOn) {
  GameManager::Level = 3;
  StartScene();
  ASSERT_TRUE(shown(hud().enterNamePanel));
  nameField().SetText("Deniz");
  Press(hud().submitButton);
  EXPECT_FALSE(shown(hud().enterNamePanel));
  EXPECT_EQ(static_cast<std::string>(GameManager::Username), "Deniz");
  // The tap that starts the race has to work once the prompt is closed, without a new scene start.
  Press("ttpPanel");
  EXPECT_TRUE(trafficLight().activeSelf()) << "the start light counts down";
  EXPECT_FALSE(shown(hud().ttpPanel));
}

TEST_F(Settings, NamePanelClosesWithoutStoringTheName) {
  GameManager::Level = 3;
  StartScene();
  nameField().SetText("Deniz");
  Press("enterNamePanelClose");
  EXPECT_FALSE(shown(hud().enterNamePanel));
  // The typed name is dropped and the user name is still the default one.
  EXPECT_EQ(static_cast<std::string>(GameManager::Username), "You");
}

// The dates span 10 June (announced), 20 June (start) and 25 June (end). They are set here so that
// each StartScene of a test reads them, and a test may still overwrite a value before its own
// start.
class EventLogo : public Settings {
 protected:
  void SetUp() override {
    Settings::SetUp();
    Remote("santaEventActive", "true");
    Remote("santaEventAnnounceDate", "2024-06-10 00:00:00");
    Remote("santaEventStartDate", "2024-06-20 00:00:00");
    Remote("santaEventEndDate", "2024-06-25 00:00:00");
    GameManager::Level = 2;
    // The popup test puts this back to 0 before its scene starts and then expects the popup to
    // show.
    GameManager::SessionStart = 1;
  }
  // It has to stay equal to the remote start date above, because the tests place the clock
  // relative to it.
  const DateTime start_{2024, 6, 20, 0, 0, 0};
  bool childShown(int i) { return hud().eventLogoButton->transform().GetChild(i)->gameObject().activeSelf(); }
};

TEST_F(EventLogo, FollowsTheDatesWithItsCountdown) {
  struct Case {
    const char* when;
    // Counted down to the start, so a negative number is a moment after it: -5 * 86400 is exactly
    // the end date.
    int64_t secondsToStart;
    bool shown, interactable;
    const char* text;
  };
  // The text shows the largest unit that is not zero and the one below it, and drops the rest: 2 *
  // 86400 + 4 * 3600 + 59 seconds reads "2 DAYS 4 HOURS " without the 59. The start belongs to the
  // event and the end does not: one second before the end the logo still shows, at the end it is
  // hidden.
  for (const Case& c :
       {Case{"before the announcement", 11 * 86400, false, false, nullptr},
        Case{"two days and four hours before", 2 * 86400 + 4 * 3600 + 59, true, false, "2 DAYS 4 HOURS "},
        Case{"five hours and three minutes before", 5 * 3600 + 3 * 60 + 7, true, false, "5 HOURS 3 MINUTES "},
        Case{"a minute before", 60, true, false, "1 MINUTES 0 SECONDS "},
        Case{"two seconds before", 2, true, false, "2 SECONDS "}, Case{"one second before", 1, true, false, ""},
        Case{"at the start", 0, true, true, nullptr},
        Case{"a second before the end", -5 * 86400 + 1, true, true, nullptr},
        Case{"at the end", -5 * 86400, false, false, nullptr}}) {
    SCOPED_TRACE(c.when);
    device_.clock().Set(start_.AddSeconds(-c.secondsToStart));
    StartScene();
    // Called directly, so the test need not wait for the check that comes a second after the
    // start.
    hud().CountDownForEvent();
    ASSERT_EQ(shown(hud().eventLogoButton), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(hud().eventLogoButton->GetComponent<Button>()->interactable, c.interactable);
    // The pointer decides, not the text: one second before the start the text is empty but the
    // logo is still counting.
    const bool counting = c.text != nullptr;
    // Children 0 and 1 show during the countdown, and child 4 takes their place once the event has
    // begun.
    EXPECT_EQ(childShown(0), counting);
    EXPECT_EQ(childShown(1), counting);
    EXPECT_EQ(childShown(4), !counting);
    if (counting) {
      EXPECT_EQ(hud().eventDateText->text, c.text);
    }
  }
}

TEST_F(EventLogo, ReadsItsCountdownFromTheRightInARightToLeftLanguage) {
  for (SystemLanguage language : {SystemLanguage::Arabic, SystemLanguage::Hebrew}) {
    SCOPED_TRACE(SystemLanguageName(language));
    device_.SetLanguage(language);
    device_.clock().Set(start_.AddSeconds(-(2 * 86400 + 4 * 3600)));
    StartScene();
    hud().CountDownForEvent();
    // The sentence is joined in reading order first and shaped as a whole, which puts its
    // beginning at the right.
    const std::string readingOrder =
        "2 " + game::WrittenLine(game::LocalLine::Days) + "4 " + game::WrittenLine(game::LocalLine::Hours);
    EXPECT_EQ(hud().eventDateText->text, ShapeArabic(readingOrder));
    // The text is stored from left to right, so its last character stands furthest right. The 2 of
    // the days and the 4 of the hours differ, so a swapped order would be noticed.
    EXPECT_EQ(hud().eventDateText->text.back(), '2') << "the days come first, at the right";
  }
}

TEST_F(EventLogo, IsRecheckedEverySecondFromLevelTwoWhileTheEventIsOn) {
  struct Case {
    int level;
    const char* active;
    bool checked;
  };
  for (const Case& c : {Case{2, "true", true}, Case{1, "true", false}, Case{5, "false", false}}) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << ", event " << c.active);
    Remote("santaEventActive", c.active);
    GameManager::Level = c.level;
    device_.clock().Set(start_.AddSeconds(-3 * 60));
    StartScene();
    EXPECT_FALSE(shown(hud().eventLogoButton)) << "the first check comes a second after the start";
    // Sixty frames make up the second until the check. They do not move the device clock, as the
    // text still reads three full minutes afterwards.
    Frames(60);
    EXPECT_EQ(shown(hud().eventLogoButton), c.checked);
    if (!c.checked) continue;
    EXPECT_EQ(hud().eventDateText->text, "3 MINUTES 0 SECONDS ");
    hud().TapToPlayHandleEvent();
    EXPECT_FALSE(shown(hud().eventLogoButton));
    // The clock is moved by hand, so the next check, sixty frames later, reads 2 minutes 59
    // seconds.
    device_.clock().Advance(1);
    Frames(60);
    EXPECT_TRUE(shown(hud().eventLogoButton)) << "back during the race";
    EXPECT_EQ(hud().eventDateText->text, "2 MINUTES 59 SECONDS ");
  }
}

TEST_F(EventLogo, PopupClosesAndItsJoinButtonLoadsTheNextScene) {
  device_.clock().Set(start_.AddSeconds(60));
  GameManager::SessionStart = 0;
  StartScene();
  ASSERT_TRUE(shown(hud().eventPopupPanel));
  Press("eventPopupPanelClose");
  EXPECT_FALSE(shown(hud().eventPopupPanel));

  bool entered = false;
  std::vector<SceneDef> scenes = world().buildList();
  // Added at the end of a copy of the build list, which leaves the order of the other scenes as it
  // was. The callback sets the local flag when this scene is entered.
  scenes.push_back(SceneDef{"Event", [&entered] { entered = true; }});
  world().SetBuildList(scenes);
  // The popup was closed above and is shown again so that its join button can be pressed.
  hud().eventPopupPanel->SetActive(true);
  Press("JoinEvent");
  Frames(1);
  EXPECT_TRUE(entered);
}

}  // namespace
}  // namespace rl::testing
