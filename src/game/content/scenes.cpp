#include "game/content/scenes.h"

#include "game/core/game_manager.h"
#include "game/localization/language_files.h"
#include "game/localization/localization_manager.h"
#include "platform/scene/game_object.h"

namespace rl::game {

namespace {

/// Moves straight on to the race until the start scene pays offline earnings.
class ToMainScene : public Component {
 public:
  void Start() override { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1); }
};

}  // namespace

std::vector<SceneDef> BuildList() {
  return {
      SceneDef{"StartScene", &BuildStartScene},
      SceneDef{"MainScene", &BuildMainScene},
  };
}

void PlaceGameManager() {
  GameObject::Create("GameManager")->AddComponent<GameManager>();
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

void BuildStartScene() {
  PlaceGameManager();
  GameObject::Create("SceneLoader")->AddComponent<ToMainScene>();
}

}  // namespace rl::game
