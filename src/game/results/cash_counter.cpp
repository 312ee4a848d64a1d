#include "game/results/cash_counter.h"

#include "game/core/game_manager.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

#include <charconv>
#include <string>

namespace rl::game {

namespace {

/// The number a counter shows; a label that holds no number counts from 0.
int ShownNumber(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

void CashTextAnimate(Text& cashText) {
  Transform& bump = cashText.transform();
  Ref<Transform> back = &bump;
  UiTweens::Scale(bump, 1.25f, 0.25f).OnComplete([back] {
    if (back) UiTweens::Scale(*back, 1.0f, 0.3f);
  });
  UiTweens::Counter(cashText, ShownNumber(cashText.text), GameManager::TotalCoin, 0.25f);
}

}  // namespace rl::game
