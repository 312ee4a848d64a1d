// The level progress structure of the pre-race screen: one knob per level of the boss cycle (a
// window of it for long cycles), the level being played pulsing, the boss level last and larger.
#include "game/core/game_manager.h"
#include "game/hud/hud.h"
#include "game/race/level_manager.h"
#include "platform/scene/resources.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rl::game {

namespace {

constexpr Vector2 kBossKnobSize{160.0f, 160.0f};
constexpr float kPulseScale = 0.9f;
constexpr float kPulseSeconds = 0.55f;

enum KnobSprite { BossNow = 0, Current = 1, Played = 2, BossToCome = 3, ToCome = 4 };

int TruncHalf(float width) {
  return static_cast<int>(std::trunc(0.5f * width));
}

}  // namespace

void HUD::StructureSorter() {
  const LevelManager* race = LevelManager::instance;
  if (!race || !structureLayout) return;
  const int d = race->bossLevelDensityLocal;
  if (d < 2) return;

  const int level = GameManager::Level;
  const int a = level % d == 0 ? d : level % d;
  if (structureSlider) structureSlider->SetValue(static_cast<float>(a - 1) / static_cast<float>(d - 1));

  const std::shared_ptr<Template> knobTemplate = Resources::LoadTemplate("LevelCircleKnob");
  if (!knobTemplate) return;
  Transform& row = structureLayout->transform();
  // A long cycle shows a window of it: the levels up to the current one, then the boss. The row
  // stays readable and its cost bounded, whatever density the server sends.
  const int n = std::min(d, kMaxStructureKnobs);
  const int first = std::clamp(a - (n - 1), 0, d - n);  // levels of the cycle before the window
  std::vector<RectTransform*> knobs;
  for (int i = 0; i < n; ++i) {
    GameObject* knob = Instantiate(*knobTemplate, &row);
    RectTransform* rect = RectTransform::Of(knob->transform());
    auto* image = knob->GetComponent<Image>();
    const bool boss = i == n - 1;
    const int position = boss ? d : first + i + 1;  // 1..d in the cycle
    int sprite = Played;
    if (position == a) {
      sprite = boss ? BossNow : Current;
      UiTweens::Scale(knob->transform(), kPulseScale, kPulseSeconds).SetLoops(-1, LoopType::Yoyo);
    } else if (position > a) {
      sprite = boss ? BossToCome : ToCome;
    }
    if (boss && rect) rect->sizeDelta = kBossKnobSize;
    if (image) image->sprite = knobSprites[static_cast<size_t>(sprite)];
    if (rect) knobs.push_back(rect);
  }
  if (knobs.empty()) return;

  // First and last knob centres on the row's edges, equal gaps between the rest.
  RectTransform* rowRect = RectTransform::Of(row);
  if (!rowRect) return;
  Canvas::ForceUpdateCanvases();
  const float w = rowRect->rect().width;
  const float f = knobs.front()->rect().width;
  const float l = knobs.back()->rect().width;
  structureLayout->padding.left = static_cast<int>(std::trunc(-0.5f * f));
  structureLayout->padding.right = structureLayout->padding.left;
  structureLayout->spacing =
      (w - static_cast<float>(TruncHalf(f)) - static_cast<float>(TruncHalf(l)) - f * static_cast<float>(n - 2)) /
      static_cast<float>(n - 1);
}

}  // namespace rl::game
