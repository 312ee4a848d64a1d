// Canvas units are those of the race screen (a 1242 × 2688 portrait phone); the boxes sit in the
// middle, so other screen shapes only change the margins.
#include "game/failures/failure_panel_builder.h"

#include "game/core/game_manager.h"
#include "game/failures/failure_panels.h"
#include "game/failures/failure_sprites.h"
#include "game/hud/hud.h"
#include "game/localization/localized_lines.h"
#include "game/widgets/palette.h"
#include "game/widgets/widget_builders.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

#include <string>

namespace rl::game {

namespace {

const Vector2 kBoxSize{1000.0f, 1560.0f};
const Vector2 kRingSize{440.0f, 440.0f};
using widgets::kGo;
const Color kBox{0.10f, 0.12f, 0.17f, 0.97f};
const Color kRingTrack{1.0f, 1.0f, 1.0f, 0.12f};
const Color kNoThanksGrey{0.78f, 0.80f, 0.85f, 0.0f};  // faded in when the countdown runs out

/// What tells the two panels apart.
struct Look {
  const char* prefix;  // "explode" or "fuel"
  int titleLine;
  const char* picture;
  Vector2 pictureSize;
  Color dim;   // the race behind, darkened and tinted
  Color ring;  // the countdown's colour
};

using widgets::AddButton;
using widgets::AddImage;
using widgets::Label;
using widgets::LocalLabel;
using widgets::Rect;
using widgets::Stretch;

// The listener keeps a Ref instead of a raw pointer and tests it on each click, so a tap after the
// component is gone does nothing. The operation is a pointer to a member function, which lets one
// template serve all the handlers.
template <class Operation>
void Bind(Button& button, FailurePanels& panels, Operation operation) {
  button.onClick.AddListener([self = Ref<FailurePanels>(&panels), operation] {
    if (self) (self.get()->*operation)();
  });
}

/// The green continue button: the video mark, then its caption.
Button& ContinueButton(const std::string& name, Transform& box) {
  // Offsets run from the parent's centre. The video mark covers x from -314 to -186 and the
  // caption's box from -200 to 320, both within the button's 390 units to either side.
  RectTransform& rt = Rect(name, box, {0.0f, -440.0f}, {780.0f, 200.0f});
  AddImage(rt, "Sprites/Panel", kGo, true);
  AddImage(Rect(name + "Video", rt, {-250.0f, 0.0f}, {128.0f, 96.0f}), kVideoBadgeSprite, Color::White());
  LocalLabel(name + "Label", rt, {60.0f, 0.0f}, {520.0f, 180.0f}, 84, LocalLine::Continue);
  return AddButton(rt);
}

/// The plain way out: a caption-only link, its caption the first child and transparent until the
/// countdown fades it in.
Button& TryAgainLink(const std::string& name, Transform& box) {
  RectTransform& rt = Rect(name, box, {0.0f, -650.0f}, {640.0f, 130.0f});
  // The clear image shows nothing, but it gives the link an area that takes taps.
  AddImage(rt, nullptr, Color::Clear(), true);
  // FailureCountdownDisplay looks for the text to fade in at child 0, so nothing may be added to
  // the link before this caption.
  LocalLabel(name + "Label", rt, {0.0f, 0.0f}, {640.0f, 130.0f}, 60, LocalLine::NoThanks, kNoThanksGrey);
  auto* button = rt.gameObject().AddComponent<Button>();
  // With no transition the button's own state changes leave the look alone, and the fade alone
  // decides how visible the link is.
  button->transition = Selectable::Transition::None;
  // Transparency would not stop taps, so the whole link is switched off until the countdown ends.
  rt.gameObject().SetActive(false);
  return *button;
}

// The parts of a finished panel that FailurePanels needs later. The pointers only carry them from
// BuildPanel to the component's fields; the widgets themselves belong to the scene.
struct Built {
  GameObject* panel;
  Image* progress;
  Text* progressText;
  Button* rewarded;
  Button* tryAgain;
};

// Builds one complete panel from its Look, and everything not in the Look is the same for both.
// The prefix makes the names: "fuel" gives fuelPanel, fuelTimeProgress and fuelRewardedButton.
// Heights are measured from the box's centre, with 780 units up and down: the title covers 580 to
// 720, the ring -220 to 220, the continue button -540 to -340 and the link -715 to -585.
Built BuildPanel(Transform& parent, const Look& look) {
  const std::string prefix = look.prefix;
  RectTransform& dim = Stretch(prefix + "Panel", parent);
  AddImage(dim, nullptr, look.dim, true);  // takes the taps meant for the race behind
  RectTransform& box = Rect(prefix + "PanelBox", dim, {0.0f, 0.0f}, kBoxSize);
  AddImage(box, "Sprites/Panel", kBox);
  LocalLabel(prefix + "PanelTitle", box, {0.0f, 650.0f}, {920.0f, 140.0f}, 96, look.titleLine, look.ring);
  AddImage(Rect(prefix + "PanelPicture", box, {0.0f, 410.0f}, look.pictureSize), look.picture, Color::White());

  // The countdown: a faint full ring under the one that empties clockwise from the top.
  const Vector2 ringAt{0.0f, 0.0f};
  // The faint ring is added before the coloured one, and the seconds after both, because later
  // siblings are drawn on top.
  AddImage(Rect(prefix + "TimeTrack", box, ringAt, kRingSize), kCountdownRingSprite, kRingTrack);
  Image& ring = AddImage(Rect(prefix + "TimeProgress", box, ringAt, kRingSize), kCountdownRingSprite, look.ring);
  ring.type = Image::Type::Filled;
  ring.fillMethod = Image::FillMethod::Radial360;
  ring.fillOrigin = 2;
  ring.fillClockwise = true;
  // The fill amount is the share of the ring still shown. FailureCountdownDisplay lowers it from
  // 1, so half the time left means 0.5.
  ring.fillAmount = 1.0f;
  Text& seconds = Label(prefix + "TimeProgressText", box, ringAt, {360.0f, 260.0f}, 200, Color::White());

  Button& rewarded = ContinueButton(prefix + "RewardedButton", box);
  Button& tryAgain = TryAgainLink(prefix + "TryAgainButton", box);
  // Only the dimmer is switched off, which hides everything below it; OpenPanel needs to switch on
  // just this one object.
  dim.gameObject().SetActive(false);
  return {&dim.gameObject(), &ring, &seconds, &rewarded, &tryAgain};
}

}  // namespace

// The sprites are registered before any panel is built, since the panels refer to them. The
// component sits on the holder, not on a panel, so it stays active while both panels are hidden.
FailurePanels& PlaceFailurePanels(HUD& hud) {
  RegisterFailureSprites();
  RectTransform& holder = Stretch("FailurePanels", hud.transform());
  auto* panels = holder.gameObject().AddComponent<FailurePanels>();

  const Built explode = BuildPanel(holder, {.prefix = "explode",
                                            .titleLine = LocalLine::EngineBlown,
                                            .picture = kEngineBlastSprite,
                                            .pictureSize = {330.0f, 330.0f},
                                            .dim = {0.18f, 0.02f, 0.0f, 0.72f},
                                            .ring = widgets::kOrange});
  panels->explodePanel = explode.panel;
  panels->explodeTimeProgress = explode.progress;
  panels->explodeTimeProgressText = explode.progressText;
  panels->explodeRewardedButton = explode.rewarded;
  panels->explodeTryAgainButton = explode.tryAgain;
  Bind(*explode.rewarded, *panels, &FailurePanels::ExplodePanelRewardedButtonHandleEvent);
  Bind(*explode.tryAgain, *panels, &FailurePanels::ExplodePanelTryAgainButtonHandleEvent);

  // Same widgets as the explosion panel; only the Look, the target fields and the two handlers
  // differ.
  const Built fuel = BuildPanel(holder, {.prefix = "fuel",
                                         .titleLine = LocalLine::OutOfOil,
                                         .picture = kFuelCanSprite,
                                         .pictureSize = {240.0f, 280.0f},
                                         .dim = {0.0f, 0.02f, 0.06f, 0.72f},
                                         .ring = widgets::kGold});
  panels->fuelPanel = fuel.panel;
  panels->fuelTimeProgress = fuel.progress;
  panels->fuelTimeProgressText = fuel.progressText;
  panels->fuelRewardedButton = fuel.rewarded;
  panels->fuelTryAgainButton = fuel.tryAgain;
  Bind(*fuel.rewarded, *panels, &FailurePanels::FuelPanelRewardedButtonHandleEvent);
  Bind(*fuel.tryAgain, *panels, &FailurePanels::FuelPanelTryAgainButtonHandleEvent);

  // The retry button is optional, and so is each more-fuel entry below; an empty reference or an
  // object without a Button is skipped.
  if (Button* retry = hud.retryButton.get()) Bind(*retry, *panels, &FailurePanels::RetryButtonHandleEvent);
  for (const Ref<GameObject>& more : hud.moreFuelButtonList)
    if (more)
      if (auto* button = more->GetComponent<Button>())
        Bind(*button, *panels, &FailurePanels::MoreFuelRewardedButtonHandleEvent);
  // The oil bar shows its level from the moment the race display appears.
  if (hud.ttpPanel)
    if (auto* tap = hud.ttpPanel->GetComponent<Button>())
      tap->onClick.AddListener([self = Ref<FailurePanels>(panels)] {
        // 2 is the mode in which FailureCountdownDisplay uses the fuel panel. It is read at the
        // tap, so a mode chosen after the screen was built still counts.
        if (self && GameManager::OfflineOrCooler == 2) self->OilProgressShow();
      });
  return *panels;
}

// Call this once for a pair of buttons: each Bind adds another listener, so a second call would
// run the handlers twice per tap.
void BindLostRaceButtons(FailurePanels& panels, Button& speedUpTryAgainButton, Button& noThanksFailedButton) {
  panels.speedUpTryAgainButton = &speedUpTryAgainButton;
  panels.noThanksFailedButton = &noThanksFailedButton;
  Bind(speedUpTryAgainButton, panels, &FailurePanels::WatchAdsSpeedUpButtonHandleEvent);
  Bind(noThanksFailedButton, panels, &FailurePanels::TryAgainButtonHandleEvent);
}

}  // namespace rl::game
