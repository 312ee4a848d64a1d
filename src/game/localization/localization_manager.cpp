/*
 * Looks up numbered lines in the device language's text file and prepares them for labels.
 * WrittenText asks for the language and splits the file anew on each call, refilling stringArray;
 * LocalText passes its result through Display. The free functions at the end reach these methods
 * through the static instance that Awake sets, and fall back to empty or unchanged text while it
 * is null.
 */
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
  // Another manager's Awake may already have replaced the pointer; that one must stay reachable.
  if (instance == this) instance = nullptr;
}

namespace {

bool RightToLeft(int slot) {
  return slot == kArabicSlot || slot == kHebrewSlot;
}

}  // namespace

void LocalizationManager::Start() {
  const std::string font = LanguageFont();
  if (font.empty()) return;
  // Hidden panels too: they are shown later without passing through here again.
  for (Text* label : Text::FindAll(true))
    if (!label->CompareTag(kMoneyTag)) label->font = font;
}

std::string LocalizationManager::LanguageFont() const {
  const int slot = LanguageSlot(Device::language());
  // Arabic is answered before the table, so a scriptFonts entry for its slot has no effect.
  if (slot == kArabicSlot) return localizationFont;
  for (const ScriptFont& entry : scriptFonts)
    if (entry.slot == slot) return entry.font;
  return {};
}

const TextAsset* LocalizationManager::SlotFile(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= languageTexts.size()) return nullptr;
  return languageTexts[static_cast<size_t>(slot)].get();
}

std::optional<std::string> LocalizationManager::LocalText(int line) {
  std::optional<std::string> written = WrittenText(line);
  if (!written) return std::nullopt;
  return Display(*written);
}

std::string LocalizationManager::Display(std::string_view text) const {
  return RightToLeft(LanguageSlot(Device::language())) ? ShapeArabic(text) : std::string(text);
}

std::optional<std::string> LocalizationManager::WrittenText(int line) {
  int slot = LanguageSlot(Device::language());
  const TextAsset* file = SlotFile(slot);
  // Only the file falls back: Display still goes by the device's language, so an English line on
  // an Arabic device is passed to ShapeArabic too.
  if (!file) file = SlotFile(kEnglishSlot);
  // Cleared before the file check, so a failed read leaves no lines of an earlier one behind.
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
  return stringArray[static_cast<size_t>(line)];
}

std::string LocalizedLine(int line) {
  LocalizationManager* texts = LocalizationManager::instance;
  return texts ? texts->LocalText(line).value_or(std::string()) : std::string();
}

std::string WrittenLine(int line) {
  LocalizationManager* texts = LocalizationManager::instance;
  return texts ? texts->WrittenText(line).value_or(std::string()) : std::string();
}

std::string ForDisplay(std::string_view readingOrder) {
  LocalizationManager* texts = LocalizationManager::instance;
  return texts ? texts->Display(readingOrder) : std::string(readingOrder);
}

}  // namespace rl::game
