#include "game/results/cash_counter.h"

#include "game/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace rl::game {

namespace {

/// The number a counter shows; a label that holds no number counts from 0.
int ShownNumber(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

/// The counter ticks as it runs: one tick per coin for small sums, a steady patter of ticks for
/// large ones, spread over the count.
void CountTicks(Text& cashText, int from, int to) {
  constexpr int kMostTicks = 6;
  const int64_t change = std::abs(int64_t{to} - int64_t{from});
  const int ticks = static_cast<int>(std::min<int64_t>(change, kMostTicks));
  if (ticks == 0) return;
  auto played = std::make_shared<int>(0);
  Tweens::Custom(static_cast<const Object*>(&cashText), 0.25f, nullptr, [played, ticks](float along) {
    // The first tick with the first frame, the last as the count lands.
    while (*played < ticks && static_cast<float>(*played) <= along * static_cast<float>(ticks - 1)) {
      AudioManager::Play(AudioClipName::CoinTick);
      ++*played;
    }
  }).SetEase(Ease::Linear);
}

}  // namespace

void CashTextAnimate(Text& cashText) {
  Transform& bump = cashText.transform();
  Ref<Transform> back = &bump;
  UiTweens::Scale(bump, 1.25f, 0.25f).OnComplete([back] {
    if (back) UiTweens::Scale(*back, 1.0f, 0.3f);
  });
  const int from = ShownNumber(cashText.text);
  UiTweens::Counter(cashText, from, GameManager::TotalCoin, 0.25f);
  CountTicks(cashText, from, GameManager::TotalCoin);
}

}  // namespace rl::game
