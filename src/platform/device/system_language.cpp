/*
 * Maps between languages, their names and their codes, and picks the language of a run.
 * DetectSystemLanguage chooses one text, from the option or the environment, and LanguageFromText
 * tries it as a full name, then as the C or POSIX locale, then as a code with optional suffixes.
 * The lookups are linear scans of constant tables, and the returned views point at string
 * literals, so they stay valid.
 */
#include "platform/device/system_language.h"

#include <array>
#include <cctype>
#include <string>

namespace rl {
namespace {

struct LanguageInfo {
  SystemLanguage language;
  std::string_view name;
  std::string_view code;
};

// Keep the size in step with the rows: one row too many fails to compile, while one too few leaves
// a zeroed row that reads as the first enum value with an empty name.
constexpr std::array<LanguageInfo, 43> kLanguages{{
    {SystemLanguage::Afrikaans, "Afrikaans", "af"},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Basque, "Basque", "eu"},
    {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},
    {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Estonian, "Estonian", "et"},
    {SystemLanguage::Faroese, "Faroese", "fo"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Icelandic, "Icelandic", "is"},
    {SystemLanguage::Indonesian, "Indonesian", "id"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Latvian, "Latvian", "lv"},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    {SystemLanguage::Norwegian, "Norwegian", "no"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::SerboCroatian, "SerboCroatian", "sh"},
    {SystemLanguage::Slovak, "Slovak", "sk"},
    {SystemLanguage::Slovenian, "Slovenian", "sl"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", "zh"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", "zh"},
    {SystemLanguage::Unknown, "Unknown", ""},
}};

// Codes that name the same language as another entry's code.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 7> kAliases{{
    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},
    {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian},
    {"iw", SystemLanguage::Hebrew},      // the old code some systems still report
    {"in", SystemLanguage::Indonesian},  // likewise
}};

// The cast to unsigned char matters because std::tolower is undefined for negative values, which
// non-ASCII bytes can have where char is signed.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  for (const auto& info : kLanguages)
    if (info.language == language) return info.name;
  return "Unknown";
}

std::string_view SystemLanguageCode(SystemLanguage language) {
  for (const auto& info : kLanguages)
    if (info.language == language) return info.code;
  return "";
}

std::optional<SystemLanguage> LanguageFromText(std::string_view text) {
  std::string lower = Lower(text);
  if (lower.empty()) return std::nullopt;
  // Names are compared whole. The text "unknown" matches the last row, so it returns the value
  // Unknown and not an empty optional.
  for (const auto& info : kLanguages)
    if (Lower(info.name) == lower) return info.language;
  if (lower == "c" || lower.rfind("c.", 0) == 0 || lower == "posix") return SystemLanguage::English;

  // language[_territory][.codeset][@modifier], or a BCP 47 tag with "-".
  size_t end = lower.find_first_of("_-.@");
  // Only the first separator splits the text: "tr_tr.utf-8" gives code "tr" and rest "tr.utf-8".
  // Without a separator the whole text is the code.
  std::string code = lower.substr(0, end);
  std::string rest = end == std::string::npos ? "" : lower.substr(end + 1);
  // Three table rows share "zh", so it is settled before the scan below. The script is matched as
  // a prefix of the rest: "zh-hant-tw" is traditional, while "zh_tw" has no script and stays
  // Chinese.
  if (code == "zh") {
    if (rest.rfind("hans", 0) == 0) return SystemLanguage::ChineseSimplified;
    if (rest.rfind("hant", 0) == 0) return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
  }
  for (const auto& [alias, language] : kAliases)
    if (alias == code) return language;
  // The empty check keeps text such as "_us", whose code is empty, from matching the Unknown row.
  for (const auto& info : kLanguages)
    if (!info.code.empty() && info.code == code) return info.language;
  return std::nullopt;
}

SystemLanguage DetectSystemLanguage(std::string_view langOption, const std::function<const char*(const char*)>& env) {
  // A given option is final: if it is not recognised the result is Unknown, and the environment is
  // not read.
  if (!langOption.empty()) return LanguageFromText(langOption).value_or(SystemLanguage::Unknown);
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = env(name);
    // An empty variable counts as unset, but the first non-empty one decides even when it is not
    // recognised: LC_ALL=xx with LANG=tr gives Unknown.
    if (value && value[0]) return LanguageFromText(value).value_or(SystemLanguage::Unknown);
  }
  return SystemLanguage::Unknown;
}

}  // namespace rl
