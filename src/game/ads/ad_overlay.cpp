/*
 * Builds the advertisement screens once and then keeps them in step with the simulated network.
 * PlaceAdOverlay creates the canvas, and the two builder functions fill it and store in AdOverlay
 * the parts that change later. LateUpdate reads the network's state every frame, switches the
 * parts on or off and refreshes the countdown, skip button and banner position. Taps travel the
 * other way: the handlers only tell the network, and the screen follows when LateUpdate next reads
 * the state.
 */
#include "game/ads/ad_overlay.h"

#include "game/ads/ad_screens.h"
#include "game/widgets/widget_builders.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "sdk/vq_advertisement_manager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace rl::game {

namespace {

// Laid out for the same portrait phone as the race screen, so the banner's units match its own.
constexpr Vector2 kReferenceResolution{1242.0f, 2688.0f};
// Above every screen of the game, as a platform's advertisement window is.
constexpr int kSortingOrder = 1000;
// Where the strip sits when no screen has a placeholder for it.
constexpr float kDefaultBannerHeight = 150.0f;

// The shapes are these two sprites stretched and tinted, and the symbols are text glyphs.
constexpr const char* kPanel = "Sprites/Panel";
constexpr const char* kDisc = "Sprites/Knob";

const Color kWater{0.16f, 0.52f, 0.78f, 1.0f};
const Color kPad{0.24f, 0.66f, 0.30f, 1.0f};
const Color kFrog{0.45f, 0.82f, 0.28f, 1.0f};
const Color kBelly{0.80f, 0.95f, 0.55f, 1.0f};
const Color kInk{0.06f, 0.08f, 0.10f, 1.0f};
const Color kGold{1.0f, 0.80f, 0.20f, 1.0f};

using widgets::kBottom;
using widgets::kCentre;
using widgets::kLeft;
using widgets::kRight;
using widgets::kTop;
using widgets::kTopLeft;
using widgets::kTopRight;
using widgets::Label;
using widgets::Picture;
using widgets::Rect;
using widgets::Stretch;

/// Makes `image` the target of a button that does `action` when tapped.
void Tappable(Image& image, void (*action)()) {
  // Without this the image would not receive taps. The action is a plain function pointer, so the
  // button holds no reference to the overlay.
  image.raycastTarget = true;
  auto* button = image.gameObject().AddComponent<Button>();
  button->targetGraphic = &image;
  button->onClick.AddListener(action);
}

SimulatedAdNetwork& Network() {
  return VQAdvertisementManager::Instance().network();
}
void TapAdvertisement() {
  Network().Click();
}
// Uses the same real-time clock by which LateUpdate decides that the close button may appear,
// since game time can stand still under a video.
void TapClose() {
  Network().Close(Time::realtimeSinceStartup);
}
void TapBanner() {
  Network().ClickBanner();
}

/// A round-eyed frog on a lily pad in a pond: the advertised game's key art.
void PondScene(Transform& parent) {
  Transform& pond = Picture("AdPond", parent, kCentre, {0.0f, 380.0f}, {1040.0f, 1120.0f}, kPanel, kWater).transform();
  const struct {
    Vector2 at;
    float size;
  } pads[] = {{{-330.0f, 330.0f}, 190.0f}, {{340.0f, 250.0f}, 230.0f}, {{-300.0f, -330.0f}, 160.0f}};
  // Pads are flattened to 70% of their width, as if seen at an angle: 190 wide becomes 133 high.
  for (const auto& pad : pads) Picture("AdLilyPad", pond, kCentre, pad.at, {pad.size, pad.size * 0.7f}, kDisc, kPad);
  // Created before the big pad and so drawn beneath it; being 700 wide against 620, it shows past
  // the pad's sides.
  Picture("AdRipple", pond, kCentre, {0.0f, -300.0f}, {700.0f, 250.0f}, kDisc, {1.0f, 1.0f, 1.0f, 0.12f});
  Picture("AdBigPad", pond, kCentre, {0.0f, -250.0f}, {620.0f, 240.0f}, kDisc, kPad);

  // An empty parent for the frog's parts, so the whole figure can be moved by changing one
  // position.
  Transform& frog = Rect("AdFrog", pond, kCentre, {0.0f, -60.0f}, {420.0f, 420.0f});
  Picture("AdFrogBody", frog, kCentre, {0.0f, 0.0f}, {420.0f, 360.0f}, kDisc, kFrog);
  Picture("AdFrogBelly", frog, kCentre, {0.0f, -50.0f}, {260.0f, 220.0f}, kDisc, kBelly);
  // The factor -1 or 1 mirrors each part: feet at -170 and 170, eyes at -115 and 115. The pupil's
  // offset is reversed, 8 in the left eye and -8 in the right, so both look inwards.
  for (float side : {-1.0f, 1.0f}) {
    Picture("AdFrogFoot", frog, kCentre, {side * 170.0f, -160.0f}, {150.0f, 70.0f}, kDisc, kFrog);
    Transform& eye =
        Picture("AdFrogEye", frog, kCentre, {side * 115.0f, 185.0f}, {150.0f, 150.0f}, kDisc, kFrog).transform();
    Picture("AdFrogEyeWhite", eye, kCentre, {0.0f, 0.0f}, {115.0f, 115.0f}, kDisc, Color::White());
    Picture("AdFrogPupil", eye, kCentre, {side * -8.0f, 6.0f}, {58.0f, 58.0f}, kDisc, kInk);
  }
  Picture("AdFrogSmile", frog, kCentre, {0.0f, 70.0f}, {170.0f, 26.0f}, kPanel, {0.85f, 0.30f, 0.40f, 1.0f});
  for (float x : {-420.0f, 380.0f}) Label("AdSparkle", pond, kCentre, {x, -20.0f}, {120.0f, 120.0f}, "✦", 90, kGold);
  Label("AdLevelTag", pond, kTop, {0.0f, -90.0f}, {700.0f, 110.0f}, "LEVEL 12  ·  3 HOPS LEFT", 48,
        {1.0f, 1.0f, 1.0f, 0.9f});
}

void FullScreenAdvertisement(AdOverlay& overlay, Transform& root) {
  // The backdrop takes every tap the buttons above it do not, so nothing reaches the game below.
  Image& backdrop = *Stretch("AdOverlay", root).gameObject().AddComponent<Image>();
  backdrop.color = {0.05f, 0.16f, 0.22f, 1.0f};
  Tappable(backdrop, &TapAdvertisement);
  Transform& ad = backdrop.transform();
  overlay.fullScreen = &backdrop.gameObject();

  PondScene(ad);
  Label("AdTitle", ad, kCentre, {0.0f, -330.0f}, {1100.0f, 150.0f}, "PUDDLEJUMP POND", 88, Color::White());
  Label("AdTagline", ad, kCentre, {0.0f, -455.0f}, {1100.0f, 90.0f}, "Hop across 300 ponds. Splash. Relax. Repeat.", 42,
        {0.80f, 0.92f, 1.0f, 1.0f}, false);
  Label("AdRating", ad, kCentre, {0.0f, -560.0f}, {1000.0f, 90.0f}, "★★★★★  4.8  ·  FREE", 58, kGold);
  Image& cta =
      Picture("AdInstallButton", ad, kCentre, {0.0f, -760.0f}, {800.0f, 200.0f}, kPanel, {0.20f, 0.78f, 0.36f, 1.0f});
  // Does the same as a tap on the backdrop.
  Tappable(cta, &TapAdvertisement);
  Label("AdInstallLabel", cta.transform(), kCentre, {0.0f, 0.0f}, {760.0f, 180.0f}, "PLAY FREE", 92, Color::White());
  // ShowFullScreen scales this transform, and the label moves with it as its child.
  overlay.callToAction = &cta.transform();
  Label("AdSmallPrint", ad, kBottom, {0.0f, 140.0f}, {1000.0f, 60.0f},
        "Contains in-app purchases  ·  Tap to learn more", 32, {1.0f, 1.0f, 1.0f, 0.45f}, false);

  Image& badge = Picture("AdBadge", ad, kTopLeft, {110.0f, -150.0f}, {120.0f, 76.0f}, kPanel, kGold);
  Label("AdBadgeLabel", badge.transform(), kCentre, {0.0f, 0.0f}, {120.0f, 76.0f}, "Ad", 46, kInk);
  Image& note = Picture("AdRewardNote", ad, kTop, {0.0f, -290.0f}, {760.0f, 96.0f}, kPanel, {0.0f, 0.0f, 0.0f, 0.45f});
  Label("AdRewardNoteLabel", note.transform(), kCentre, {0.0f, 0.0f}, {740.0f, 90.0f},
        "Watch to the end for your reward", 36, Color::White(), false);
  // Built once for both formats; ShowFullScreen hides it while an interstitial plays.
  overlay.rewardNote = &note.gameObject();

  Image& ring = Picture("AdCountdownRing", ad, kTopRight, {-290.0f, -150.0f}, {140.0f, 140.0f}, kDisc, Color::White());
  ring.type = Image::Type::Filled;
  ring.fillMethod = Image::FillMethod::Radial360;
  ring.fillOrigin = 2;
  overlay.countdownRing = &ring;
  // A disc in the backdrop's colour turns the white disc into a ring: (140 - 112) / 2 leaves a rim
  // 14 units wide. The fill amount applies to the parent image alone, so this face stays whole.
  Picture("AdCountdownFace", ring.transform(), kCentre, {0.0f, 0.0f}, {112.0f, 112.0f}, kDisc,
          {0.05f, 0.16f, 0.22f, 1.0f});
  // Starts empty because ShowFullScreen writes the number every frame.
  overlay.countdownText =
      &Label("AdCountdown", ring.transform(), kCentre, {0.0f, 0.0f}, {112.0f, 112.0f}, "", 60, Color::White());

  Image& close =
      Picture("AdSkipButton", ad, kTopRight, {-120.0f, -150.0f}, {130.0f, 130.0f}, kDisc, {0.0f, 0.0f, 0.0f, 0.6f});
  // Created after the backdrop and so above it; otherwise the tap would count as one on the
  // advertisement.
  Tappable(close, &TapClose);
  Label("AdSkipLabel", close.transform(), kCentre, {0.0f, 0.0f}, {130.0f, 130.0f}, "✕", 70, Color::White());
  overlay.skipButton = &close.gameObject();
  // Hidden until the network has something to show. LateUpdate switches it on and updates its
  // parts in the same call, so no stale countdown appears.
  backdrop.gameObject().SetActive(false);
}

void BannerStrip(AdOverlay& overlay, Transform& root) {
  // Anchored to both lower corners, the strip spans the canvas with a width of 0 here. With the
  // pivot on the bottom edge, anchoredPosition.y is where the strip starts and sizeDelta.y is its
  // height, the two values PlaceBanner writes.
  RectTransform& strip = Rect("AdBanner", root, kBottom, {0.0f, 0.0f}, {0.0f, kDefaultBannerHeight});
  strip.anchorMin = {0.0f, 0.0f};
  strip.anchorMax = {1.0f, 0.0f};
  strip.pivot = {0.5f, 0.0f};
  auto* back = strip.gameObject().AddComponent<Image>();
  back->color = {0.98f, 0.95f, 0.86f, 1.0f};
  Tappable(*back, &TapBanner);
  Picture("AdBannerIcon", strip, kLeft, {100.0f, 0.0f}, {110.0f, 110.0f}, kPanel, {0.93f, 0.45f, 0.20f, 1.0f});
  Label("AdBannerIconMark", strip, kLeft, {100.0f, 0.0f}, {110.0f, 110.0f}, "✿", 70, Color::White());
  // Title and tagline share the same x and width, so aligning both left makes their text start on
  // one line.
  Label("AdBannerTitle", strip, kLeft, {560.0f, 24.0f}, {760.0f, 70.0f}, "Pocket Patch", 50, kInk).alignment =
      TextAnchor::MiddleLeft;
  Label("AdBannerTagline", strip, kLeft, {560.0f, -34.0f}, {760.0f, 50.0f}, "Grow a tiny garden  ·  ★★★★☆  ·  Ad", 34,
        {0.35f, 0.35f, 0.35f, 1.0f}, false)
      .alignment = TextAnchor::MiddleLeft;
  // Only looks like a button; the Button component sits on the strip.
  Image& get =
      Picture("AdBannerButton", strip, kRight, {-130.0f, 0.0f}, {200.0f, 96.0f}, kPanel, {0.20f, 0.55f, 0.95f, 1.0f});
  Label("AdBannerButtonLabel", get.transform(), kCentre, {0.0f, 0.0f}, {200.0f, 96.0f}, "GET", 48, Color::White());
  overlay.banner = &strip.gameObject();
  strip.gameObject().SetActive(false);
}

}  // namespace

bool AdSkipAllowed(const AdShowing& showing, const AdNetworkSettings& settings, double now) {
  // The limit is inclusive: for a start at 100 and skipSeconds of 5, the answer is false at 104.9
  // and true at 105.
  return now - showing.startedAt >= settings.skipSeconds;
}

int AdSecondsLeft(const AdShowing& showing, double now) {
  // With the end at 130, a time of 127.2 leaves 2.8 and shows 3. Past the end the difference is
  // negative, and max turns it into 0.
  return static_cast<int>(std::ceil(std::max(0.0, showing.endsAt - now)));
}

void AdOverlay::LateUpdate() {
  const SimulatedAdNetwork& network = Network();
  const double now = Time::realtimeSinceStartup;
  const std::optional<AdShowing>& showing = network.showing();
  // Compares first, so SetActive is called only when the state changes.
  if (fullScreen && fullScreen->activeSelf() != showing.has_value()) fullScreen->SetActive(showing.has_value());
  if (showing) ShowFullScreen(*showing, network, now);
  if (banner) {
    if (banner->activeSelf() != network.bannerShown()) banner->SetActive(network.bannerShown());
    // Placed again every frame while visible, so the strip follows a HUD or canvas size that
    // changes.
    if (network.bannerShown()) PlaceBanner();
  }
}

void AdOverlay::ShowFullScreen(const AdShowing& showing, const SimulatedAdNetwork& network, double now) {
  if (countdownText) countdownText->text = std::to_string(AdSecondsLeft(showing, now));
  if (countdownRing) {
    const double length = showing.endsAt - showing.startedAt;
    // Falls from 1 to 0: for an ad from 100 to 130, the ring is half full at 115. A length of 0
    // gives an empty ring instead of a division by zero.
    countdownRing->fillAmount = length > 0.0 ? static_cast<float>((showing.endsAt - now) / length) : 0.0f;
  }
  const bool skippable = AdSkipAllowed(showing, network.settings, now);
  if (skipButton && skipButton->activeSelf() != skippable) skipButton->SetActive(skippable);
  const bool rewarded = showing.format == AdFormat::Rewarded;
  if (rewardNote && rewardNote->activeSelf() != rewarded) rewardNote->SetActive(rewarded);
  // One beat a second between 0.96 and 1.04 of full size. The phase counts from the ad's start, so
  // each ad begins at normal size.
  if (callToAction) {
    // A gentle beat on the button, on real time: the game may be frozen under a video.
    const float beat = 1.0f + 0.04f * static_cast<float>(std::sin((now - showing.startedAt) * 2.0 * std::numbers::pi));
    callToAction->localScale = {beat, beat, 1.0f};
  }
}

void AdOverlay::PlaceBanner() {
  GameObject* placeholder = nullptr;
  if (HudAdHooks* hud = HudAdHooks::instance) placeholder = hud->bannerObject;
  // Also tried when the race HUD exists but has no placeholder.
  if (!placeholder)
    if (HudEventAdHooks* hud = HudEventAdHooks::instance) placeholder = hud->bannerObject;
  // Relies on LateUpdate having checked that banner is set.
  RectTransform* strip = RectTransform::Of(banner->transform());
  RectTransform* area = placeholder ? RectTransform::Of(placeholder->transform()) : nullptr;
  Canvas* canvas = strip ? strip->rootCanvas() : nullptr;
  if (!strip || !canvas) return;
  // Resets both values, so the strip does not keep the place of a placeholder that is gone.
  if (!area) {
    strip->anchoredPosition.y = 0.0f;
    strip->sizeDelta.y = kDefaultBannerHeight;
    return;
  }
  // Screen pixels of the placeholder into this canvas's units.
  const rl::Rect spot = area->screenRect();
  const float scale = canvas->ScaleFactor();
  // A canvas without a usable scale leaves the strip where it was and avoids dividing by zero.
  if (scale <= 0.0f) return;
  // At a scale of 0.5, a placeholder 20 pixels up and 60 high puts the strip at 40 with a height
  // of 120. The width is left to the anchors.
  strip->anchoredPosition.y = spot.y / scale;
  strip->sizeDelta.y = spot.height / scale;
}

AdOverlay* PlaceAdOverlay() {
  GameObject* root = GameObject::Create<RectTransform>("AdvertisementCanvas");
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->referenceResolution = kReferenceResolution;
  // Weighs width and height equally when the screen's shape differs from the reference.
  scaler->matchWidthOrHeight = 0.5f;
  // Sits on the root rather than on a part it hides, because LateUpdate must keep running to show
  // that part again.
  auto* overlay = root->AddComponent<AdOverlay>();
  // The banner first: the full-screen advertisement covers it.
  BannerStrip(*overlay, root->transform());
  FullScreenAdvertisement(*overlay, root->transform());
  return overlay;
}

}  // namespace rl::game
