// The language-slot table: which file each device language reads.
#include "game/localization/language_files.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace rl::game {
namespace {

// The language slots are tested in both directions: from a device language or a lang option to a
// slot number, and from a slot number to the path of its file. English is the common fallback, so
// it is the one slot that several languages may lead to. A language that is added or moved in the
// table has to agree with the fixed numbers here.
struct SlotCase {
  SystemLanguage language;
  int slot;
};

TEST(LanguageSlots, EachDeviceLanguageReadsItsSlot) {
  const SlotCase cases[] = {
      {SystemLanguage::Arabic, 0},     {SystemLanguage::SerboCroatian, 3}, {SystemLanguage::English, 7},
      {SystemLanguage::Hungarian, 14}, {SystemLanguage::Indonesian, 16},   {SystemLanguage::Lithuanian, 21},
      {SystemLanguage::Polish, 24},    {SystemLanguage::Russian, 27},      {SystemLanguage::Slovak, 29},
      {SystemLanguage::Turkish, 34},   {SystemLanguage::Vietnamese, 36},   {SystemLanguage::Chinese, 2},
  };
  for (const SlotCase& c : cases) EXPECT_EQ(LanguageSlot(c.language), c.slot) << SystemLanguageName(c.language);
}

TEST(LanguageSlots, LanguagesWithoutASlotReadEnglish) {
  for (SystemLanguage language :
       {SystemLanguage::Norwegian, SystemLanguage::Afrikaans, SystemLanguage::Basque, SystemLanguage::Belarusian,
        SystemLanguage::Catalan, SystemLanguage::Faroese, SystemLanguage::Icelandic, SystemLanguage::ChineseSimplified,
        SystemLanguage::ChineseTraditional, SystemLanguage::Unknown})
    EXPECT_EQ(LanguageSlot(language), kEnglishSlot) << SystemLanguageName(language);
}

TEST(LanguageSlots, ALangOptionReadsTheSlotOfTheLanguageItNamesAndEnglishWhenItNamesNone) {
  // A region or encoding after the code does not matter for "zh_TW.UTF-8" and "ko-KR", and neither
  // does a broken byte after "ja_". Both "he" and "iw" lead to Hebrew. "zh-Hant" has no slot of
  // its own and reads English.
  const std::pair<const char*, int> cases[] = {
      {"ja", 18}, {"zh", 2},  {"zh_TW.UTF-8", 2}, {"ko-KR", 19}, {"th", 33},     {"he", 13},   {"iw", 13},
      {"el", 12}, {"uk", 35}, {"xx", 7},          {"no", 7},     {"zh-Hant", 7}, {"12345", 7}, {"ja_\xff", 18},
  };
  // The lookup passed in finds nothing for any name, so the option alone decides the language.
  for (const auto& [option, slot] : cases)
    EXPECT_EQ(LanguageSlot(DetectSystemLanguage(option, [](const char*) { return nullptr; })), slot) << option;
}

TEST(LanguageSlots, NoTwoLanguagesShareASlotAndTheFreeSlotsStayFree) {
  std::set<int> taken;
  // Unknown itself is included, and it must give a valid slot as well.
  for (int value = 0; value <= static_cast<int>(SystemLanguage::Unknown); ++value) {
    auto language = static_cast<SystemLanguage>(value);
    int slot = LanguageSlot(language);
    ASSERT_GE(slot, 0);
    ASSERT_LT(slot, kLanguageSlotCount);
    // Languages that fall back to English are left out, as they would all count as sharing its
    // slot.
    if (slot != kEnglishSlot || language == SystemLanguage::English) {
      EXPECT_TRUE(taken.insert(slot).second) << SystemLanguageName(language) << " shares slot " << slot;
    }
  }
  for (int free : {15, 22, 23, 28}) EXPECT_FALSE(taken.count(free)) << free;
  // Slots 0 to 36 without the four free ones leave 33.
  EXPECT_EQ(taken.size(), 33u);
}

TEST(LanguageSlots, EachSelectedSlotNamesItsFile) {
  EXPECT_EQ(LanguageFilePath(7), "Resources/Languages/English.txt");
  EXPECT_EQ(LanguageFilePath(3), "Resources/Languages/SerboCroatian.txt");
  EXPECT_EQ(LanguageFilePath(34), "Resources/Languages/Turkish.txt");
  // Free slots and numbers just outside the table, -1 and 37, give an empty path.
  for (int none : {-1, 15, 22, 23, 28, 37}) EXPECT_EQ(LanguageFilePath(none), "") << none;
}

}  // namespace
}  // namespace rl::game
