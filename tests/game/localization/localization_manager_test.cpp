// LocalText and the Arabic font switch, on small language files.
#include "game/localization/localization_manager.h"
#include "game/localization/language_files.h"
#include "game/localization/localized_text.h"
#include "platform/device/device.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

#include <memory>
#include <optional>
#include <string>

namespace rl::game {
namespace {

// "مرحبا" joined and put in display order: alef final, beh medial, hah initial, reh final, meem initial.
constexpr const char* kShapedMarhaba = "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3";

// The tests build a manager with a few tiny language files, switch the faked device language and
// check which line, display order and font come out. Lines are read through the manager or through
// the free functions that use the current one. LocalizedText and the font switch act when their
// objects start, so those tests run frames or call Start themselves. A language without a file
// reads the English one, and a line that does not exist gives no value.
std::shared_ptr<TextAsset> File(std::string text) {
  return std::make_shared<TextAsset>(TextAsset{std::move(text)});
}

class LocalizationTest : public rl::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    manager_ = GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    // All slots must exist before Slot() indexes into the list. Those not filled below stay null
    // and count as having no file.
    manager_->languageTexts.resize(kLanguageSlotCount);
    Slot(SystemLanguage::English) = File("zero\none\ntwo");
    // This file uses CR LF while the others use a plain line feed, so the tests can tell what
    // happens to the CR.
    Slot(SystemLanguage::Turkish) = File("s\u0131f\u0131r\r\nbir\r\niki");
    Slot(SystemLanguage::Arabic) = File("\u0645\u0631\u062D\u0628\u0627\nLEVEL");
    Slot(SystemLanguage::Hebrew) = File("\u05E9\u05DC\u05D1\n\u05E7\u05D1\u05DC x3");
    manager_->localizationFont = "ArabicFont";
    // Japanese gets a font but no file, and Korean gets neither, which keeps the choice of font
    // apart from the choice of text.
    manager_->scriptFonts = {{LanguageSlot(SystemLanguage::Japanese), "JapaneseFont"},
                             {LanguageSlot(SystemLanguage::Hebrew), "HebrewFont"}};
  }

  // Returns the list's own entry by reference, so a test can replace a file or set it to null. The
  // reference is valid only until the list is resized.
  std::shared_ptr<TextAsset>& Slot(SystemLanguage language) {
    return manager_->languageTexts[static_cast<size_t>(LanguageSlot(language))];
  }

  Text& Label(const std::string& name, std::string text = "placeholder", Transform* parent = nullptr) {
    auto* label = GameObject::Create<RectTransform>(name, parent)->AddComponent<Text>();
    label->text = std::move(text);
    return *label;
  }

  // The scene owns the manager and this is only a pointer to it; it must not be used once a test
  // has destroyed the object.
  LocalizationManager* manager_ = nullptr;
  ScopedDeviceFakes device_;
};

struct LineCase {
  SystemLanguage language;
  int line;
  // No value means the line does not exist, which is different from a line that is there but
  // empty.
  std::optional<std::string> expected;
};

TEST_F(LocalizationTest, LocalTextReadsTheLineOfTheDeviceLanguage) {
  const LineCase cases[] = {
      {SystemLanguage::English, 0, "zero"},
      {SystemLanguage::English, 2, "two"},
      {SystemLanguage::Norwegian, 1, "one"},              // no slot of its own: the English file
      {SystemLanguage::German, 1, "one"},                 // a slot without a file: the English file
      {SystemLanguage::Turkish, 0, "s\u0131f\u0131r\r"},  // saved with CR LF: the CR stays
      {SystemLanguage::Turkish, 2, "iki"},
      {SystemLanguage::Arabic, 0, kShapedMarhaba},
      {SystemLanguage::Arabic, 1, "LEVEL"},  // Latin text comes through the shaper unchanged
      // "שלב" and "קבל x3" put in display order; the number keeps its own order at the left end.
      {SystemLanguage::Hebrew, 0, "\u05D1\u05DC\u05E9"},
      {SystemLanguage::Hebrew, 1, "x3 \u05DC\u05D1\u05E7"},
      {SystemLanguage::English, 3, std::nullopt},
      {SystemLanguage::Turkish, 1000, std::nullopt},
      {SystemLanguage::English, -1, std::nullopt},
  };
  for (const LineCase& c : cases) {
    // The manager is never started again between the cases, so the language has to be looked up on
    // each call.
    device_.SetLanguage(c.language);
    EXPECT_EQ(manager_->LocalText(c.line), c.expected) << SystemLanguageName(c.language) << " line " << c.line;
  }
}

TEST_F(LocalizationTest, EveryCallReadsTheFileOfTheLanguageAtThatMoment) {
  device_.SetLanguage(SystemLanguage::Turkish);
  EXPECT_EQ(manager_->LocalText(1), "bir\r");
  // stringArray holds the lines of the file read last, here still with the CR on all but the final
  // line, which has no line end after it.
  EXPECT_EQ(manager_->stringArray, (std::vector<std::string>{"s\u0131f\u0131r\r", "bir\r", "iki"}));
  device_.SetLanguage(SystemLanguage::English);
  EXPECT_EQ(manager_->LocalText(1), "one");
  EXPECT_EQ(manager_->stringArray.size(), 3u);
}

TEST_F(LocalizationTest, AFileEndingInALineFeedHasAnEmptyLastLine) {
  Slot(SystemLanguage::English) = File("zero\n");
  device_.SetLanguage(SystemLanguage::English);
  EXPECT_EQ(manager_->LocalText(1), "");
  EXPECT_EQ(manager_->LocalText(2), std::nullopt);
}

TEST_F(LocalizationTest, WithoutAnEnglishFileAMissingLanguageHasNoText) {
  Slot(SystemLanguage::English) = nullptr;
  device_.SetLanguage(SystemLanguage::German);
  EXPECT_EQ(manager_->LocalText(0), std::nullopt);
  // With neither its own file nor the English one there is nothing to split, and no lines of an
  // earlier read remain.
  EXPECT_TRUE(manager_->stringArray.empty());
}

TEST_F(LocalizationTest, OnAnArabicDeviceEveryLabelButTheMoneyOnesTakesTheArabicFont) {
  device_.SetLanguage(SystemLanguage::Arabic);
  Text& caption = Label("caption");
  Text& coins = Label("coins");
  coins.gameObject().tag = "Money";
  GameObject* hiddenPanel = GameObject::Create<RectTransform>("panel");
  Text& hidden = Label("hidden", "placeholder", &hiddenPanel->transform());
  // Hidden before the first frame, so the manager must also find labels on inactive objects, or
  // this text would keep the wrong font when its panel opens.
  hiddenPanel->SetActive(false);
  Frames(1);
  EXPECT_EQ(caption.font, "ArabicFont");
  EXPECT_EQ(hidden.font, "ArabicFont");
  EXPECT_EQ(coins.font, "DejaVuSans");

  // Fonts are handed out once, when the manager starts; a label created afterwards keeps its own.
  Text& later = Label("later");
  Frames(1);
  EXPECT_EQ(later.font, "DejaVuSans");
}

TEST_F(LocalizationTest, LanguagesWithAScriptFontGiveItToTheLabelsAndTheOthersKeepTheirOwn) {
  const std::pair<SystemLanguage, const char*> cases[] = {
      {SystemLanguage::Japanese, "JapaneseFont"}, {SystemLanguage::Hebrew, "HebrewFont"},
      {SystemLanguage::English, "DejaVuSans"},    {SystemLanguage::Turkish, "DejaVuSans"},
      {SystemLanguage::Korean, "DejaVuSans"},  // no font given for its slot
  };
  for (const auto& [language, font] : cases) {
    device_.SetLanguage(language);
    // New labels for each language begin with the default font, so a font given in an earlier
    // round cannot pass for a result of this one.
    Text& caption = Label("caption");
    Text& coins = Label("coins");
    coins.gameObject().tag = "Money";
    // Called by hand because the engine would start the manager only once, and each language needs
    // its own pass.
    manager_->Start();
    EXPECT_EQ(caption.font, font) << SystemLanguageName(language);
    EXPECT_EQ(coins.font, "DejaVuSans") << SystemLanguageName(language);
  }
}

// A line joined with a number is shaped as one text, so the number stands where the line is read to.
TEST_F(LocalizationTest, AWrittenLineJoinedWithANumberIsShownAsOneText) {
  device_.SetLanguage(SystemLanguage::Hebrew);
  EXPECT_EQ(manager_->WrittenText(0), "\u05E9\u05DC\u05D1");
  // The line has to be joined with the number before shaping. Shaping it alone and adding " 12"
  // afterwards would leave the number at the right, where a right-to-left reader begins.
  EXPECT_EQ(manager_->Display(*manager_->WrittenText(0) + " 12"), "12 \u05D1\u05DC\u05E9");
  EXPECT_EQ(ForDisplay(WrittenLine(0) + " 12"), "12 \u05D1\u05DC\u05E9");
  device_.SetLanguage(SystemLanguage::Turkish);
  EXPECT_EQ(ForDisplay(WrittenLine(2) + " 12"), "iki 12");
  // Where the manager reports no value for a missing line, these helpers give an empty text.
  EXPECT_EQ(WrittenLine(7), "");
  EXPECT_EQ(LocalizedLine(7), "");
}

TEST_F(LocalizationTest, ALocalizedLabelShowsItsLineWhenItStarts) {
  device_.SetLanguage(SystemLanguage::Turkish);
  Text& label = Label("label");
  label.gameObject().AddComponent<LocalizedText>()->textInteger = 2;
  Text& past = Label("past");
  past.gameObject().AddComponent<LocalizedText>()->textInteger = 3;
  Frames(1);
  EXPECT_EQ(label.text, "iki");
  EXPECT_EQ(past.text, "");  // a line the file does not have empties the label

  device_.SetLanguage(SystemLanguage::English);
  Frames(1);
  EXPECT_EQ(label.text, "iki");  // filled once, at its start
}

TEST_F(LocalizationTest, ALabelInAHiddenPanelIsFilledWhenThePanelFirstShows) {
  device_.SetLanguage(SystemLanguage::Arabic);
  GameObject* panel = GameObject::Create<RectTransform>("panel");
  Text& label = Label("label", "placeholder", &panel->transform());
  label.gameObject().AddComponent<LocalizedText>()->textInteger = 0;
  // Hidden before any frame has run, so the label cannot start yet and keeps its placeholder for
  // as long as the panel is hidden.
  panel->SetActive(false);
  Frames(2);
  EXPECT_EQ(label.text, "placeholder");
  panel->SetActive(true);
  Frames(1);
  EXPECT_EQ(label.text, kShapedMarhaba);
}

TEST_F(LocalizationTest, WithoutAManagerALocalizedLabelKeepsItsText) {
  // The instance is checked only after a frame, when the destroyed manager is really gone. The
  // labels are created after that, so they start without one.
  Object::Destroy(&manager_->gameObject());
  Frames(1);
  ASSERT_EQ(LocalizationManager::instance, nullptr);
  Text& label = Label("label");
  label.gameObject().AddComponent<LocalizedText>()->textInteger = 1;
  GameObject::Create("bare")->AddComponent<LocalizedText>();  // no label to fill
  Frames(1);
  EXPECT_EQ(label.text, "placeholder");
}

}  // namespace
}  // namespace rl::game
