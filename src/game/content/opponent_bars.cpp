#include "game/content/opponent_bars.h"

#include "game/opponents/opponent_field.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace rl::game {

namespace {

// The player's bar in the top bar: centred 20 units left, 860 × 30. The opponents' markers ride
// the same line, a little smaller than the player's knob so it stays on top to the eye.
constexpr Vector2 kBarPosition{-20.0f, 0.0f};
constexpr Vector2 kBarSize{860.0f, 30.0f};
constexpr Vector2 kMarkerSize{46.0f, 46.0f};

RectTransform& Stretched(const char* name, Transform& parent) {
  RectTransform& rt = *RectTransform::Of(GameObject::Create<RectTransform>(name, &parent)->transform());
  rt.anchorMin = {0.0f, 0.0f};
  rt.anchorMax = {1.0f, 1.0f};
  rt.sizeDelta = {0.0f, 0.0f};
  return rt;
}

GameObject* BuildSliderArea() {
  GameObject* root = GameObject::Create<RectTransform>("SliderArea");
  RectTransform& rt = *RectTransform::Of(root->transform());
  rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
  rt.anchoredPosition = kBarPosition;
  rt.sizeDelta = kBarSize;
  // First child's first child: the marker the spawner tints.
  RectTransform& slide = Stretched("Handle Slide Area", rt);
  GameObject* marker = GameObject::Create<RectTransform>("Handle", &slide);
  RectTransform& markerRect = *RectTransform::Of(marker->transform());
  markerRect.sizeDelta = kMarkerSize;
  auto* image = marker->AddComponent<Image>();
  image->sprite = Sprite::Load("Sprites/Knob");
  image->raycastTarget = false;
  auto* slider = root->AddComponent<Slider>();
  slider->handleRect = &markerRect;
  slider->interactable = false;
  slider->transition = Selectable::Transition::None;
  return root;
}

}  // namespace

void RegisterOpponentBars() {
  Resources::RegisterTemplate(OpponentField::kProgressBarPath, &BuildSliderArea);
}

}  // namespace rl::game
