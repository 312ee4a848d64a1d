// The parts both race screens (the main race's and the event's) build the same way: the building
// blocks of their canvases, the in-race display, the start light board, the result box's rank
// rows and the banner's place. Canvas units are those of a 1242 × 2688 portrait phone.
#pragma once

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "game/widgets/palette.h"

#include <functional>
#include <string>
#include <vector>

namespace rl::game::screen_parts {

inline constexpr Vector2 kReferenceResolution{1242.0f, 2688.0f};
/// Height of the banner's place at the bottom, which the ad controller fills during the race.
inline constexpr float kBannerHeight = 150.0f;

/// A localized caption with a soft drop shadow; both live in one rectangle, so they move together.
RectTransform& ShadowedCaption(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                               Vector2 size, int fontSize, int line);
/// A rounded glass button with a white icon.
Button& IconButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, const char* icon);
/// A coloured button with a localized caption.
Button& TextButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size, int line,
                   Color color = widgets::kGo);
/// A slider that only shows a value: a dark track, a fill from its left end and, when asked, a
/// marker at the value.
Slider& ProgressBar(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                    Color fill, const char* marker = nullptr, Vector2 markerSize = {0.0f, 0.0f});
/// A full-screen dimmer with a box in the middle and a title; hidden until its screen's opener
/// shows it. The dimmer goes to `panel`, the box is returned.
RectTransform& Modal(const std::string& name, Transform& parent, Vector2 boxSize, int titleLine, GameObject** panel);
/// The cross in a panel box's top right corner.
Button& CloseButton(const std::string& name, RectTransform& box, std::function<void()> onClick);

/// The running race's widgets, named after the screen fields that hold them.
struct RaceDisplay {
  GameObject* upperPanel = nullptr;
  Slider* playerProBar = nullptr;
  GameObject* speedoMeterArea = nullptr;
  Image* fireAnim = nullptr;
  Transform* playerRpmBar = nullptr;
  Text* kmhText = nullptr;
  Text* gearUpAndDownText = nullptr;
  Text* engineStopText = nullptr;
};
/// Progress bar, speedometer, flame and captions of the running race.
RaceDisplay BuildRaceDisplay(Transform& screen);
/// The start light under the progress bar, with its countdown in large figures below.
void StartLightBoardWidgets(Transform& screen, GameObject* trafficLight);
/// `count` rank rows in the result box, each an image with its text as first child, hidden until
/// the ranking fills them.
std::vector<Ref<GameObject>> RankRows(RectTransform& box, int count);
/// The banner's place at the bottom of the screen, hidden until the ad controller shows it.
GameObject* BannerPlaceholder(Transform& screen);

}  // namespace rl::game::screen_parts
