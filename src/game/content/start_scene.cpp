// The start scene: a dusk backdrop with the game's name while the offline check runs, and the
// claim panel for the coins earned while away. Canvas units are those of a 1242 × 2688 portrait
// phone, as on the race screen; the panel sits in the middle, so taller screens only add sky.
#include "game/content/scenes.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "game/offline/offline_hud.h"
#include "game/offline/offline_progress.h"
#include "game/widgets/palette.h"
#include "game/widgets/swell.h"
#include "game/widgets/widget_builders.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/procedural_textures.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace rl::game {

namespace {

using paint::Disc;
using paint::Over;
using paint::RoundedRect;
using widgets::AddButton;
using widgets::AddImage;
using widgets::FitToBox;
using widgets::kBottom;
using widgets::kCentre;
using widgets::kGlass;
using widgets::kGo;
using widgets::kGold;
using widgets::kLeft;
using widgets::kRight;
using widgets::kTop;
using widgets::kTopRight;
using widgets::Label;
using widgets::LocalLabel;
using widgets::Picture;
using widgets::Rect;
using widgets::Stretch;
using widgets::Swell;

constexpr Vector2 kReferenceResolution{1242.0f, 2688.0f};
const Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
const Color kPanelFace{0.09f, 0.10f, 0.15f, 0.97f};
const Color kMuted{0.70f, 0.74f, 0.82f, 1.0f};
const Color kRed{0.90f, 0.12f, 0.10f, 1.0f};

constexpr const char* kBackdropSprite = "Sprites/StartBackdrop";
constexpr const char* kAwayClockSprite = "Sprites/AwayClock";

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// 360 × 780: a night sky that warms to a red dusk at the horizon, the sun going down behind a
/// straight road that runs to it, red kerbs and a dashed centre line.
Color Backdrop(float x, float y) {
  constexpr float kHorizon = -70.0f;  // y of the horizon, a little below the middle
  if (y > kHorizon) {
    const float t = Mathf::Clamp01((y - kHorizon) / (390.0f - kHorizon));
    Color sky = t < 0.35f ? Mix({0.98f, 0.36f, 0.16f, 1.0f}, {0.42f, 0.10f, 0.30f, 1.0f}, t / 0.35f)
                          : Mix({0.42f, 0.10f, 0.30f, 1.0f}, {0.03f, 0.04f, 0.10f, 1.0f}, (t - 0.35f) / 0.65f);
    // The sun, cut by the horizon, with a soft glow around it.
    const float r = std::hypot(x, y - kHorizon);
    sky = Over(sky, {1.0f, 0.62f, 0.25f, 1.0f}, Mathf::Clamp01(1.0f - r / 170.0f) * 0.45f);
    sky = Over(sky, {1.0f, 0.80f, 0.45f, 1.0f}, Disc(x, y - kHorizon, 58.0f));
    // A few stars high up, on a fixed pattern.
    const int cx = static_cast<int>(std::floor((x + 180.0f) / 24.0f)), cy = static_cast<int>(std::floor(y / 24.0f));
    const unsigned h = static_cast<unsigned>(cx * 73856093) ^ static_cast<unsigned>(cy * 19349663);
    if (t > 0.55f && h % 11 == 0) {
      const float sx = -180.0f + cx * 24.0f + static_cast<float>(h % 17) + 3.0f;
      const float sy = cy * 24.0f + static_cast<float>(h / 17 % 17) + 3.0f;
      sky = Over(sky, Color::White().WithAlpha(0.5f + 0.5f * t), Disc(x - sx, y - sy, 1.1f));
    }
    return sky;
  }
  // Below the horizon: dark land, and the road widening towards the viewer.
  const float depth = (kHorizon - y) / (kHorizon + 390.0f);  // 0 at the horizon, 1 at the bottom
  Color c = Mix({0.10f, 0.05f, 0.10f, 1.0f}, {0.02f, 0.02f, 0.04f, 1.0f}, depth);
  const float half = 6.0f + 214.0f * depth;
  const float across = std::fabs(x) / half;
  if (across < 1.0f) {
    c = Mix({0.22f, 0.16f, 0.20f, 1.0f}, {0.10f, 0.10f, 0.12f, 1.0f}, depth);
    // Kerbs along both edges, striped red and white with the distance.
    if (across > 0.90f) {
      const float stripe = std::fmod(1.0f / (depth + 0.02f), 1.0f);
      c = stripe < 0.5f ? kRed : Color{0.92f, 0.92f, 0.95f, 1.0f};
    }
    // The dashed centre line.
    if (std::fabs(x) < 1.0f + 4.0f * depth && std::fmod(2.0f / (depth + 0.02f), 1.0f) < 0.5f)
      c = Color{0.95f, 0.85f, 0.40f, 1.0f};
    // The sun's glow on the wet road.
    c = Over(c, {1.0f, 0.55f, 0.25f, 1.0f}, Mathf::Clamp01(1.0f - depth * 2.5f) * (1.0f - across) * 0.35f);
  }
  return c;
}

/// 256 × 256: a stopwatch with a gold coin leaning on it, the panel's picture of time paid.
Color AwayClock(float x, float y) {
  const Color steel{0.86f, 0.89f, 0.94f, 1.0f}, face{0.13f, 0.15f, 0.21f, 1.0f}, gold = kGold;
  Color c = Over(Color::Clear(), {0.0f, 0.0f, 0.0f, 0.35f}, Disc(x + 4.0f, y + 10.0f, 100.0f));
  c = Over(c, steel, RoundedRect(x, y - 108.0f, 18.0f, 14.0f, 4.0f));  // the crown on top
  c = Over(c, steel, Disc(x, y, 98.0f));
  c = Over(c, face, Disc(x, y, 82.0f));
  // Hour marks, and the hands at ten past ten.
  for (int mark = 0; mark < 12; ++mark) {
    const float a = static_cast<float>(mark) * 0.5235988f;
    c = Over(c, Color::White().WithAlpha(0.8f), Disc(x - 68.0f * std::cos(a), y - 68.0f * std::sin(a), 4.0f));
  }
  auto hand = [&](float angle, float length, float width) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    const float along = x * dx + y * dy, off = std::fabs(-x * dy + y * dx);
    return along > -8.0f && along < length ? Mathf::Clamp01(width + 0.5f - off) : 0.0f;
  };
  c = Over(c, Color::White(), hand(2.44f, 48.0f, 5.0f));
  c = Over(c, Color::White(), hand(0.70f, 64.0f, 3.5f));
  c = Over(c, kRed, Disc(x, y, 9.0f));
  // The coin, lower right, over the watch's rim.
  const float cx = x - 70.0f, cy = y + 70.0f;
  c = Over(c, {0.0f, 0.0f, 0.0f, 0.3f}, Disc(cx + 3.0f, cy + 5.0f, 52.0f));
  c = Over(c, {0.80f, 0.55f, 0.08f, 1.0f}, Disc(cx, cy, 52.0f));
  c = Over(c, gold, Disc(cx, cy, 43.0f));
  c = Over(c, {1.0f, 0.92f, 0.55f, 1.0f}, RoundedRect(cx, cy, 7.0f, 26.0f, 3.0f));
  return c;
}

void RegisterStartSceneSprites() {
  if (!Resources::Has<Sprite>(kBackdropSprite)) RegisterDrawnSprite({kBackdropSprite, 360, 780, {}, Backdrop});
  if (!Resources::Has<Sprite>(kAwayClockSprite)) RegisterDrawnSprite({kAwayClockSprite, 256, 256, {}, AwayClock});
}

/// The game's name over the road, in white with a red under-stroke.
void Wordmark(Transform& screen) {
  RectTransform& mark = Rect("Wordmark", screen, kTop, {0.0f, -560.0f}, {1100.0f, 240.0f});
  Label("WordmarkShadow", mark, kCentre, {8.0f, -10.0f}, {1100.0f, 220.0f}, 180, kRed).text = "REDLINE";
  Label("WordmarkText", mark, kCentre, {0.0f, 0.0f}, {1100.0f, 220.0f}, 180).text = "REDLINE";
  Picture("WordmarkStroke", mark, kBottom, {0.0f, -10.0f}, {760.0f, 14.0f}, "Sprites/Panel", kRed);
}

/// Level and coins at the top, as the race screen shows them; hidden until the claim panel opens.
void TopBar(OfflineHUD& hud, Transform& screen) {
  Text& level = Label("levelText", screen, kTop, {0.0f, -130.0f}, {700.0f, 110.0f}, 68, kGold);
  level.gameObject().SetActive(false);
  hud.levelText = &level;

  RectTransform& coins = Rect("CoinCounter", screen, kTopRight, {-220.0f, -130.0f}, {330.0f, 100.0f});
  AddImage(coins, "Sprites/Panel", kGlass);
  Picture("CoinIcon", coins, kLeft, {52.0f, 0.0f}, {76.0f, 76.0f}, "Sprites/Coin");
  Text& cash = Label("coinText", coins, kRight, {-28.0f, 0.0f}, {220.0f, 90.0f}, 54, Color::White(), true,
                     TextAnchor::MiddleRight);
  RectTransform::Of(cash.transform())->pivot = {1.0f, 0.5f};
  cash.gameObject().tag = LocalizationManager::kMoneyTag;
  coins.gameObject().SetActive(false);
  hud.coinText = &cash;
}

/// The claim panel: welcome back, what was earned and how long ago the last visit was, and the one
/// way on, the collect button.
void ClaimPanel(OfflineHUD& hud, OfflineProgress& progress, Transform& screen) {
  RectTransform& dim = Stretch("offlineEarningPanel", screen);
  AddImage(dim, nullptr, kDim, true);
  dim.gameObject().SetActive(false);
  hud.offlineEarningPanel = &dim.gameObject();

  RectTransform& box = Rect("offlineEarningBox", dim, kCentre, {0.0f, -40.0f}, {980.0f, 1320.0f});
  AddImage(box, "Sprites/Panel", kPanelFace);
  FitToBox(LocalLabel("offlineEarningTitle", box, kTop, {0.0f, -110.0f}, {900.0f, 120.0f}, 76, LocalLine::WelcomeBack,
                      kGold));
  FitToBox(LocalLabel("offlineEarningSubtitle", box, kTop, {0.0f, -215.0f}, {900.0f, 80.0f}, 48,
                      LocalLine::OfflineEarnings, kMuted));
  Picture("offlineEarningPicture", box, kCentre, {0.0f, 190.0f}, {330.0f, 330.0f}, kAwayClockSprite)
      .gameObject()
      .AddComponent<Swell>()
      ->scale = 1.04f;

  RectTransform& amount = Rect("offlineGain", box, kCentre, {0.0f, -70.0f}, {760.0f, 170.0f});
  AddImage(amount, "Sprites/Panel", {1.0f, 1.0f, 1.0f, 0.07f});
  Picture("offlineGainCoin", amount, kCentre, {-150.0f, 0.0f}, {124.0f, 124.0f}, "Sprites/Coin");
  Text& gain = Label("offlineGainText", amount, kCentre, {-70.0f, 0.0f}, {520.0f, 150.0f}, 120, kGold, true,
                     TextAnchor::MiddleLeft);
  RectTransform::Of(gain.transform())->pivot = {0.0f, 0.5f};
  gain.gameObject().tag = LocalizationManager::kMoneyTag;
  hud.offlineGainText = &gain;

  Text& ago = Label("denemeText", box, kCentre, {0.0f, -215.0f}, {900.0f, 60.0f}, 38, kMuted, false);
  ago.gameObject().tag = LocalizationManager::kMoneyTag;
  progress.denemeText = &ago;
  Text& stamp = Label("sonKayit", box, kCentre, {0.0f, -268.0f}, {900.0f, 50.0f}, 30, kMuted.WithAlpha(0.6f), false);
  stamp.gameObject().tag = LocalizationManager::kMoneyTag;
  progress.sonKayit = &stamp;

  RectTransform& claim = Rect("offlineEarningClaimButton", box, kBottom, {0.0f, 150.0f}, {600.0f, 160.0f});
  AddImage(claim, "Sprites/Panel", kGo, true);
  FitToBox(
      LocalLabel("offlineEarningClaimLabel", claim, kCentre, {0.0f, 0.0f}, {560.0f, 150.0f}, 64, LocalLine::Collect));
  claim.gameObject().AddComponent<Swell>()->scale = 1.05f;
  Ref<OfflineHUD> owner = &hud;
  AddButton(claim).onClick.AddListener([owner] {
    if (owner) owner->HandleEventOfflineEarningClaimButton();
  });
}

}  // namespace

void BuildStartScene() {
  RegisterStartSceneSprites();
  // On the profile object, which outlives the scene, so the last login is stamped at quit; being
  // made first, it also shows the stored stamp before the offline check renews it.
  auto* progress = PlaceGameManager().AddComponent<OfflineProgress>();
  PlaceLocalizationManager();

  GameObject* root = GameObject::Create<RectTransform>("StartScreen");
  root->AddComponent<Canvas>()->sortingOrder = 0;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->referenceResolution = kReferenceResolution;
  scaler->matchWidthOrHeight = 0.5f;
  Transform& screen = root->transform();
  AddImage(Stretch("Backdrop", screen), kBackdropSprite, Color::White());
  Wordmark(screen);
  auto* hud = root->AddComponent<OfflineHUD>();
  ClaimPanel(*hud, *progress, screen);
  // Over the panel's dimmer, which they come up with.
  TopBar(*hud, screen);
}

}  // namespace rl::game
