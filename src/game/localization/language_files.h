// The language slots: which slot a device language reads, and the shipped file of each slot.
#pragma once

#include "platform/device/system_language.h"
#include "platform/scene/resources.h"

#include <memory>
#include <string>
#include <vector>

namespace rl::game {

inline constexpr int kLanguageSlotCount = 37;
inline constexpr int kArabicSlot = 0;
inline constexpr int kHebrewSlot = 13;
/// English, and every language without a slot of its own.
inline constexpr int kEnglishSlot = 7;

/// The slot whose file a device set to `language` reads.
int LanguageSlot(SystemLanguage language);
/// The file holding slot `slot`'s lines ("Resources/Languages/Turkish.txt"); empty for the slots no
/// language selects (15, 22, 23, 28) and outside 0 to 36.
std::string LanguageFilePath(int slot);
/// One entry per slot, read from the shipped files; null where a slot has no file.
std::vector<std::shared_ptr<TextAsset>> LanguageTexts();

}  // namespace rl::game
