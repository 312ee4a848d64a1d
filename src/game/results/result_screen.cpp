// The result panels' layout, in the race canvas's units (a 1242 x 2688 portrait phone). The prize
// sits above the result box and the buttons below it, so the ranking rows in the box stay readable;
// the offer covers the whole screen.
#include "game/results/result_screen.h"

#include "game/hud/hud.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "game/results/car_pictures.h"
#include "game/results/result_panels.h"
#include "game/widgets/palette.h"
#include "game/widgets/swell.h"
#include "game/widgets/widget_builders.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

#include <string>

namespace rl::game {

namespace {

using widgets::kAdRed;
using widgets::kGlass;
using widgets::kGo;
using widgets::kGold;
using widgets::kOrange;
using widgets::kTopRight;
using widgets::Label;
using widgets::LocalLabel;
using widgets::Picture;
using widgets::Rect;
const Color kDim{0.0f, 0.0f, 0.0f, 0.78f};

/// A soft swell that draws the eye to a button or a prize while it shows.
class Breathe : public widgets::Swell {
 public:
  // Sets the usual swell; callers that want another one change the fields on the component they
  // have just added.
  Breathe() {
    scale = 1.06f;
    seconds = 0.55f;
  }
};

/// A figure of coins: a decimal label the economy fills, kept apart from the localized texts.
Text& CoinFigure(const std::string& name, Transform& parent, Vector2 position, Vector2 size, int fontSize,
                 Color color) {
  Text& figure = Label(name, parent, position, size, fontSize, color);
  // Holds the place until ResultPanels::SetPrizeTexts writes the real sum.
  figure.text = "0";
  figure.gameObject().tag = LocalizationManager::kMoneyTag;
  return figure;
}

/// A button with a rounded face in `color`; hidden until its panel shows it.
Button& FaceButton(const std::string& name, Transform& parent, Vector2 position, Vector2 size, Color color) {
  RectTransform& rt = Rect(name, parent, position, size);
  auto* face = rt.gameObject().AddComponent<Image>();
  face->sprite = Sprite::Load("Sprites/Panel");
  // Slicing keeps the rounded corners in shape while one panel sprite is stretched to buttons of
  // very different sizes.
  face->type = Image::Type::Sliced;
  face->color = color;
  Button& button = widgets::AddButton(rt);
  // A button inside a panel that is itself hidden has to be switched on again by its builder, as
  // the claim and OK buttons are.
  rt.gameObject().SetActive(false);
  return button;
}

/// The red "AD" tag in a button's corner: this one plays a video.
void AdTag(Transform& button) {
  Image& tag = Picture("AdTag", button, {-20.0f, -20.0f}, {120.0f, 64.0f}, "Sprites/Panel", kAdRed);
  // Both anchors sit on the button's top right corner, so the offset of -20, -20 counts from there
  // and the tag stays in the corner whatever the button's size.
  RectTransform::Of(tag.transform())->anchorMin = RectTransform::Of(tag.transform())->anchorMax = kTopRight;
  Label("AdTagText", tag.transform(), {0.0f, 0.0f}, {120.0f, 64.0f}, 34).text = "AD";
}

template <class Handler>
void Bind(Button& button, ResultPanels& panels, Handler handler) {
  // The listener keeps a Ref instead of the plain reference, so a tap that comes after the panels
  // are gone does nothing.
  Ref<ResultPanels> owner = &panels;
  button.onClick.AddListener([owner, handler] {
    if (owner) (owner.get()->*handler)();
  });
}

/// The prize above the result box; its first child is the figure, the coin pile marks where the
/// flying coins start.
void PrizePanel(ResultPanelParts& parts, Transform& panel) {
  RectTransform& cash = Rect("levelCashPanel", panel, {0.0f, 790.0f}, {680.0f, 200.0f});
  auto* back = cash.gameObject().AddComponent<Image>();
  back->sprite = Sprite::Load("Sprites/Panel");
  back->type = Image::Type::Sliced;
  back->color = kGlass;
  back->raycastTarget = false;
  // Has to be the first child created: SetPrizeTexts writes into child 0 of this panel, and a
  // picture placed before it would leave the prize unwritten.
  CoinFigure("levelCashText", cash, {70.0f, 0.0f}, {460.0f, 180.0f}, 120, kGold);
  Image& pile = Picture("levelCashIcon", cash, {-230.0f, 0.0f}, {180.0f, 120.0f}, "CashSprite");
  cash.gameObject().AddComponent<Breathe>()->scale = 1.04f;
  cash.gameObject().SetActive(false);
  parts.levelCashPanel = &cash.gameObject();
  // FlyCoins starts every coin at this picture, so moving the pile moves the start of the flight.
  parts.startRect = pile.rectTransform();
}

/// The win's pair below the box: collect three times for a video, or once.
void CollectButtons(ResultPanelParts& parts, Transform& panel) {
  Button& triple = FaceButton("watchAdsButton", panel, {0.0f, -770.0f}, {780.0f, 210.0f}, kOrange);
  Transform& t = triple.transform();
  // Created before the label for the same reason as the prize figure: child 0 of the button
  // receives the tripled sum, which would otherwise overwrite the label.
  CoinFigure("watchAdsCoins", t, {50.0f, -42.0f}, {420.0f, 90.0f}, 70, Color::White());
  LocalLabel("watchAdsLabel", t, {0.0f, 44.0f}, {740.0f, 80.0f}, 58, LocalLine::CollectX3);
  Picture("watchAdsCoinIcon", t, {-150.0f, -42.0f}, {70.0f, 70.0f}, "Sprites/Coin");
  AdTag(t);
  triple.gameObject().AddComponent<Breathe>();
  parts.watchAdsButton = &triple;

  Button& once = FaceButton("noThanksVictoryButton", panel, {0.0f, -990.0f}, {520.0f, 130.0f}, kGlass);
  LocalLabel("noThanksVictoryLabel", once.transform(), {0.0f, 0.0f}, {500.0f, 110.0f}, 50, LocalLine::Collect);
  parts.noThanksVictoryButton = &once;
}

/// The loss's pair in the same places.
void RetryButtons(ResultPanelParts& parts, Transform& panel) {
  // These share the places of the collect buttons, which works because ResultPanels::Complete
  // shows only one of the two pairs.
  Button& boost = FaceButton("speedUpTryAgainButton", panel, {0.0f, -770.0f}, {780.0f, 210.0f}, kGo);
  LocalLabel("speedUpTryAgainLabel", boost.transform(), {0.0f, 0.0f}, {740.0f, 120.0f}, 64, LocalLine::TryAgain);
  AdTag(boost.transform());
  boost.gameObject().AddComponent<Breathe>();
  parts.speedUpTryAgainButton = &boost;

  Button& retry = FaceButton("noThanksFailedButton", panel, {0.0f, -990.0f}, {520.0f, 130.0f}, kGlass);
  LocalLabel("noThanksFailedLabel", retry.transform(), {0.0f, 0.0f}, {500.0f, 110.0f}, 50, LocalLine::Retry);
  parts.noThanksFailedButton = &retry;
}

/// The offer: children in the order the controller counts them (1 the caption; 0, 2, 3 go once
/// the car is claimed; 7 comes then).
void NewCarOffer(ResultPanels& panels, Transform& screen) {
  RectTransform& dim = Rect("newCarPanel", screen, {0.0f, 0.0f}, {0.0f, 0.0f});
  // With the anchors on opposite corners and a size of zero, the panel stretches over the whole
  // screen whatever its shape.
  dim.anchorMin = {0.0f, 0.0f};
  dim.anchorMax = {1.0f, 1.0f};
  auto* shade = dim.gameObject().AddComponent<Image>();
  shade->color = kDim;
  dim.gameObject().SetActive(false);
  panels.newCarPanel = &dim.gameObject();

  // The numbers at the line ends are child positions that NewCarClaimRewardTrigger relies on.
  // Adding, removing or reordering a direct child of dim shifts them and makes it hide or show the
  // wrong parts.
  Image& glow = Picture("newCarGlow", dim, {0.0f, 120.0f}, {1100.0f, 1100.0f}, "Sprites/Knob", kGold.WithAlpha(0.18f));
  glow.gameObject().AddComponent<Breathe>()->scale = 1.12f;                                            // 0
  LocalLabel("newCarCaption", dim, {0.0f, 720.0f}, {1150.0f, 170.0f}, 110, LocalLine::NewCar, kGold);  // 1

  Button& claim = FaceButton("newCarPanelClaim", dim, {0.0f, -600.0f}, {780.0f, 210.0f}, kGo);  // 2
  LocalLabel("newCarPanelClaimLabel", claim.transform(), {0.0f, 0.0f}, {740.0f, 120.0f}, 70, LocalLine::Claim);
  // The tag hangs under the button, not under dim, so it takes no place in the counted order.
  AdTag(claim.transform());
  claim.gameObject().AddComponent<Breathe>();
  // FaceButton left it hidden. It is switched on here because the offer panel around it already
  // controls when it appears.
  claim.gameObject().SetActive(true);
  Bind(claim, panels, &ResultPanels::NewCarClaimHandleEvent);
  panels.newCarPanelClaim = &claim;

  // Stays hidden as FaceButton leaves it; NewCarPanelOpener brings it up 1.25 s after the offer
  // opens.
  Button& decline = FaceButton("newCarPanelNoTh", dim, {0.0f, -830.0f}, {480.0f, 120.0f}, kGlass);  // 3
  LocalLabel("newCarPanelNoThLabel", decline.transform(), {0.0f, 0.0f}, {460.0f, 100.0f}, 46, LocalLine::NoThanks);
  Bind(decline, panels, &ResultPanels::NewCarPanelNoThanks);
  panels.newCarPanelNoTh = &decline;

  // Boss6 only fills the slot until NewCarPanelOpener loads the picture of the car on offer. The
  // frame of 960 by 480 has the same two to one shape as the drawn pictures.
  Image& car = Picture("newCarPanelIcon", dim, {0.0f, 120.0f}, {960.0f, 480.0f}, "BossSprites/Boss6");  // 4
  car.preserveAspect = true;
  panels.newCarPanelIcon = &car;
  Picture("newCarPodium", dim, {0.0f, -150.0f}, {820.0f, 90.0f}, "Sprites/Knob", {0.0f, 0.0f, 0.0f, 0.45f});  // 5

  // Groups the four sparks under one parent, so together they count as a single child and the
  // claimed part stays at 7.
  RectTransform& sparkles = Rect("newCarSparkles", dim, {0.0f, 120.0f}, {1000.0f, 600.0f});  // 6
  const Vector2 spots[] = {{-430.0f, 230.0f}, {410.0f, 260.0f}, {-380.0f, -200.0f}, {450.0f, -170.0f}};
  for (int i = 0; i < 4; ++i) {
    Image& spark = Picture("Sparkle" + std::to_string(i), sparkles, spots[i], {70.0f, 70.0f}, "Sprites/Knob",
                           Color::White().WithAlpha(0.85f));
    auto* twinkle = spark.gameObject().AddComponent<Breathe>();
    // A scale below 1 makes the spark shrink to half and come back, where the other uses of
    // Breathe swell.
    twinkle->scale = 0.5f;
    // The times are 0.35, 0.45, 0.55 and 0.65 s, so the sparks do not blink in step.
    twinkle->seconds = 0.35f + 0.1f * static_cast<float>(i);
  }

  // Has the claim button's place and size, so the OK button appears exactly where the claim button
  // disappears.
  RectTransform& claimed = Rect("newCarClaimed", dim, {0.0f, -600.0f}, {780.0f, 210.0f});  // 7
  Button& ok = FaceButton("NewCarPanelOk", claimed, {0.0f, 0.0f}, {780.0f, 210.0f}, kGo);
  // The button is on inside its hidden parent, so showing child 7 is enough to make it appear.
  ok.gameObject().SetActive(true);
  LocalLabel("NewCarPanelOkLabel", ok.transform(), {0.0f, 0.0f}, {740.0f, 120.0f}, 70, LocalLine::Ok);
  Bind(ok, panels, &ResultPanels::NewCarPanelCloser);
  claimed.gameObject().SetActive(false);
}

}  // namespace

// Builds one coin and returns it. PlaceResultPanels hands over the function itself as the template
// that FlyCoins instantiates.
GameObject* FlyingCoin() {
  GameObject* coin = GameObject::Create<RectTransform>("FlyingCoin");
  RectTransform::Of(coin->transform())->sizeDelta = {96.0f, 96.0f};
  auto* image = coin->AddComponent<Image>();
  image->sprite = Sprite::Load("Sprites/Coin");
  // Coins cross the result panel's buttons in flight; as raycast targets they would catch the taps
  // meant for those.
  image->raycastTarget = false;
  return coin;
}

// Prefers the CoinIcon beside the label, so the coins land on the icon, and falls back to the
// label itself. Without a counter it gives null, and FlyCoins then removes each coin after its
// burst.
RectTransform* CounterTarget(Text* cashText) {
  if (!cashText) return nullptr;
  Transform& counter = cashText->transform();
  if (Transform* pill = counter.parent())
    if (Transform* icon = pill->Find("CoinIcon")) return RectTransform::Of(*icon);
  return RectTransform::Of(counter);
}

// The second key overshoots a little: a coin thrown 300 units out reaches 306 at 0.7 of the burst
// and settles back to 300 at its end.
AnimationCurve CoinBurstCurve() {
  // Out fast and settle: the coins burst from the prize before they stream to the counter.
  return AnimationCurve({{0.0f, 0.0f, 0.0f, 2.6f}, {0.7f, 1.02f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

// Only builds and returns the pieces; storing them and binding the collect buttons is left to the
// caller.
ResultPanelParts BuildResultPanelParts(GameObject& victoryPanel) {
  ResultPanelParts parts;
  Transform& panel = victoryPanel.transform();
  PrizePanel(parts, panel);
  CollectButtons(parts, panel);
  RetryButtons(parts, panel);
  // The path comes from the panel's own name: a panel called Victory is searched for
  // VictoryBox/VictoryTitle. If nothing is found resultTitle stays null and Complete leaves the
  // caption alone, so renaming the panel or its children silently loses the outcome text.
  if (Transform* title = panel.Find(victoryPanel.name + "Box/" + victoryPanel.name + "Title"))
    parts.resultTitle = title->gameObject().GetComponent<Text>();
  return parts;
}

ResultPanels* PlaceResultPanels(HUD& hud) {
  // Comes first because NewCarOffer below already asks for BossSprites/Boss6 by name.
  RegisterCarPictures();
  // The component sits on the HUD's own object, so the flying coins, created under its transform,
  // belong to the race canvas.
  auto* panels = hud.gameObject().AddComponent<ResultPanels>();
  Transform& screen = hud.transform();
  // Without a victory panel the prize and button references stay empty, while the offer and the
  // coin flight are still set up.
  if (GameObject* result = hud.victoryPanel.get()) {
    const ResultPanelParts parts = BuildResultPanelParts(*result);
    panels->levelCashPanel = parts.levelCashPanel;
    panels->startRect = parts.startRect;
    panels->watchAdsButton = parts.watchAdsButton;
    panels->noThanksVictoryButton = parts.noThanksVictoryButton;
    panels->speedUpTryAgainButton = parts.speedUpTryAgainButton;
    panels->noThanksFailedButton = parts.noThanksFailedButton;
    panels->resultTitle = parts.resultTitle;
    Bind(*parts.watchAdsButton, *panels, &ResultPanels::WatchAdsButtonHandleEvent);
    Bind(*parts.noThanksVictoryButton, *panels, &ResultPanels::NextLevelButtonHandleEvent);
  }
  // Added to the screen after the result parts, so the offer is drawn over the panels already
  // there.
  NewCarOffer(*panels, screen);
  panels->spawnObject = FlyingCoin;
  panels->targetRect = CounterTarget(hud.cashText.get());
  panels->paraCurve = CoinBurstCurve();
  return panels;
}

}  // namespace rl::game
