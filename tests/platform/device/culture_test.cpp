// The fixed culture: numbers as text and back, and the device language from codes and locales.
#include "platform/device/invariant_number.h"
#include "platform/device/system_language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace rl {
namespace {

// The double rows pin where plain digits give way to an exponent: 1e14 prints in full but 1e15
// becomes "1E+15", and 0.0001 stays plain but 1e-5 becomes "1E-05", with the exponent padded to
// two digits. Negative zero loses its sign.
TEST(InvariantNumber, NumbersFormatInTheGeneralFormWithAPoint) {
  struct Case {
    double value;
    const char* text;
  } const doubles[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.5, "1.5"},
      {-1234.25, "-1234.25"},
      {0.1, "0.1"},
      {1e-5, "1E-05"},
      {0.0001, "0.0001"},
      {1e15, "1E+15"},
      {1e14, "100000000000000"},
      {123456789012345.0, "123456789012345"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {std::nan(""), "NaN"},
  };
  for (const Case& c : doubles) EXPECT_EQ(FormatNumber(c.value), c.text) << c.text;
  EXPECT_EQ(FormatNumber(0.1f), "0.1");  // the float's shortest digits, not the double's
  // The float form switches to an exponent sooner than the double form: the seven digits of
  // 1234567 print in full, while 15000000 already becomes "1.5E+07".
  EXPECT_EQ(FormatNumber(1234567.0f), "1234567");
  EXPECT_EQ(FormatNumber(15000000.0f), "1.5E+07");
  EXPECT_EQ(FormatNumber(-std::numeric_limits<float>::infinity()), "-Infinity");

  // The last row is the lowest int64_t. Its magnitude does not fit in an int64_t, so grouping the
  // digits after a plain negation would overflow.
  const std::map<int64_t, std::string> grouped = {{0, "0"},
                                                  {999, "999"},
                                                  {1000, "1,000"},
                                                  {-1234567, "-1,234,567"},
                                                  {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"}};
  for (const auto& [value, text] : grouped) EXPECT_EQ(FormatGrouped(value), text);
}

// The whole text has to be one integer. White space around it and a single sign are accepted, but
// a value one past either int32_t limit gives nullopt instead of wrapping or clamping.
TEST(InvariantNumber, IntegersParseFromDecimalDigitsOnly) {
  // The optional lets accepted and refused texts share one table. A map drops a second row with
  // the same key silently, so each text must be new.
  const std::map<std::string, std::optional<int32_t>> cases = {
      {"5", 5},
      {" -12 ", -12},
      {"+7", 7},
      {"\t42\n", 42},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"-", std::nullopt},
      {"1.0", std::nullopt},
      {"1,000", std::nullopt},
      {"0x10", std::nullopt},
      {"1e3", std::nullopt},
      {"1 2", std::nullopt},
      {"--1", std::nullopt},
  };
  // The quotes around the text make empty and blank inputs visible in a failure message.
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseInvariantInt(text), expected) << '"' << text << '"';
}

// Commas are dropped wherever these rows put them, not only between groups of three, so "1,5"
// reads as 15 and not as 1.5. A value too small for a float becomes 0, while 1e39, above the float
// maximum of about 3.4e38, is refused.
TEST(InvariantNumber, FloatsParseWithAPointAndIgnoreGroupSeparators) {
  const std::map<std::string, std::optional<float>> cases = {
      {"1.5", 1.5f},
      {" -0.25 ", -0.25f},
      {"1,234.5", 1234.5f},
      {"1,2,3", 123.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"1e3", 1000.0f},
      {"2.5E-1", 0.25f},
      {"+3", 3.0f},
      {"1e-50", 0.0f},
      {"1e39", std::nullopt},
      {"1,5", 15.0f},
      {"", std::nullopt},
      {".", std::nullopt},
      {"e5", std::nullopt},
      {"1e", std::nullopt},
      {"1.2.3", std::nullopt},
      {"NaN", std::nullopt},
      {"Infinity", std::nullopt},
      {"1 000", std::nullopt},
      {"0x1p3", std::nullopt},
  };
  // Exact comparison works here because every expected value, such as 0.25 or 1234.5, has an exact
  // float form.
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseInvariantFloat(text), expected) << '"' << text << '"';
}

// A region, encoding or modifier after the code does not change the language, but a script tag
// does: "zh_CN" is plain Chinese, "zh_Hant_TW" is Traditional. The "C" and "POSIX" locales count
// as English, and full names match even in lower case.
TEST(SystemLanguage, CodesLocalesAndNamesReadAsTheirLanguage) {
  const std::map<std::string, std::optional<SystemLanguage>> cases = {
      {"tr", SystemLanguage::Turkish},
      {"tr_TR.UTF-8", SystemLanguage::Turkish},
      {"ar_EG", SystemLanguage::Arabic},
      {"pt-BR", SystemLanguage::Portuguese},
      {"nb_NO", SystemLanguage::Norwegian},
      {"de_DE@euro", SystemLanguage::German},
      {"zh_CN", SystemLanguage::Chinese},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh_Hant_TW", SystemLanguage::ChineseTraditional},
      {"turkish", SystemLanguage::Turkish},
      {"SerboCroatian", SystemLanguage::SerboCroatian},
      {"C", SystemLanguage::English},
      {"C.UTF-8", SystemLanguage::English},
      {"POSIX", SystemLanguage::English},
      {"iw_IL", SystemLanguage::Hebrew},
      {"xx", std::nullopt},
      {"", std::nullopt},
      {"klingon", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(LanguageFromText(text), expected) << '"' << text << '"';
  EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
  EXPECT_EQ(SystemLanguageCode(SystemLanguage::Turkish), "tr");
}

// The first source that is not empty decides, even when its text names no known language. With the
// option "xx" and LC_ALL "de_DE" the answer is Unknown, not German.
TEST(SystemLanguage, TheOptionThenLcAllThenLcMessagesThenLang) {
  struct Case {
    const char* what;
    // An empty option means none was given, so the row falls through to the variables.
    const char* option;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    SystemLanguage expected;
  } const cases[] = {
      {"--lang wins", "ar", "de_DE", "fr_FR", "es_ES", SystemLanguage::Arabic},
      {"LC_ALL", "", "de_DE", "fr_FR", "es_ES", SystemLanguage::German},
      {"empty LC_ALL is unset", "", "", "fr_FR", "es_ES", SystemLanguage::French},
      {"LANG last", "", nullptr, nullptr, "es_ES.UTF-8", SystemLanguage::Spanish},
      {"nothing set", "", nullptr, nullptr, nullptr, SystemLanguage::Unknown},
      {"an unknown --lang", "xx", "de_DE", nullptr, nullptr, SystemLanguage::Unknown},
      {"an unknown locale", "", "xx_YY", nullptr, "de_DE", SystemLanguage::Unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This lookup replaces the process environment, so the result does not depend on the machine's
    // locale. A nullptr means the variable is unset, and the empty LC_ALL row shows that "" is
    // treated the same way.
    auto env = [&](const char* name) -> const char* {
      std::string n(name);
      if (n == "LC_ALL") return c.lcAll;
      if (n == "LC_MESSAGES") return c.lcMessages;
      if (n == "LANG") return c.lang;
      return nullptr;
    };
    EXPECT_EQ(DetectSystemLanguage(c.option, env), c.expected);
  }
}

}  // namespace
}  // namespace rl
