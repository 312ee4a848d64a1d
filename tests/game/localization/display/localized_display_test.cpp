// Localized lines reach the screen as they were shaped, in fonts that have their glyphs.
#include "game/content/scenes.h"
#include "game/localization/language_files.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "game/localization/localized_text.h"
#include "platform/device/device.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/font_library.h"
#include "platform/render/text_cache.h"
#include "platform/render/text_layout.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "sdk/remote_config.h"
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

// Captions sit on buttons and in boxes: shrunk as far as it may be, every language's line fits the
// width of its caption's rectangle.
TEST_F(LocalizedDisplayTest, EveryLanguageFitsEveryLocalizedCaptionIntoItsRectangle) {
  ScopedPreferenceStore prefs;
  ScopedDeviceFakes device;
  RemoteConfig::GetInstance().Reset();
  struct Caption {
    std::string name;
    int line;
    float width;
    bool wraps;
    float height;  // 0 where the text may run over it
    TextStyle style;
  };
  std::vector<Caption> captions;
  world().SetBuildList(BuildList());
  for (int scene = 0; scene < static_cast<int>(BuildList().size()); ++scene) {
    world().LoadSceneNow(scene);
    for (LocalizedText* localized : Object::FindObjectsOfType<LocalizedText>(true)) {
      auto* label = localized->GetComponent<Text>();
      auto* rect = RectTransform::Of(localized->transform());
      if (!label || !rect) continue;
      const int smallest = label->resizeTextForBestFit ? label->resizeTextMinSize : label->fontSize;
      const bool wraps = label->horizontalOverflow == HorizontalWrapMode::Wrap;
      const float height = label->verticalOverflow == VerticalWrapMode::Truncate ? rect->rect().height : 0.0f;
      captions.push_back(
          {localized->gameObject().name, localized->textInteger, rect->rect().width, wraps, height,
           TextStyle{.font = label->font, .pixelSize = smallest, .bold = label->fontStyle == FontStyle::Bold}});
    }
  }
  RemoteConfig::GetInstance().Reset();
  ASSERT_GT(captions.size(), 20u);

  PlaceLocalizationManager();
  LocalizationManager& manager = *LocalizationManager::instance;
  FontLibrary fonts;
  for (int value = 0; value < static_cast<int>(SystemLanguage::Unknown); ++value) {
    const auto language = static_cast<SystemLanguage>(value);
    device.SetLanguage(language);
    const std::string font = manager.LanguageFont();
    for (Caption caption : captions) {
      if (!font.empty()) caption.style.font = font;
      const std::string shown = TextCache::DisplayText(manager.LocalText(caption.line).value_or(""));
      const TextBlock block =
          LayOutText({{shown, caption.style}}, {.boxWidth = caption.width, .wrap = caption.wraps}, fonts);
      EXPECT_TRUE(block.width <= caption.width * 1.02f && (caption.height == 0.0f || block.height <= caption.height))
          << SystemLanguageName(language) << " \"" << manager.WrittenText(caption.line).value_or("") << "\" on "
          << caption.name;
    }
  }
}

}  // namespace
}  // namespace rl::game
