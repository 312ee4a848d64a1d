// The event screen's layout, in the canvas units of a 1242 × 2688 portrait phone. The lobby is a
// winter night over the waiting cars: the time left on top, the group's four stages in a row, the
// prize large in the middle and the start button where the thumb rests. Long captions shrink to
// their boxes, so every language fits.
#include "game/content/event_screen.h"

#include "game/content/event_screen_sprites.h"
#include "game/content/race_screen_sprites.h"
#include "game/content/screen_parts.h"
#include "game/content/settings_sprites.h"
#include "game/event/hud_event.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "game/nitro/nitro_screen.h"
#include "game/nitro/nitro_sprites.h"
#include "game/results/car_pictures.h"
#include "game/results/result_screen.h"
#include "game/widgets/palette.h"
#include "game/widgets/swell.h"
#include "game/widgets/widget_builders.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

#include <string>

namespace rl::game {

namespace {

using screen_parts::kBannerHeight;
using widgets::kBottom;
using widgets::kCentre;
using widgets::kGlass;
using widgets::kGo;
using widgets::kGold;
using widgets::kLeft;
using widgets::kTop;
using widgets::kTopLeft;
using widgets::AddButton;
using widgets::AddImage;
using widgets::Label;
using widgets::LocalLabel;
using widgets::Picture;
using widgets::Rect;
using widgets::Stretch;

const Color kNight{0.03f, 0.06f, 0.14f, 0.86f};
const Color kIce{0.72f, 0.88f, 1.0f, 1.0f};
const Color kDim{0.0f, 0.0f, 0.0f, 0.78f};

/// Calls the screen's `operation` on every click, for as long as the screen lives.
Button& OnClick(Button& button, HUDevent& hud, void (HUDevent::*operation)()) {
  Ref<HUDevent> owner = &hud;
  button.onClick.AddListener([owner, operation] {
    if (owner) (owner.get()->*operation)();
  });
  return button;
}

/// A figure of coins: digits in every language.
Text& CoinFigure(const std::string& name, Transform& parent, Vector2 position, Vector2 size, int fontSize) {
  Text& figure = Label(name, parent, position, size, fontSize, kGold);
  figure.text = "0";
  figure.gameObject().tag = LocalizationManager::kMoneyTag;
  return figure;
}

/// Snowflakes drifting in the lobby's sky, each breathing at its own pace.
void Snowfall(Transform& lobby) {
  const Vector2 spots[] = {{-520.0f, 1120.0f}, {-260.0f, 980.0f}, {330.0f, 1150.0f}, {520.0f, 900.0f},
                           {-470.0f, 200.0f},  {480.0f, 120.0f},  {-540.0f, -520.0f}, {530.0f, -640.0f}};
  for (int i = 0; i < 8; ++i) {
    const float size = 60.0f + 22.0f * static_cast<float>(i % 3);
    Image& flake = Picture("Snowflake" + std::to_string(i), lobby, spots[i], {size, size}, kSnowflakeSprite,
                           kIce.WithAlpha(0.30f + 0.08f * static_cast<float>(i % 4)));
    auto* drift = flake.gameObject().AddComponent<widgets::Swell>();
    drift->scale = 0.75f;
    drift->seconds = 0.9f + 0.17f * static_cast<float>(i);
  }
}

/// The group's four stages: a tile each with its number and flag, the tick (child 3) once passed.
void StageItems(HUDevent& hud, Transform& lobby) {
  RectTransform& row = Rect("StageRow", lobby, kTop, {0.0f, -830.0f}, {1100.0f, 260.0f});
  // The road between the stages, under the tiles.
  AddImage(Rect("StageRoad", row, kCentre, {0.0f, 0.0f}, {840.0f, 16.0f}), "Sprites/Panel", kIce.WithAlpha(0.35f));
  for (int i = 0; i < 4; ++i) {
    const std::string name = "items" + std::to_string(i);
    RectTransform& item = Rect(name, row, kCentre, {-420.0f + 280.0f * static_cast<float>(i), 0.0f}, {220.0f, 220.0f});
    // Stage 4 wins the prize: its tile is gold.
    AddImage(item, "Sprites/Panel", i == 3 ? kGold : Color{0.16f, 0.30f, 0.55f, 1.0f});
    Label(name + "Number", item, kCentre, {0.0f, -40.0f}, {200.0f, 110.0f}, std::to_string(i + 1), 96);  // 0
    Picture(name + "Flag", item, kCentre, {0.0f, 52.0f}, {84.0f, 84.0f}, kStageFlagSprite);              // 1
    Picture(name + "Glow", item, kCentre, {0.0f, 0.0f}, {220.0f, 220.0f}, "Sprites/Panel",
            Color::White().WithAlpha(0.08f));                                                           // 2
    Image& done = Picture(name + "Done", item, kCentre, {70.0f, 70.0f}, {96.0f, 96.0f}, kStageDoneSprite);  // 3
    done.gameObject().SetActive(false);
    auto* beat = item.gameObject().AddComponent<widgets::Swell>();
    beat->scale = 1.1f;
    beat->seconds = 0.5f;
    beat->SetEnabled(false);
    hud.items[static_cast<size_t>(i)] = &item.gameObject();
  }
}

/// The group's prize: a car's picture, or the cash pile with its amount (child 0).
void PrizePicture(HUDevent& hud, Transform& lobby) {
  RectTransform& stage = Rect("PrizeStage", lobby, kCentre, {0.0f, -40.0f}, {1100.0f, 760.0f});
  Image& glow = Picture("PrizeGlow", stage, kCentre, {0.0f, -20.0f}, {980.0f, 700.0f}, "Sprites/Knob",
                        kGold.WithAlpha(0.16f));
  glow.gameObject().AddComponent<widgets::Swell>()->scale = 1.08f;
  widgets::FitToBox(LocalLabel("PrizeCaption", stage, kTop, {0.0f, -40.0f}, {1000.0f, 110.0f}, 76,
                               LocalLine::GroupPrize, kGold));
  Image& prize = Picture("prizeSprite", stage, kCentre, {0.0f, -40.0f}, {960.0f, 480.0f}, "BossSprites/Boss12");
  prize.preserveAspect = true;
  CoinFigure("prizeAmount", prize.transform(), {0.0f, -250.0f}, {700.0f, 130.0f}, 110).gameObject().SetActive(false);
  Picture("PrizePodium", stage, kCentre, {0.0f, -290.0f}, {820.0f, 80.0f}, "Sprites/Knob", {0.0f, 0.0f, 0.0f, 0.45f})
      .transform()
      .SetSiblingIndex(1);
  hud.prizeSprite = &prize;
}

/// The start button: a caption (child 0), the style's badge and its sheen (children 1 and 2), the
/// entry's price in coins (child 3).
void StartButton(HUDevent& hud, Transform& lobby) {
  RectTransform& rt = Rect("startButton", lobby, kBottom, {0.0f, kBannerHeight + 420.0f}, {900.0f, 300.0f});
  AddImage(rt, "Sprites/Panel", {0.10f, 0.16f, 0.30f, 0.95f}, true);
  widgets::FitToBox(LocalLabel("startButtonCaption", rt, kLeft, {470.0f, 30.0f}, {520.0f, 130.0f}, 96,
                               LocalLine::Start));
  Picture("startButtonBadge", rt, kLeft, {160.0f, 0.0f}, {220.0f, 220.0f}, kStartPlaySprite);
  Picture("startButtonSheen", rt, kLeft, {160.0f, 0.0f}, {220.0f, 220.0f}, kStartPlaySprite,
          Color::White().WithAlpha(0.2f));
  RectTransform& cost = Rect("startButtonCost", rt, kLeft, {470.0f, -80.0f}, {420.0f, 90.0f});
  Picture("startButtonCostCoin", cost, kCentre, {-100.0f, 0.0f}, {72.0f, 72.0f}, "Sprites/Coin");
  CoinFigure("startButtonCostText", cost, {50.0f, 0.0f}, {240.0f, 90.0f}, 72);
  cost.gameObject().SetActive(false);
  rt.gameObject().AddComponent<widgets::Swell>()->scale = 1.04f;
  hud.startButton = &OnClick(AddButton(rt), hud, &HUDevent::HandleEventGameStart);
  hud.startButtonSprites = {Sprite::Load(kStartPlaySprite), Sprite::Load(kStartCoinsSprite),
                            Sprite::Load(kStartVideoSprite)};
}

/// The lobby over the waiting cars; the race starts when it goes.
void Lobby(HUDevent& hud, Transform& screen) {
  RectTransform& lobby = Stretch("eventPanel", screen);
  AddImage(lobby, nullptr, kNight, true);
  hud.eventPanel = &lobby.gameObject();
  Snowfall(lobby);

  OnClick(screen_parts::IconButton("eventPanelClose", lobby, kTopLeft, {106.0f, -130.0f}, kCloseIconSprite), hud,
          &HUDevent::HandleEventEventPanelCloser);
  RectTransform& title = screen_parts::ShadowedCaption("EventTitle", lobby, kTop, {0.0f, -280.0f}, {1000.0f, 170.0f},
                                                       140, LocalLine::Event);
  title.gameObject().AddComponent<widgets::Swell>()->scale = 1.04f;
  RectTransform& clock = Rect("EventTimeLeft", lobby, kTop, {0.0f, -450.0f}, {1040.0f, 100.0f});
  AddImage(clock, "Sprites/Panel", kGlass);
  hud.eventEndTime = &widgets::FitToBox(Label("eventEndTime", clock, kCentre, {0.0f, 0.0f}, {1000.0f, 90.0f}, 50, kIce));
  hud.t_Level = &widgets::FitToBox(Label("t_Level", lobby, kTop, {0.0f, -610.0f}, {900.0f, 120.0f}, 86, kGold));

  StageItems(hud, lobby);
  PrizePicture(hud, lobby);
  StartButton(hud, lobby);
}

/// The result box with the two cars' rows, its collect and retry pairs, and the coins' way.
void ResultPanel(HUDevent& hud, Transform& screen) {
  GameObject* panel = nullptr;
  RectTransform& box = screen_parts::Modal("victoryPanel", screen, {980.0f, 680.0f}, LocalLine::YouWin, &panel);
  hud.victoryPanel = panel;
  hud.rankingPanelPoses = screen_parts::RankRows(box, 2);
  const ResultPanelParts parts = BuildResultPanelParts(*panel);
  hud.levelCashPanel = parts.levelCashPanel;
  hud.startRect = parts.startRect;
  hud.watchAdsButton = &OnClick(*parts.watchAdsButton, hud, &HUDevent::WatchAdsButtonHandleEvent);
  hud.noThanksVictoryButton = &OnClick(*parts.noThanksVictoryButton, hud, &HUDevent::NextLevelButtonHandleEvent);
  hud.speedUpTryAgainButton =
      &OnClick(*parts.speedUpTryAgainButton, hud, &HUDevent::WatchAdsSpeedUpButtonHandleEvent);
  hud.noThanksFailedButton = &OnClick(*parts.noThanksFailedButton, hud, &HUDevent::TryAgainButtonHandleEvent);
  hud.resultTitle = parts.resultTitle;
  hud.spawnObject = FlyingCoin;
  hud.targetRect = CounterTarget(hud.cashText.get());
  hud.paraCurve = CoinBurstCurve();
}

/// The prize of a completed group over everything: the caption (child 0), the car or the cash
/// with its amount, and the button that goes on to the result panel. The prize is given when the
/// panel opens, so it asks for nothing.
void PrizePanel(HUDevent& hud, Transform& screen) {
  RectTransform& dim = Stretch("newCarPanel", screen);
  AddImage(dim, nullptr, kDim, true);
  dim.gameObject().SetActive(false);
  hud.newCarPanel = &dim.gameObject();
  // Narrow enough that its pulse (1.25 times) stays on the screen.
  widgets::FitToBox(LocalLabel("newCarCaption", dim, kCentre, {0.0f, 720.0f}, {940.0f, 150.0f}, 96,
                               LocalLine::PrizeWon, kGold));
  Image& glow = Picture("newCarGlow", dim, kCentre, {0.0f, 120.0f}, {1100.0f, 1100.0f}, "Sprites/Knob",
                        kGold.WithAlpha(0.18f));
  glow.gameObject().AddComponent<widgets::Swell>()->scale = 1.12f;
  Image& icon = Picture("newCarPanelIcon", dim, kCentre, {0.0f, 120.0f}, {960.0f, 480.0f}, "BossSprites/Boss12");
  icon.preserveAspect = true;
  CoinFigure("newCarPanelAmount", icon.transform(), {0.0f, -300.0f}, {700.0f, 140.0f}, 120)
      .gameObject()
      .SetActive(false);
  hud.newCarPanelIcon = &icon;
  const Vector2 spots[] = {{-430.0f, 350.0f}, {410.0f, 380.0f}, {-380.0f, -80.0f}, {450.0f, -50.0f}};
  for (int i = 0; i < 4; ++i) {
    Image& spark = Picture("Sparkle" + std::to_string(i), dim, kCentre, spots[i], {80.0f, 80.0f}, kSnowflakeSprite,
                           Color::White().WithAlpha(0.85f));
    auto* twinkle = spark.gameObject().AddComponent<widgets::Swell>();
    twinkle->scale = 0.5f;
    twinkle->seconds = 0.35f + 0.1f * static_cast<float>(i);
  }
  OnClick(screen_parts::TextButton("newCarPanelOk", dim, kCentre, {0.0f, -600.0f}, {780.0f, 210.0f}, LocalLine::Ok, kGo),
          hud, &HUDevent::NewCarPanelCloser);
}

}  // namespace

HUDevent* PlaceEventScreen(GameObject* trafficLight) {
  RegisterRaceScreenSprites();
  RegisterSettingsSprites();
  RegisterEventScreenSprites();
  RegisterNitroSprites();
  RegisterCarPictures();

  GameObject* root = GameObject::Create<RectTransform>("EventScreen");
  root->AddComponent<Canvas>()->sortingOrder = 0;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->referenceResolution = screen_parts::kReferenceResolution;
  scaler->matchWidthOrHeight = 0.5f;
  // The screen's creation work reads the fields below, which the whole tree fills before it wakes.
  auto* hud = root->AddComponent<HUDevent>();
  hud->canvasScaler = scaler;
  hud->trafficLight = trafficLight;
  Transform& screen = root->transform();

  const screen_parts::RaceDisplay display = screen_parts::BuildRaceDisplay(screen);
  hud->upperPanel = display.upperPanel;
  hud->playerProBar = display.playerProBar;
  hud->speedoMeterArea = display.speedoMeterArea;
  hud->fireAnim = display.fireAnim;
  hud->playerRpmBar = display.playerRpmBar;
  hud->kmhText = display.kmhText;
  hud->gearUpAndDownText = display.gearUpAndDownText;
  hud->engineStopText = display.engineStopText;
  // The lobby covers the start; the race display comes with the race.
  display.speedoMeterArea->SetActive(false);
  display.upperPanel->SetActive(false);
  screen_parts::StartLightBoardWidgets(screen, trafficLight);

  // The event lever's layout goes here, above the banner's place.
  RectTransform& lever = Stretch("gearArea", screen, Vector4(0.0f, kBannerHeight, 0.0f, 0.0f));
  lever.gameObject().SetActive(false);
  hud->gearArea = &lever.gameObject();

  Lobby(*hud, screen);
  hud->cashText = &widgets::CoinCounter(screen, "cashText");
  ResultPanel(*hud, screen);
  const SlowMotionPanelParts slowMotion = BuildSlowMotionPanel(screen, [owner = Ref<HUDevent>(hud)] {
    if (owner) owner->NitroTapTapTap();
  });
  hud->nitroPanel = slowMotion.nitroPanel;
  hud->nitroIbre = slowMotion.nitroIbre;
  PrizePanel(*hud, screen);
  hud->bannerObject = screen_parts::BannerPlaceholder(screen);
  return hud;
}

}  // namespace rl::game
