// LocalizationManager: the texts of the device's language, one text file per language slot.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/resources.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rl::game {

class LocalizationManager : public Component {
 public:
  /// One file per language slot (`LanguageSlot`); null where a slot has no file. Editor data.
  std::vector<std::shared_ptr<TextAsset>> languageTexts;
  /// The lines of the file read last.
  std::vector<std::string> stringArray;
  static inline LocalizationManager* instance = nullptr;
  /// A font with the Arabic glyphs, given to the scene's labels on an Arabic device. Editor data.
  std::string localizationFont = "DejaVuSans";

  /// Labels with this tag keep their font: amounts of money are digits in every language.
  static constexpr const char* kMoneyTag = "Money";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Line `line` (from 0) of the device language's file, shaped for display on an Arabic device.
  /// A slot without a file reads the English one. Null before the first line or past the last.
  std::optional<std::string> LocalText(int line);

 private:
  const TextAsset* SlotFile(int slot) const;
};

}  // namespace rl::game
