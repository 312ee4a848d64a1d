#include "game/localization/localization_manager.h"

#include "game/localization/language_files.h"
#include "platform/device/arabic_shaper.h"
#include "platform/device/device.h"
#include "platform/ui/text.h"

#include <string_view>

namespace rl::game {

void LocalizationManager::Awake() {
  instance = this;
}

void LocalizationManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LocalizationManager::Start() {
  if (Device::language() != SystemLanguage::Arabic) return;
  // Hidden panels too: they are shown later without passing through here again.
  for (Text* label : Text::FindAll(true))
    if (!label->CompareTag(kMoneyTag)) label->font = localizationFont;
}

const TextAsset* LocalizationManager::SlotFile(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= languageTexts.size()) return nullptr;
  return languageTexts[static_cast<size_t>(slot)].get();
}

std::optional<std::string> LocalizationManager::LocalText(int line) {
  int slot = LanguageSlot(Device::language());
  const TextAsset* file = SlotFile(slot);
  if (!file) file = SlotFile(kEnglishSlot);
  stringArray.clear();
  if (!file) return std::nullopt;
  // Split at line feeds only: a carriage return before one stays part of its line.
  std::string_view text = file->text;
  for (size_t begin = 0;;) {
    size_t end = text.find('\n', begin);
    stringArray.emplace_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  if (line < 0 || static_cast<size_t>(line) >= stringArray.size()) return std::nullopt;
  const std::string& entry = stringArray[static_cast<size_t>(line)];
  return slot == kArabicSlot ? ShapeArabic(entry) : entry;
}

}  // namespace rl::game
