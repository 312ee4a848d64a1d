// Localized Arabic lines reach the screen in the order they were shaped in.
#include "game/localization/language_files.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "platform/device/device.h"
#include "platform/render/text_cache.h"
#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

#include <optional>
#include <string>

namespace rl::game {
namespace {

class LocalizedDisplayTest : public rl::testing::EngineTest {};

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

}  // namespace
}  // namespace rl::game
