// The race canvases' shared parts: the building blocks and the pieces both race screens show the
// same way. Canvas units are those of a 1242 × 2688 portrait phone.
#include "game/content/screen_parts.h"

#include "game/content/race_screen_sprites.h"
#include "game/content/settings_sprites.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "game/track/start_light_animation.h"
#include "game/track/start_light_board.h"
#include "game/widgets/palette.h"
#include "game/widgets/widget_builders.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

#include <string>

namespace rl::game::screen_parts {

namespace {

using widgets::kBottom;
using widgets::kCentre;
using widgets::kClear;
using widgets::kGlass;
using widgets::kGo;
using widgets::kGold;
using widgets::kOrange;
using widgets::kTop;
using widgets::kTopRight;
// The alphas set how much shows through: the dim layer at 0.62 leaves 38 % of the picture behind
// it visible, while a box at 0.96 nearly hides it.
const Color kDim{0.0f, 0.0f, 0.0f, 0.62f};
const Color kBox{0.10f, 0.12f, 0.17f, 0.96f};
const Color kTrack{0.0f, 0.0f, 0.0f, 0.45f};
const Color kShadow{0.0f, 0.0f, 0.0f, 0.55f};

using widgets::AddButton;
using widgets::AddImage;
using widgets::Label;
using widgets::LocalLabel;
using widgets::Picture;
using widgets::Rect;
using widgets::Stretch;

}  // namespace

// Draws the same localized line twice, the shadow first so that the caption lies over it. Both
// share one size and font size, so they break alike, and the returned holder moves or hides the
// pair together.
RectTransform& ShadowedCaption(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                               Vector2 size, int fontSize, int line) {
  RectTransform& holder = Rect(name, parent, anchor, position, size);
  LocalLabel(name + "Shadow", holder, kCentre, {5.0f, -6.0f}, size, fontSize, line, kShadow);
  LocalLabel(name + "Text", holder, kCentre, {0.0f, 0.0f}, size, fontSize, line);
  return holder;
}

Button& IconButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, const char* icon) {
  RectTransform& rt = Rect(name, parent, anchor, position, {132.0f, 132.0f});
  AddImage(rt, "Sprites/Panel", kGlass, true);
  Picture(name + "Icon", rt, kCentre, {0.0f, 0.0f}, {88.0f, 88.0f}, icon);
  return AddButton(rt);
}

// The label gets 80 % of the button's width, so a button 500 wide leaves its caption 400, and its
// full height for wrapped lines.
Button& TextButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size, int line,
                   Color color) {
  RectTransform& rt = Rect(name, parent, anchor, position, size);
  AddImage(rt, "Sprites/Panel", color, true);
  // Clear of the rounded ends and of an icon at either end; a long caption takes two lines.
  Text& label = LocalLabel(name + "Label", rt, kCentre, {0.0f, 0.0f}, {size.x * 0.8f, size.y}, 50, line);
  label.horizontalOverflow = HorizontalWrapMode::Wrap;
  // Text that still does not fit after wrapping is cut at the button's height instead of running
  // out over its neighbours.
  label.verticalOverflow = VerticalWrapMode::Truncate;
  return AddButton(rt);
}

// Children are made in drawing order: track, fill, then the optional marker on top. The slider
// drives the fill and the marker from one value; a null marker leaves the bar without a handle.
Slider& ProgressBar(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                    Color fill, const char* marker, Vector2 markerSize) {
  RectTransform& rt = Rect(name, parent, anchor, position, size);
  AddImage(Stretch("Background", rt), "Sprites/Panel", kTrack);
  RectTransform& fillArea = Stretch("Fill Area", rt);
  RectTransform& fillRect = Stretch("Fill", fillArea);
  AddImage(fillRect, "Sprites/Panel", fill);
  auto* slider = rt.gameObject().AddComponent<Slider>();
  slider->fillRect = &fillRect;
  // The bar only displays a value, so it takes no input, and with no transition it gets no
  // disabled look either.
  slider->interactable = false;
  slider->transition = Selectable::Transition::None;
  if (marker) {
    RectTransform& slide = Stretch("Handle Slide Area", rt);
    Image& handle = Picture("Handle", slide, kCentre, {0.0f, 0.0f}, markerSize, marker);
    slider->handleRect = handle.rectTransform();
  }
  return *slider;
}

// Returns the box, to which the caller adds the contents, and writes the dim layer around it to
// `panel`, which must not be null. The dim layer is the object to switch on and off, since the box
// is its child and follows it.
RectTransform& Modal(const std::string& name, Transform& parent, Vector2 boxSize, int titleLine, GameObject** panel) {
  RectTransform& dim = Stretch(name, parent);
  AddImage(dim, nullptr, kDim, true);
  dim.gameObject().SetActive(false);
  *panel = &dim.gameObject();
  RectTransform& box = Rect(name + "Box", dim, kCentre, {0.0f, 0.0f}, boxSize);
  AddImage(box, "Sprites/Panel", kBox);
  // The title keeps 40 units free on each side: a box 1000 wide gives it 920. The box therefore
  // has to be wider than 80.
  LocalLabel(name + "Title", box, kTop, {0.0f, -110.0f}, {boxSize.x - 80.0f, 120.0f}, 72, titleLine, kGold);
  return box;
}

// The handler is moved into the button and runs on later clicks, so whatever it captures must
// still be alive then.
Button& CloseButton(const std::string& name, RectTransform& box, std::function<void()> onClick) {
  RectTransform& rt = Rect(name, box, kTopRight, {-70.0f, -70.0f}, {96.0f, 96.0f});
  AddImage(rt, "Sprites/Panel", {1.0f, 1.0f, 1.0f, 0.10f}, true);
  Picture(name + "Icon", rt, kCentre, {0.0f, 0.0f}, {64.0f, 64.0f}, kCloseIconSprite);
  Button& button = AddButton(rt);
  button.onClick.AddListener(std::move(onClick));
  return button;
}

// Builds the display shared by the race screens and returns pointers to the parts that change
// during a race. Fixed pieces such as the dial, the flag and the unit are not returned; they
// follow their parent panel.
RaceDisplay BuildRaceDisplay(Transform& screen) {
  RaceDisplay display;

  RectTransform& upper = Rect("upperPanel", screen, kTop, {0.0f, -300.0f}, {1000.0f, 130.0f});
  display.upperPanel = &upper.gameObject();
  // The bar's right end lies at -20 + 430 = 410, and the flag's picture begins at 455 - 48 = 407,
  // so the flag stands at the end of the track. Moving or resizing one means adjusting the other.
  Slider& progress = ProgressBar("playerProBar", upper, kCentre, {-20.0f, 0.0f}, {860.0f, 30.0f}, kOrange,
                                 "Sprites/Knob", {62.0f, 62.0f});
  display.playerProBar = &progress;
  Picture("FinishFlag", upper, kCentre, {455.0f, 22.0f}, {96.0f, 96.0f}, kFinishFlagSprite);

  // 600 × 343 keeps the proportions of the 560 × 320 dial picture, so its arcs stay round.
  RectTransform& speedo = Rect("speedoMeterArea", screen, kBottom, {0.0f, 1050.0f}, {600.0f, 343.0f});
  display.speedoMeterArea = &speedo.gameObject();
  // Made before the dial, so the flame burns behind it; the needle and the figures come later and
  // lie on top.
  Image& flame = Picture("fireAnim", speedo, kCentre, {0.0f, 150.0f}, {520.0f, 560.0f}, kOverRevFlameSprite);
  flame.color = Color::White().WithAlpha(0.2f);
  flame.gameObject().SetActive(false);
  display.fireAnim = &flame;
  Picture("SpeedoDial", speedo, kCentre, {0.0f, 0.0f}, {600.0f, 343.0f}, kSpeedoDialSprite);
  // The needle turns about the dial's hub, which sits 139 units above the dial's bottom edge.
  Image& needle = Picture("playerRpmBar", speedo, kCentre, {0.0f, -139.0f}, {34.0f, 270.0f}, kSpeedoNeedleSprite);
  // The dial picture has its hub 130 px below the centre of its 320 px height; shown 343 units
  // tall that is 130 × 343 / 320 ≈ 139, hence the needle's y of -139. The needle's turning point
  // is 26 px up its 256 px picture, about 0.1, so this pivot lands on the hub.
  needle.rectTransform()->pivot = {0.5f, 0.1f};
  // The picture points up; a quarter turn anticlockwise lays the needle to the left, where the
  // dial's scale starts.
  needle.transform().SetEulerAngles(Vector3(0.0f, 0.0f, 90.0f));
  display.playerRpmBar = &needle.transform();
  Text& kmh = Label("kmhText", speedo, kCentre, {0.0f, -10.0f}, {300.0f, 110.0f}, 92);
  kmh.text = "0";
  kmh.gameObject().tag = LocalizationManager::kMoneyTag;
  display.kmhText = &kmh;
  Text& unit =
      Label("KmhUnit", speedo, kCentre, {0.0f, -78.0f}, {200.0f, 50.0f}, 34, {0.75f, 0.8f, 0.88f, 1.0f}, false);
  unit.text = "km/h";

  Text& shift = Label("gearUpAndDownText", screen, kCentre, {0.0f, 260.0f}, {1000.0f, 150.0f}, 100);
  // This text stays active and is hidden by its colour, unlike engineStopText below, whose object
  // is switched off; showing each one takes a different change.
  shift.color = kClear;
  display.gearUpAndDownText = &shift;
  Text& stop =
      LocalLabel("engineStopText", screen, kCentre, {0.0f, 570.0f}, {1000.0f, 130.0f}, 80, LocalLine::EngineStalled);
  stop.gameObject().SetActive(false);
  display.engineStopText = &stop;
  return display;
}

void StartLightBoardWidgets(Transform& screen, GameObject* trafficLight) {
  // The watcher stays on; the board it shows and hides is its child.
  RectTransform& watcher = Rect("startLight", screen, kTop, {0.0f, -690.0f}, {620.0f, 560.0f});
  auto* light = watcher.gameObject().AddComponent<StartLightBoard>();
  // Stays null without a traffic light, and also when the object carries no StartLightAnimation.
  light->light = trafficLight ? trafficLight->GetComponent<StartLightAnimation>() : nullptr;
  RectTransform& board = Stretch("startLightBoard", watcher);
  RectTransform& housing = Rect("startLightHousing", board, kTop, {0.0f, -80.0f}, {620.0f, 160.0f});
  AddImage(housing, "Sprites/Panel", kBox);
  // Lamp centres fall at -225, -75, 75 and 225, evenly about the housing's centre. The outer lamps
  // reach 225 + 59 = 284, inside the housing's half width of 310; another lamp would need a new
  // start and spacing.
  for (int lamp = 0; lamp < 4; ++lamp)
    light->lamps.emplace_back(&Picture("startLightLamp" + std::to_string(lamp), housing, kCentre,
                                       {-225.0f + 150.0f * static_cast<float>(lamp), 0.0f}, {118.0f, 118.0f},
                                       "Sprites/Knob", light->off));
  RectTransform& figures = Rect("startCountdown", board, kTop, {0.0f, -380.0f}, {620.0f, 300.0f});
  light->countdownShadow =
      &Label("startCountdownShadow", figures, kCentre, {8.0f, -10.0f}, {620.0f, 300.0f}, 240, kShadow);
  light->countdown = &Label("startCountdownText", figures, kCentre, {0.0f, 0.0f}, {620.0f, 300.0f}, 240, kGold);
  board.gameObject().SetActive(false);
  light->board = &board.gameObject();
}

// Rows come back in rank order, so index 0 is first place. They step down by 150 and are 124 high,
// which leaves gaps of 26: rank 3 sits at -300 - 450 = -750. The box must be tall enough for
// `count` rows, as nothing here checks it; a count of zero gives an empty list.
std::vector<Ref<GameObject>> RankRows(RectTransform& box, int count) {
  std::vector<Ref<GameObject>> rows;
  for (int rank = 0; rank < count; ++rank) {
    Image& row = Picture("RankRow" + std::to_string(rank), box, kTop, {0.0f, -300.0f - 150.0f * rank},
                         {820.0f, 124.0f}, "Sprites/Panel", {1.0f, 1.0f, 1.0f, 0.12f});
    // Only the row is returned, so whoever fills in the ranking reaches this text through its row.
    Label("RankText", row.transform(), kCentre, {0.0f, 0.0f}, {780.0f, 110.0f}, 46);
    // Hidden until the ranking fills it: a race of fewer cars shows no empty places.
    row.gameObject().SetActive(false);
    rows.emplace_back(&row.gameObject());
  }
  return rows;
}

// A plain strip that holds the banner's place. It is 1242 × 1.4 ≈ 1739 units wide, so it still
// spans a canvas that comes out wider than the reference one, up to that width. It starts hidden,
// and the caller switches the returned object on.
GameObject* BannerPlaceholder(Transform& screen) {
  RectTransform& banner = Rect("bannerObject", screen, kBottom, {0.0f, kBannerHeight * 0.5f},
                               {kReferenceResolution.x * 1.4f, kBannerHeight});
  AddImage(banner, nullptr, {0.13f, 0.14f, 0.17f, 1.0f});
  AddImage(Rect("BannerEdge", banner, kTop, {0.0f, -2.0f}, {kReferenceResolution.x * 1.4f, 4.0f}), nullptr,
           {1.0f, 1.0f, 1.0f, 0.12f});
  Label("BannerTag", banner, kCentre, {0.0f, 0.0f}, {200.0f, 60.0f}, 30, {1.0f, 1.0f, 1.0f, 0.35f}, false).text = "AD";
  banner.gameObject().SetActive(false);
  return &banner.gameObject();
}

}  // namespace rl::game::screen_parts
