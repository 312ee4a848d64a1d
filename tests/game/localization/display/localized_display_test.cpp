// Localized lines reach the screen as they were shaped, in fonts that have their glyphs.
#include "game/content/scenes.h"
#include "game/localization/language_files.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "platform/device/device.h"
#include "platform/render/font_library.h"
#include "platform/render/text_cache.h"
#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

#include <optional>
#include <string>
#include <string_view>

namespace rl::game {
namespace {

class LocalizedDisplayTest : public rl::testing::EngineTest {};

std::u32string Utf32(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    char32_t c = n == 1 ? lead : lead & (0xFF >> (n + 1));
    for (size_t k = 1; k < n && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += c;
    i += n;
  }
  return out;
}

TEST_F(LocalizedDisplayTest, ShapedLinesAreDrawnAsTheyAre) {
  ScopedDeviceFakes device;
  device.SetLanguage(SystemLanguage::Arabic);
  auto* manager = GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
  manager->languageTexts = LanguageTexts();
  // Every line, including those with an Arabic comma (a letter outside the presentation forms).
  for (int line = 0; line < LocalLine::Count; ++line) {
    std::optional<std::string> shaped = manager->LocalText(line);
    ASSERT_TRUE(shaped) << line;
    EXPECT_EQ(TextCache::DisplayText(*shaped), *shaped) << "line " << line;
  }
}

TEST_F(LocalizedDisplayTest, UnshapedArabicIsStillShapedWhenDrawn) {
  // "مرحبا" as typed becomes alef final, beh medial, hah initial, reh final, meem initial.
  EXPECT_EQ(TextCache::DisplayText("\u0645\u0631\u062D\u0628\u0627"), "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3");
  EXPECT_EQ(TextCache::DisplayText("LEVEL 5"), "LEVEL 5");
}

// Each language's labels take the scene's font for its script; whatever that font lacks (digits in
// the Thai and Hebrew faces) must come from a fallback, never an empty box.
TEST_F(LocalizedDisplayTest, EveryCharacterOfEveryLanguageHasAGlyphInTheFontsItIsDrawnWith) {
  ScopedDeviceFakes device;
  PlaceLocalizationManager();
  LocalizationManager& manager = *LocalizationManager::instance;
  FontLibrary fonts;
  ASSERT_TRUE(fonts.ok()) << "DejaVu Sans is missing: run scripts/setup";
  for (int slot = 0; slot < kLanguageSlotCount; ++slot) {
    const auto& file = manager.languageTexts[static_cast<size_t>(slot)];
    if (!file) continue;
    SystemLanguage language = SystemLanguage::Unknown;
    for (int value = 0; value < static_cast<int>(SystemLanguage::Unknown); ++value)
      if (LanguageSlot(static_cast<SystemLanguage>(value)) == slot) language = static_cast<SystemLanguage>(value);
    device.SetLanguage(language);
    const std::string font = manager.LanguageFont().empty() ? "DejaVuSans" : manager.LanguageFont();
    for (bool bold : {false, true}) {
      const TextStyle style{.font = font, .pixelSize = 24, .bold = bold};
      std::u32string missing;
      for (int line = 0; line < LocalLine::Count; ++line) {
        const std::string shown = TextCache::DisplayText(manager.LocalText(line).value_or(""));
        for (char32_t c : Utf32(shown)) {
          bool drawn = false;
          for (int face = 0; face < fonts.FaceCount(style) && !drawn; ++face) drawn = fonts.Provides(style, face, c);
          if (!drawn && missing.find(c) == std::u32string::npos) missing += c;
        }
      }
      EXPECT_TRUE(missing.empty()) << LanguageFilePath(slot) << " in " << font << (bold ? " bold" : "") << ": "
                                   << missing.size()
                                   << " characters without a glyph (scripts/setup installs the fonts)";
    }
  }
}

}  // namespace
}  // namespace rl::game
