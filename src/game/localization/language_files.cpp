/*
 * Links device languages, slot numbers and shipped text files, and loads the texts for the slots.
 * LanguageSlot and LanguageFilePath search the same table in opposite directions, so a listed
 * language reads the file bearing its own name. LanguageTexts puts each file at the index of its
 * slot and keeps the result for later calls.
 */
#include "game/localization/language_files.h"

#include "game/localization/asset_path.h"

#include <utility>

namespace rl::game {

namespace {

using enum SystemLanguage;

// Slots 15, 22, 23 and 28 are left free; languages missing here read the English slot.
constexpr std::pair<SystemLanguage, int> kSlots[] = {
    {Arabic, 0},   {Bulgarian, 1},  {Chinese, 2},     {SerboCroatian, 3}, {Czech, 4},       {Danish, 5},
    {Dutch, 6},    {English, 7},    {Estonian, 8},    {Finnish, 9},       {French, 10},     {German, 11},
    {Greek, 12},   {Hebrew, 13},    {Hungarian, 14},  {Indonesian, 16},   {Italian, 17},    {Japanese, 18},
    {Korean, 19},  {Latvian, 20},   {Lithuanian, 21}, {Polish, 24},       {Portuguese, 25}, {Romanian, 26},
    {Russian, 27}, {Slovak, 29},    {Slovenian, 30},  {Spanish, 31},      {Swedish, 32},    {Thai, 33},
    {Turkish, 34}, {Ukrainian, 35}, {Vietnamese, 36},
};

}  // namespace

int LanguageSlot(SystemLanguage language) {
  for (const auto& [slotLanguage, slot] : kSlots)
    if (slotLanguage == language) return slot;
  return kEnglishSlot;
}

std::string LanguageFilePath(int slot) {
  for (const auto& [language, languageSlot] : kSlots)
    if (languageSlot == slot) return "Resources/Languages/" + std::string(SystemLanguageName(language)) + ".txt";
  return {};
}

std::vector<std::shared_ptr<TextAsset>> LanguageTexts() {
  // Every scene asks for them: read once per asset folder, not 33 files on every load.
  static std::filesystem::path keptRoot;
  static std::vector<std::shared_ptr<TextAsset>> kept;
  std::filesystem::path root = AssetRoot();
  // A changed asset root, for example through REDLINE_ASSETS, makes the texts load again.
  if (!kept.empty() && root == keptRoot) return kept;
  std::vector<std::shared_ptr<TextAsset>> texts(kLanguageSlotCount);
  for (int slot = 0; slot < kLanguageSlotCount; ++slot) {
    std::string path = LanguageFilePath(slot);
    // A free slot has no path and keeps its null entry, so the later slots do not shift.
    if (!path.empty()) texts[static_cast<size_t>(slot)] = LoadTextAsset(path);
  }
  keptRoot = std::move(root);
  // The copy shares its TextAsset objects with the returned list, so a text edited through one
  // changes in both.
  kept = texts;
  return texts;
}

}  // namespace rl::game
