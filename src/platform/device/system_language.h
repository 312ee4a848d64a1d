// The device's language, by the names the localization tables use.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace rl {

/// Languages a device can report. Unknown stands for a language outside this list or none at all.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown
};

/// The language's name as written above ("Turkish", "SerboCroatian", "Unknown").
std::string_view SystemLanguageName(SystemLanguage language);
/// Its two-letter ISO 639-1 code ("tr"; "zh" for the three Chinese values; "" for Unknown).
std::string_view SystemLanguageCode(SystemLanguage language);

/// Reads a language from a code or locale name ("tr", "tr_TR.UTF-8", "pt-BR", "nb_NO", "zh-Hant")
/// or from a name above in any case ("turkish"). Chinese is Chinese whatever its region; only an
/// explicit script ("zh-Hans", "zh_Hant") gives the simplified or traditional value. "C" and
/// "POSIX" are English. Nothing when the text names no language this list knows.
std::optional<SystemLanguage> LanguageFromText(std::string_view text);

/// The run's language: `langOption` (--lang) when given, else the first set of LC_ALL, LC_MESSAGES
/// and LANG (`env` returns a variable or null). An unrecognised or missing value is Unknown.
SystemLanguage DetectSystemLanguage(std::string_view langOption, const std::function<const char*(const char*)>& env);

}  // namespace rl
