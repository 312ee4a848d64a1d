// LocalizationManager: the texts of the device's language, one text file per language slot.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/resources.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rl::game {

/// The font a language's script needs, for the language slot that reads it.
struct ScriptFont {
  int slot = 0;
  std::string font;
};

class LocalizationManager : public Component {
 public:
  /// One file per language slot (`LanguageSlot`); null where a slot has no file. Editor data.
  std::vector<std::shared_ptr<TextAsset>> languageTexts;
  /// The lines of the file read last.
  std::vector<std::string> stringArray;
  static inline LocalizationManager* instance = nullptr;
  /// A font with the Arabic glyphs, given to the scene's labels on an Arabic device. Editor data.
  std::string localizationFont = "DejaVuSans";
  /// Fonts for the other scripts the labels' own font lacks (CJK, Thai, Hebrew), by slot. Editor data.
  std::vector<ScriptFont> scriptFonts;

  /// Labels with this tag keep their font: amounts of money are digits in every language.
  static constexpr const char* kMoneyTag = "Money";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Line `line` (from 0) of the device language's file, shaped for display on an Arabic device
  /// and put in right-to-left order on a Hebrew one. A slot without a file reads the English one.
  /// Null before the first line or past the last.
  std::optional<std::string> LocalText(int line);
  /// The same line as written in the file, in reading order, for a text joined from lines and
  /// numbers: show the whole joined text through Display().
  std::optional<std::string> WrittenText(int line);
  /// `text`, in reading order, as the device language shows it: joined and ordered right to left
  /// for Arabic, ordered right to left for Hebrew, as it is for every other language.
  std::string Display(std::string_view text) const;
  /// The font the scene's labels take for the device language; empty where they keep their own.
  std::string LanguageFont() const;

 private:
  const TextAsset* SlotFile(int slot) const;
};

/// Line `line` for a label on its own: LocalText, or empty without a manager or past the file's end.
std::string LocalizedLine(int line);
/// Line `line` as written, to be joined with numbers in reading order (empty as for LocalizedLine).
std::string WrittenLine(int line);
/// A text joined in reading order from written lines and numbers, shown as one: a number lands on
/// the side a right-to-left line is read from. Unchanged without a manager.
std::string ForDisplay(std::string_view readingOrder);

}  // namespace rl::game
