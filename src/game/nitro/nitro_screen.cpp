// The nitro widgets' layout, in the race canvas's units (a 1242 × 2688 portrait phone). The offers
// sit at the right edge beside the speedometer, clear of the car and a short reach from the gear
// lever; the tap meter hangs above the car so the eye stays on the finish while the thumb hammers
// anywhere.
#include "game/nitro/nitro_screen.h"

#include "game/hud/hud.h"
#include "game/localization/localized_lines.h"
#include "game/nitro/nitro_effects.h"
#include "game/nitro/nitro_panels.h"
#include "game/nitro/nitro_sprites.h"
#include "game/widgets/palette.h"
#include "game/widgets/swell.h"
#include "game/widgets/widget_builders.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

#include <string>

namespace rl::game {

namespace {

using widgets::kAdRed;
using widgets::kBottomRight;
using widgets::kCentre;
using widgets::kClear;
using widgets::kGo;
using widgets::kGold;
using widgets::kTopLeft;

const Color kNitroBlue{0.16f, 0.36f, 0.95f, 1.0f};
const Color kShadow{0.0f, 0.0f, 0.0f, 0.6f};

/// An endless swell in real time, so it keeps its beat while the slow motion holds the world.
class Throb : public widgets::Swell {
 public:
  Throb() {
    seconds = 0.5f;
    realtime = true;
  }
};

using widgets::AddButton;
using widgets::AddImage;
using widgets::LocalLabel;
using widgets::Rect;
using widgets::Stretch;

/// One offer: a blue tile with the bottle and "NITRO", a corner badge saying what it costs.
Button& OfferButton(const std::string& name, Transform& screen, int badgeLine, Color badgeColor) {
  RectTransform& rt = Rect(name, screen, kBottomRight, {-165.0f, 900.0f}, {270.0f, 290.0f});
  AddImage(rt, "Sprites/Panel", kNitroBlue, true);
  AddImage(Rect(name + "Icon", rt, kCentre, {0.0f, 30.0f}, {190.0f, 190.0f}), kNitroBottleSprite, Color::White());
  LocalLabel(name + "Label", rt, kCentre, {0.0f, -100.0f}, {270.0f, 70.0f}, 52, LocalLine::Nitro);
  RectTransform& badge = Rect(name + "Badge", rt, kTopLeft, {40.0f, -10.0f}, {190.0f, 70.0f});
  AddImage(badge, "Sprites/Panel", badgeColor);
  LocalLabel(name + "BadgeText", badge, kCentre, {0.0f, 0.0f}, {180.0f, 64.0f}, 34, badgeLine);
  Button& button = AddButton(rt);
  rt.gameObject().AddComponent<Throb>();
  rt.gameObject().SetActive(false);
  return button;
}

}  // namespace

SlowMotionPanelParts BuildSlowMotionPanel(Transform& screen, std::function<void()> onTap) {
  RectTransform& panel = Stretch("nitroPanel", screen);

  RectTransform& tapRect = Stretch("nitroTapButton", panel);
  AddImage(tapRect, nullptr, kClear, true);
  auto* tap = tapRect.gameObject().AddComponent<Button>();
  tap->transition = Selectable::Transition::None;

  RectTransform& gauge = Rect("NitroGauge", panel, kCentre, {0.0f, 640.0f}, {600.0f, 340.0f});
  AddImage(gauge, kNitroGaugeSprite, Color::White());
  // The needle turns about the gauge's hub, 140 units above the gauge's centre line's foot.
  RectTransform& needle = Rect("nitroIbre", gauge, kCentre, {0.0f, -140.0f}, {40.0f, 280.0f});
  needle.pivot = {0.5f, 0.1f};
  AddImage(needle, kNitroNeedleSprite, Color::White());
  needle.SetLocalEulerAngles(Vector3(0.0f, 0.0f, 90.0f));

  // The call to tap, with a drop shadow so it reads over the car's roof; both swell together.
  RectTransform& call = Rect("NitroTapCaption", panel, kCentre, {0.0f, 360.0f}, {1100.0f, 150.0f});
  LocalLabel("NitroTapCaptionShadow", call, kCentre, {6.0f, -7.0f}, {1100.0f, 150.0f}, 110, LocalLine::TapTapTap,
             kShadow);
  LocalLabel("NitroTapCaptionText", call, kCentre, {0.0f, 0.0f}, {1100.0f, 150.0f}, 110, LocalLine::TapTapTap, kGold);
  call.gameObject().AddComponent<Throb>()->scale = 1.15f;
  RectTransform& hand = Rect("NitroTapHand", panel, kCentre, {60.0f, -520.0f}, {170.0f, 212.0f});
  AddImage(hand, "Sprites/Hand", Color::White());
  auto* press = hand.gameObject().AddComponent<Throb>();
  press->scale = 0.8f;
  press->seconds = 0.16f;

  Ref<Transform> kick = &gauge;
  tap->onClick.AddListener([onTap = std::move(onTap), kick] {
    if (onTap) onTap();
    // Each tap kicks the meter, in real time like the needle.
    if (!kick) return;
    KillTweens(kick.get());
    kick->localScale = Vector3(1.0f);
    UiTweens::Scale(*kick, 1.06f, 0.05f).SetLoops(2, LoopType::Yoyo).SetUpdate(true);
  });
  panel.gameObject().SetActive(false);
  return {&panel.gameObject(), &needle};
}

NitroPanels& PlaceNitroPanels(HUD& hud) {
  RegisterNitroSprites();
  RegisterNitroEffects();
  RectTransform& holder = Stretch("NitroPanels", hud.transform());
  auto* nitro = holder.gameObject().AddComponent<NitroPanels>();
  Ref<NitroPanels> owner = nitro;
  auto bind = [owner](Button& button, void (NitroPanels::*operation)()) {
    button.onClick.AddListener([owner, operation] {
      if (owner) (owner.get()->*operation)();
    });
  };

  Button& paid = OfferButton("gameplayNitroButton", holder, LocalLine::WatchAd, kAdRed);
  nitro->gameplayNitroButton = &paid.gameObject();
  bind(paid, &NitroPanels::NitroGameplayAdsHandleEvent);
  Button& free = OfferButton("freeGameplayNitroButton", holder, LocalLine::Free, kGo);
  nitro->freeGameplayNitroButton = &free.gameObject();
  bind(free, &NitroPanels::FreeGameplayNitroHandleEvent);

  const SlowMotionPanelParts slowMotion = BuildSlowMotionPanel(holder, [owner] {
    if (owner) owner->NitroTapTapTap();
  });
  nitro->nitroPanel = slowMotion.nitroPanel;
  nitro->nitroIbre = slowMotion.nitroIbre;

  if (Button* rocket = hud.rocketStartButton.get()) bind(*rocket, &NitroPanels::NitroLaunchAdsHandleEvent);
  if (hud.ttpPanel)
    if (auto* start = hud.ttpPanel->GetComponent<Button>()) bind(*start, &NitroPanels::NitroOfferTimerStarter);
  return *nitro;
}

}  // namespace rl::game
