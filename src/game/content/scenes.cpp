#include "game/content/scenes.h"

#include "game/core/game_manager.h"
#include "game/localization/language_files.h"
#include "game/localization/localization_manager.h"
#include "platform/scene/game_object.h"

namespace rl::game {

std::vector<SceneDef> BuildList() {
  return {
      SceneDef{"StartScene", &BuildStartScene},
      SceneDef{"MainScene", &BuildMainScene},
      SceneDef{"EventScene", &BuildEventScene},
  };
}

GameObject& PlaceGameManager() {
  GameObject* profile = GameObject::Create("GameManager");
  profile->AddComponent<GameManager>();
  return *profile;
}

void PlaceLocalizationManager() {
  auto* texts = GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
  texts->languageTexts = LanguageTexts();
  // DejaVu Sans draws Latin, Greek, Cyrillic and Arabic; these scripts take a Noto face, the Han
  // characters in each language's own regional forms.
  texts->localizationFont = "DejaVuSans";
  texts->scriptFonts = {
      {LanguageSlot(SystemLanguage::Chinese), "NotoSansCJKsc"},
      {LanguageSlot(SystemLanguage::Japanese), "NotoSansCJKjp"},
      {LanguageSlot(SystemLanguage::Korean), "NotoSansCJKkr"},
      {LanguageSlot(SystemLanguage::Thai), "NotoSansThai"},
      {LanguageSlot(SystemLanguage::Hebrew), "NotoSansHebrew"},
  };
}

}  // namespace rl::game
