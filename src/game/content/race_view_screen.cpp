/*
 * Builds the overlay canvas that lies under the race screen's widgets and hands its changing
 * widgets to one RaceView component. PlaceRaceView registers the drawn sprites first, so the
 * streak and arrow pictures exist by name, then sets up the canvas and fills the component's
 * fields, partly through the two helpers. The component sits on the root while the widgets hang
 * under one display child, so hiding that child leaves the component's own object active.
 */
#include "game/content/race_view_screen.h"

#include "game/content/race_screen_sprites.h"
#include "game/race_view/race_view.h"
#include "game/widgets/palette.h"
#include "game/widgets/widget_builders.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

#include <string>

namespace rl::game {

using namespace widgets;

namespace {

// The race screen's canvas units (a 1242 × 2688 portrait phone).
constexpr Vector2 kReferenceResolution{1242.0f, 2688.0f};
constexpr int kSpeedLines = 18;
constexpr int kRivalMarkers = 3;
/// The gaps' colours: the player in front, the player behind.
constexpr Color kAhead{0.55f, 0.95f, 0.55f, 1.0f};
constexpr Color kBehind{1.0f, 0.62f, 0.30f, 1.0f};

/// Place and gap under the progress bar, at the left where the car leaves the picture clear.
void PlaceBoard(RaceView& view, Transform& screen) {
  RectTransform& board = Rect("PlaceBoard", screen, kTopLeft, {190.0f, -470.0f}, {300.0f, 190.0f});
  AddImage(board, "Sprites/Panel", kGlass);
  view.placeText = &FitToBox(Label("placeText", board, kCentre, {0.0f, 30.0f}, {270.0f, 110.0f}, "", 92));
  // Both texts are centred on the board and meet without overlap: the place spans 30 ± 55, from 85
  // down to -25, and the gap -55 ± 30, from -25 down to -85.
  view.leaderGapText = &FitToBox(Label("leaderGapText", board, kCentre, {0.0f, -55.0f}, {270.0f, 60.0f}, "", 44));
}

void PlaceRivalMarkers(RaceView& view, Transform& screen) {
  for (int i = 0; i < kRivalMarkers; ++i) {
    RectTransform& marker = Rect("rivalMarker" + std::to_string(i), screen, kCentre, {0.0f, 0.0f}, {300.0f, 96.0f});
    AddImage(marker, "Sprites/Panel", kGlass);
    Image& arrow = Picture("arrow", marker, kCentre, {0.0f, 0.0f}, {44.0f, 44.0f}, kRivalArrowSprite, kGold);
    Text& label = FitToBox(Label("label", marker, kCentre, {0.0f, 0.0f}, {240.0f, 80.0f}, "", 40));
    // Markers start hidden and stacked at the centre, so a marker needs a position as well as
    // activation before it is shown.
    marker.gameObject().SetActive(false);
    view.rivalMarkers.push_back({.rect = &marker, .label = &label, .arrow = arrow.rectTransform()});
  }
}

}  // namespace

RaceView* PlaceRaceView() {
  RegisterRaceScreenSprites();
  GameObject* root = GameObject::Create<RectTransform>("RaceView");
  root->AddComponent<Canvas>()->sortingOrder = -1;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->referenceResolution = kReferenceResolution;
  scaler->matchWidthOrHeight = 0.5f;
  auto* view = root->AddComponent<RaceView>();
  view->aheadColor = kAhead;
  view->behindColor = kBehind;

  RectTransform& display = Stretch("raceViewDisplay", root->transform());
  view->display = &display.gameObject();
  // Created before the board and markers, so the streaks draw behind them; alpha 0 keeps them
  // unseen although they are active.
  for (int i = 0; i < kSpeedLines; ++i)
    view->speedLines.emplace_back(&Picture("speedLine" + std::to_string(i), display, kCentre, {0.0f, 0.0f},
                                           {14.0f, 120.0f}, kSpeedLineSprite, Color::White().WithAlpha(0.0f)));
  PlaceBoard(*view, display);
  PlaceRivalMarkers(*view, display);
  display.gameObject().SetActive(false);
  return view;
}

}  // namespace rl::game
