#include "game/localization/localized_text.h"

#include "game/localization/localization_manager.h"
#include "platform/ui/text.h"

namespace rl::game {

void LocalizedText::Start() {
  auto* label = GetComponent<Text>();
  if (!label || !LocalizationManager::instance) return;
  // A line the file does not have leaves the label empty rather than showing its placeholder.
  label->text = LocalizationManager::instance->LocalText(textInteger).value_or(std::string());
}

}  // namespace rl::game
