// The shipped language files and name pool, and how the game finds them.
#include "game/content/scenes.h"
#include "game/localization/asset_path.h"
#include "game/localization/language_files.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "game/localization/localized_text.h"
#include "platform/device/device.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "sdk/remote_config.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rl::game {
namespace {

// Cuts at '\n' only, so a '\r' stays at the end of its line for the tests below to find. A final
// newline yields one more, empty line: "a\nb\n" gives "a", "b" and "". An empty text gives one
// empty line, never an empty vector.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  for (size_t begin = 0;;) {
    size_t end = text.find('\n', begin);
    lines.emplace_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    if (end == std::string_view::npos) return lines;
    begin = end + 1;
  }
}

/// Every line number the code names: the constants of the line table, read from its header so a
/// line added there is checked without being listed again here.
std::set<int> LineConstants() {
  // The header is opened while the test runs, so the source tree must still be where it was at
  // build time.
  std::ifstream header(std::string(REDLINE_SOURCE_DIR) + "/src/game/localization/localized_lines.h");
  EXPECT_TRUE(header) << "cannot read the line table";
  // Matches only a constant written on one line, with this spacing and a plain decimal value. One
  // defined by an expression or laid out differently is passed over without a word.
  const std::regex constant(R"(inline constexpr int (\w+) = (\d+);)");
  std::set<int> lines;
  for (std::string text; std::getline(header, text);) {
    std::smatch m;
    // Count is the number of lines, not a line: as an index it lies one past the last, where
    // LocalText returns nothing.
    if (std::regex_search(text, m, constant) && m[1] != "Count") lines.insert(std::stoi(m[2]));
  }
  return lines;
}

/// The numbers a line carries ("x3", "STAGE 2"), which every translation keeps.
std::vector<std::string> Numbers(const std::string& line) {
  // The numbers are kept as text and in order, so "02" differs from "2", and a translation that
  // swaps two numbers does not match. Static, so the pattern is compiled once for all the lines
  // checked.
  static const std::regex digits(R"(\d+)");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), digits); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  return found;
}

TEST(ShippedLanguageFiles, EverySelectedSlotHasAFileAndTheFreeSlotsNone) {
  std::vector<std::shared_ptr<TextAsset>> texts = LanguageTexts();
  ASSERT_EQ(texts.size(), static_cast<size_t>(kLanguageSlotCount));
  std::set<int> selected;
  // Walks the enum as consecutive values from 0 with Unknown as the last. A language added after
  // Unknown would not be visited.
  for (int value = 0; value <= static_cast<int>(SystemLanguage::Unknown); ++value)
    selected.insert(LanguageSlot(static_cast<SystemLanguage>(value)));
  // Languages that share a slot count once in the set, so this is the number of distinct slots in
  // use, not of languages.
  EXPECT_EQ(selected.size(), 33u);
  // Checks both directions: a slot some language selects must have its file, and a file in a slot
  // that no language selects fails too.
  for (int slot = 0; slot < kLanguageSlotCount; ++slot)
    EXPECT_EQ(texts[static_cast<size_t>(slot)] != nullptr, selected.count(slot) == 1) << "slot " << slot;
}

// Lines are found by number, so a file that lost or gained a line shows wrong texts everywhere after it.
TEST(ShippedLanguageFiles, EveryFileHoldsEveryLineInPlace) {
  std::vector<std::shared_ptr<TextAsset>> texts = LanguageTexts();
  // English is the yardstick for the other files, so the test stops here rather than dereference a
  // null asset.
  ASSERT_TRUE(texts[kEnglishSlot]);
  const std::vector<std::string> english = Lines(texts[kEnglishSlot]->text);
  // Lines adds an empty entry after a final newline, so the file must end on its last text; a
  // closing newline would make this Count + 1.
  ASSERT_EQ(english.size(), static_cast<size_t>(LocalLine::Count));
  for (int slot = 0; slot < kLanguageSlotCount; ++slot) {
    const auto& file = texts[static_cast<size_t>(slot)];
    if (!file) continue;
    std::string path = LanguageFilePath(slot);
    std::vector<std::string> lines = Lines(file->text);
    // Has to be an ASSERT: the loop below indexes english with this file's line numbers and would
    // run past its end if this file were longer.
    ASSERT_EQ(lines.size(), english.size()) << path;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      ASSERT_FALSE(line.empty()) << path << " line " << i;
      EXPECT_EQ(line.find('\r'), std::string::npos) << path << " line " << i;
      // Treats every line number from Days through Seconds as a countdown unit, so a constant for
      // another kind of text must not be placed between them.
      bool unit = static_cast<int>(i) >= LocalLine::Days && static_cast<int>(i) <= LocalLine::Seconds;
      // The countdown glues the next number straight onto a unit; every other line is trimmed.
      EXPECT_EQ(line.back() == ' ', unit) << path << " line " << i << " \"" << line << "\"";
      EXPECT_NE(line.front(), ' ') << path << " line " << i;
      EXPECT_EQ(Numbers(line), Numbers(english[i])) << path << " line " << i << " \"" << line << "\"";
    }
  }
}

// Google Test builds a new fixture object for each test, so the preference store and the device
// fakes are made anew before each body runs.
class ShippedLanguageFilesInAScene : public rl::testing::EngineTest {
 protected:
  ScopedPreferenceStore prefs_;
  ScopedDeviceFakes device_;
};

// The lines asked for are the table's constants and whatever the scenes' localized labels name, so a
// label placed with a number outside the files shows up here.
TEST_F(ShippedLanguageFilesInAScene, EveryFileHasEveryLineTheCodeAsksFor) {
  std::set<int> asked = LineConstants();
  // Guards the pattern in LineConstants: if it stopped matching, the test would go on with only
  // the labels' numbers and could still pass.
  ASSERT_GT(asked.size(), 60u) << "the line table was not read";
  RemoteConfig::GetInstance().Reset();
  world().SetBuildList(BuildList());
  size_t labels = 0;
  for (int scene = 0; scene < static_cast<int>(BuildList().size()); ++scene) {
    world().LoadSceneNow(scene);
    for (LocalizedText* label : Object::FindObjectsOfType<LocalizedText>(true)) {
      // Labels that share a number collapse into one entry here, while the counter takes each
      // label found. The check after the loop therefore measures the search itself, not how many
      // different lines it turned up.
      asked.insert(label->textInteger);
      ++labels;
    }
  }
  EXPECT_GT(labels, 20u) << "the scenes' localized labels were not found";
  RemoteConfig::GetInstance().Reset();

  auto* manager = GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
  manager->languageTexts = LanguageTexts();
  for (int value = 0; value <= static_cast<int>(SystemLanguage::Unknown); ++value) {
    auto language = static_cast<SystemLanguage>(value);
    device_.SetLanguage(language);
    for (int line : asked) {
      std::optional<std::string> text = manager->LocalText(line);
      // A missing line (nullopt) and an empty one both fail; the null test comes first because an
      // empty optional must not be dereferenced.
      EXPECT_TRUE(text && !text->empty()) << SystemLanguageName(language) << " line " << line;
    }
  }
}

TEST_F(ShippedLanguageFilesInAScene, TheGameReadsThemByDeviceLanguage) {
  ScopedDeviceFakes& device = device_;
  auto* manager = GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
  manager->languageTexts = LanguageTexts();
  const std::pair<SystemLanguage, const char*> cases[] = {
      {SystemLanguage::English, "LEVEL"},
      {SystemLanguage::Norwegian, "LEVEL"},
      {SystemLanguage::Korean, "\uB808\uBCA8"},
      {SystemLanguage::Japanese, "\u30EC\u30D9\u30EB"},
      {SystemLanguage::ChineseSimplified, "LEVEL"},  // reported apart from Chinese: the English slot
      {SystemLanguage::Turkish, "SEV\u0130YE"},
      {SystemLanguage::Russian, "\u0423\u0420\u041E\u0412\u0415\u041D\u042C"},
  };
  for (const auto& [language, level] : cases) {
    // One manager serves all the cases, so the expected texts come out only if LocalText follows
    // the device language as it is at the call, not as it was when the manager was created.
    device.SetLanguage(language);
    EXPECT_EQ(manager->LocalText(LocalLine::Level), level) << SystemLanguageName(language);
  }
  device.SetLanguage(SystemLanguage::Arabic);
  std::optional<std::string> arabic = manager->LocalText(LocalLine::Level);
  ASSERT_TRUE(arabic);
  // Shaped: presentation forms (U+FB50 to U+FEFF, led by 0xEF in UTF-8) instead of the plain letters.
  EXPECT_EQ(static_cast<unsigned char>(arabic->front()), 0xEF);
  // Valid numbers run from 0 to Count - 1; the first one past them gives no value rather than an
  // empty string.
  EXPECT_EQ(manager->LocalText(LocalLine::Count), std::nullopt);
}

TEST(ShippedNames, TheOpponentNamePoolHasFortyDistinctNames) {
  std::shared_ptr<TextAsset> names = LoadTextAsset("Resources/OpponentNames.txt");
  ASSERT_TRUE(names);
  std::vector<std::string> lines = Lines(names->text);
  // Only a lower bound: a longer pool passes as long as each name is distinct. A newline after the
  // last name would add an empty entry and fail the check in the loop.
  EXPECT_GE(lines.size(), 40u);
  std::set<std::string> distinct;
  for (const std::string& name : lines) {
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find_first_of(" \t\r"), std::string::npos) << "\"" << name << "\"";
    EXPECT_TRUE(distinct.insert(name).second) << name << " twice";
  }
}

/// Points the game at another asset folder for one test.
class ScopedAssetRoot {
 public:
  explicit ScopedAssetRoot(const std::filesystem::path& root) {
    // Copied into a string at once, because the pointer from getenv may not survive the setenv
    // that follows.
    if (const char* previous = std::getenv("REDLINE_ASSETS")) previous_ = previous;
    setenv("REDLINE_ASSETS", root.c_str(), 1);
  }
  ~ScopedAssetRoot() {
    // No saved value means the variable was not set before, so it is removed again; setting it to
    // an empty string would not be the same state.
    if (previous_) {
      setenv("REDLINE_ASSETS", previous_->c_str(), 1);
    } else {
      unsetenv("REDLINE_ASSETS");
    }
  }

 private:
  std::optional<std::string> previous_;
};

TEST(AssetFiles, AFileIsReadByteForByteAndAMissingOneIsNull) {
  std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "redline_assets_test";
  std::filesystem::create_directories(root / "Resources/Languages");
  // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
  // before the first read. Binary mode keeps "\r\n" as written.
  std::ofstream(root / "Resources/Languages/English.txt", std::ios::binary) << "zero\r\none\r\n";
  // Must stand before the calls below, which find the temporary folder through the variable it
  // sets.
  ScopedAssetRoot scoped(root);

  EXPECT_EQ(AssetPath("Resources/Languages/English.txt"), root / "Resources/Languages/English.txt");
  std::shared_ptr<TextAsset> english = LoadTextAsset("Resources/Languages/English.txt");
  ASSERT_TRUE(english);
  EXPECT_EQ(english->text, "zero\r\none\r\n");
  EXPECT_EQ(LoadTextAsset("Resources/Languages/Turkish.txt"), nullptr);
  EXPECT_EQ(LoadTextAsset("Resources/Languages"), nullptr);  // a folder is not a file

  // Only the English file exists under this root, so the Turkish slot shows that a missing file
  // leaves a null entry in the list instead of failing the whole load.
  std::vector<std::shared_ptr<TextAsset>> texts = LanguageTexts();
  EXPECT_TRUE(texts[kEnglishSlot]);
  EXPECT_FALSE(texts[static_cast<size_t>(LanguageSlot(SystemLanguage::Turkish))]);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace rl::game
