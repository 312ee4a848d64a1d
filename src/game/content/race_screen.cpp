// The race screen's layout. Canvas units are those of a 1242 × 2688 portrait phone; everything is
// anchored to the edge it belongs to, so taller or wider screens only change the gaps.
//
// Draw order follows sibling order: the top bar's captions, the in-race display, the gear lever,
// the pre-race menu (the tap-to-play panel under its buttons, so they stay clickable) and last the
// panels that cover the screen.
#include "game/content/race_screen.h"

#include "game/content/race_screen_sprites.h"
#include "game/content/screen_parts.h"
#include "game/content/settings_sprites.h"
#include "game/controls/gear_layouts.h"
#include "game/hud/hud.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "game/race/rival_line_up.h"
#include "game/track/start_light_animation.h"
#include "game/track/start_light_board.h"
#include "game/upgrades/upgrade_buttons.h"
#include "game/widgets/palette.h"
#include "game/widgets/swell.h"
#include "game/widgets/widget_builders.h"
#include "platform/device/device.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/tween/tween.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

#include <string>

namespace rl::game {

namespace {

using screen_parts::kBannerHeight;
using screen_parts::kReferenceResolution;
constexpr Vector2 kKnobSize{100.0f, 100.0f};

using widgets::kAdRed;
using widgets::kBottom;
using widgets::kCentre;
using widgets::kClear;
using widgets::kGlass;
using widgets::kGo;
using widgets::kGold;
using widgets::kLeft;
using widgets::kOrange;
using widgets::kRight;
using widgets::kTop;
using widgets::kTopLeft;
using widgets::kTopRight;
const Color kBox{0.10f, 0.12f, 0.17f, 0.96f};

/// Slow breathing of a caption or a hint, for as long as it shows.
using Pulse = widgets::Swell;

using screen_parts::IconButton;
using screen_parts::Modal;
using screen_parts::ProgressBar;
using screen_parts::ShadowedCaption;
using screen_parts::TextButton;

// --- Building blocks ---

using widgets::AddButton;
using widgets::AddImage;
using widgets::Label;
using widgets::LocalLabel;
using widgets::Picture;
using widgets::Rect;
using widgets::Stretch;

/// Calls the HUD's `operation` on every click, for as long as the HUD lives.
Button& OnClick(Button& button, HUD& hud, void (HUD::*operation)()) {
  Ref<HUD> owner = &hud;
  button.onClick.AddListener([owner, operation] {
    if (owner) (owner.get()->*operation)();
  });
  return button;
}

/// The cross in a panel box's top right corner, calling the HUD's `operation`.
Button& CloseButton(const std::string& name, RectTransform& box, HUD& hud, void (HUD::*operation)()) {
  Ref<HUD> owner = &hud;
  return screen_parts::CloseButton(name, box, [owner, operation] {
    if (owner) (owner.get()->*operation)();
  });
}

// --- The screen's parts ---

/// Level caption and coins: always on screen, on glass so they read over any sky.
void TopBar(HUD& hud, Transform& screen) {
  RectTransform& levelPill = Rect("LevelCaption", screen, kTop, {0.0f, -130.0f}, {460.0f, 116.0f});
  AddImage(levelPill, "Sprites/Panel", kGlass);
  hud.t_Level = &Label("t_Level", levelPill, kCentre, {0.0f, 0.0f}, {440.0f, 110.0f}, 64);

  hud.cashText = &widgets::CoinCounter(screen, "cashText");
}

/// Progress bar, retry button, speedometer, flame and captions of the running race.
void InRaceDisplay(HUD& hud, Transform& screen) {
  const screen_parts::RaceDisplay display = screen_parts::BuildRaceDisplay(screen);
  hud.upperPanel = display.upperPanel;
  hud.playerProBar = display.playerProBar;
  hud.speedoMeterArea = display.speedoMeterArea;
  hud.fireAnim = display.fireAnim;
  hud.playerRpmBar = display.playerRpmBar;
  hud.kmhText = display.kmhText;
  hud.gearUpAndDownText = display.gearUpAndDownText;
  hud.engineStopText = display.engineStopText;
  hud.retryButton = &IconButton("retryButton", screen, kTopLeft, {106.0f, -130.0f}, kRetryIconSprite);
}

/// The eight gear areas and the swipe panel, at the bottom where the thumb rests.
void GearLever(HUD& hud, Transform& screen) {
  // Above the banner's place, which the ad controller fills during the race.
  RectTransform& lever = Stretch("GearLever", screen, Vector4(0.0f, kBannerHeight, 0.0f, 0.0f));
  GearAreas areas = BuildGearAreas(lever);
  hud.gearArea = areas.gearArea;
  hud.gearArea6 = areas.gearArea6;
  hud.gearArea7 = areas.gearArea7;
  hud.gearArea8 = areas.gearArea8;
  hud.gearAreaM = areas.gearAreaM;
  hud.gearArea6M = areas.gearArea6M;
  hud.gearArea7M = areas.gearArea7M;
  hud.gearArea8M = areas.gearArea8M;
  hud.inputPanelM = areas.inputPanelM;
}

/// The two oil gauges at the screen's edges and their more-fuel buttons, hidden outside the oil mode.
void OilGauges(HUD& hud, Transform& screen) {
  for (size_t side = 0; side < 2; ++side) {
    const bool left = side == 0;
    const std::string name = left ? "Left" : "Right";
    const Vector2 anchor = left ? kLeft : kRight;
    const float x = left ? 80.0f : -80.0f;
    RectTransform& bar = Rect("OilBar" + name, screen, anchor, {x, 80.0f}, {64.0f, 620.0f});
    AddImage(bar, "Sprites/Panel", kGlass);
    RectTransform& fillRect = Stretch("OilFill", bar, Vector4(10.0f));
    Image& fill = AddImage(fillRect, nullptr, kGold);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Vertical;
    fill.fillOrigin = 0;
    LocalLabel("OilLabel", bar, kTop, {0.0f, 40.0f}, {160.0f, 60.0f}, 36, LocalLine::Oil);
    bar.gameObject().SetActive(false);
    hud.oilProgressBarList[side] = &fill;

    Button& more = TextButton("MoreFuel" + name, screen, anchor, {left ? 300.0f : -300.0f, -320.0f}, {360.0f, 130.0f},
                              LocalLine::MoreFuel, kGold);
    more.gameObject().SetActive(false);
    hud.moreFuelButtonList[side] = &more.gameObject();
  }
}

/// The seasonal event's logo: a countdown plate (children 0 and 1) until the event opens, then a
/// join badge (child 4). Hidden until the event's dates show it.
void EventLogo(HUD& hud, Transform& screen) {
  RectTransform& logo = Rect("eventLogoButton", screen, kTopRight, {-180.0f, -690.0f}, {200.0f, 220.0f});
  AddImage(logo, "Sprites/Panel", kGlass, true);
  RectTransform& plate = Rect("EventCountdownPlate", logo, kBottom, {0.0f, -30.0f}, {300.0f, 64.0f});
  AddImage(plate, "Sprites/Panel", kBox);
  Text& date = Label("eventDateText", logo, kBottom, {0.0f, -30.0f}, {290.0f, 60.0f}, 30, kGold);
  hud.eventDateText = &date;
  Picture("EventLogoIcon", logo, kCentre, {0.0f, 20.0f}, {130.0f, 130.0f}, kEventIconSprite);
  LocalLabel("EventLogoCaption", logo, kTop, {0.0f, -26.0f}, {200.0f, 44.0f}, 32, LocalLine::Event);
  RectTransform& open = Rect("EventOpenBadge", logo, kBottom, {0.0f, -30.0f}, {220.0f, 64.0f});
  AddImage(open, "Sprites/Panel", kGo);
  LocalLabel("EventOpenBadgeText", open, kCentre, {0.0f, 0.0f}, {220.0f, 60.0f}, 34, LocalLine::Join);
  open.gameObject().SetActive(false);
  OnClick(AddButton(logo), hud, &HUD::HandleEventEventPopupOpener);
  logo.gameObject().SetActive(false);
  hud.eventLogoButton = &logo.gameObject();
}

/// The race's rivals under the level progress, on the tap-to-play panel so they go with the menu.
void RivalCards(Transform& ttp) {
  RectTransform& row = Rect("rivalLineUp", ttp, kTop, {0.0f, -620.0f}, {1080.0f, 100.0f});
  auto* lineUp = row.gameObject().AddComponent<RivalLineUp>();
  for (int slot = 0; slot < 3; ++slot) {
    const std::string name = "rivalCard" + std::to_string(slot);
    RectTransform& card =
        Rect(name, row, kCentre, {-360.0f + 360.0f * static_cast<float>(slot), 0.0f}, {340.0f, 96.0f});
    AddImage(card, "Sprites/Panel", kGlass);
    lineUp->chips.emplace_back(&Picture(name + "Colour", card, kLeft, {48.0f, 0.0f}, {52.0f, 52.0f}, "Sprites/Knob"));
    Text& label = Label(name + "Name", card, kLeft, {200.0f, 0.0f}, {240.0f, 80.0f}, 40, Color::White(), true,
                        TextAnchor::MiddleLeft);
    lineUp->names.emplace_back(&label);
    card.gameObject().SetActive(false);
    lineUp->cards.emplace_back(&card.gameObject());
  }
}

/// Level caption's companions of the pre-race menu: progress structure, tap to play, upgrades,
/// settings and shop.
void PreRaceMenu(HUD& hud, Transform& screen) {
  // Behind everything else of the menu, so its buttons take their own taps.
  RectTransform& ttp = Stretch("ttpPanel", screen);
  AddImage(ttp, nullptr, kClear, true);
  Button& start = AddButton(ttp);
  start.transition = Selectable::Transition::None;
  Ref<HUD> owner = &hud;
  start.onClick.AddListener([owner] {
    if (owner) owner->TapToPlayHandleEvent();
  });
  hud.ttpPanel = &ttp.gameObject();
  RectTransform& caption =
      ShadowedCaption("TapToPlay", ttp, kCentre, {0.0f, -420.0f}, {1000.0f, 140.0f}, 96, LocalLine::TapToPlay);
  caption.gameObject().AddComponent<Pulse>();
  Image& hand = Picture("TapHand", ttp, kCentre, {70.0f, -620.0f}, {150.0f, 188.0f}, "Sprites/Hand");
  auto* tap = hand.gameObject().AddComponent<Pulse>();
  tap->scale = 0.85f;
  tap->seconds = 0.45f;

  RivalCards(ttp);

  RectTransform& structure = Rect("structurePanel", screen, kTop, {0.0f, -450.0f}, {900.0f, 190.0f});
  hud.structurePanel = &structure.gameObject();
  AddImage(structure, "Sprites/Panel", kGlass);
  hud.structureSlider = &ProgressBar("structureSlider", structure, kCentre, {0.0f, 0.0f}, {780.0f, 26.0f}, kGold);
  RectTransform& row = Rect("structureLayout", structure, kCentre, {0.0f, 0.0f}, {780.0f, 170.0f});
  auto* layout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  layout->childAlignment = TextAnchor::MiddleLeft;
  hud.structureLayout = layout;
  hud.knobSprites = {Sprite::Load(kBossNowKnobSprite), Sprite::Load(kCurrentKnobSprite),
                     Sprite::Load(kPlayedKnobSprite), Sprite::Load(kBossToComeKnobSprite),
                     Sprite::Load(kToComeKnobSprite)};

  RectTransform& upgrades =
      Rect("bottomUpgradePanel", screen, kBottom, {0.0f, kBannerHeight + 200.0f}, {1140.0f, 300.0f});
  PlaceUpgradeButtons(upgrades.gameObject());
  upgrades.gameObject().SetActive(false);
  hud.bottomUpgradePanel = &upgrades.gameObject();

  Button& rocket = TextButton("rocketStartButton", screen, kBottom, {0.0f, 660.0f}, {520.0f, 140.0f},
                              LocalLine::BoostStart, kOrange);
  rocket.gameObject().SetActive(false);
  hud.rocketStartButton = &rocket;

  hud.settingsButton = &OnClick(IconButton("settingsButton", screen, kTopLeft, {106.0f, -130.0f}, kSettingsIconSprite),
                                hud, &HUD::SettingsButtonHandleEvent);
  EventLogo(hud, screen);
  // On the tap-to-play panel, so it goes with the menu when the race starts.
  Button& shop = OnClick(IconButton("shopButton", ttp, kTopLeft, {106.0f, -290.0f}, kShopIconSprite), hud,
                         &HUD::ShopButtonHandleEvent);
  // The new-car badge is the shop button's first child.
  RectTransform& shopRect = *RectTransform::Of(shop.transform());
  Image& badge = Picture("NewCarBadge", shopRect, kTopRight, {-10.0f, -10.0f}, {44.0f, 44.0f}, "Sprites/Knob", kAdRed);
  badge.transform().SetSiblingIndex(0);
  Label("NewCarBadgeMark", badge.transform(), kCentre, {0.0f, 0.0f}, {44.0f, 44.0f}, 32).text = "!";
  badge.gameObject().SetActive(false);
  shop.gameObject().SetActive(false);
  hud.shopButton = &shop;
}

/// The settings panel: the sound, vibration, drive-mode and race-chart toggles, each with its icon,
/// and the way to the name entry.
void SettingsPanel(HUD& hud, Transform& screen) {
  GameObject* panel = nullptr;
  RectTransform& settings = Modal("settingsPanel", screen, {900.0f, 1210.0f}, LocalLine::Settings, &panel);
  hud.settingsPanel = panel;
  hud.onoffSprites = {Sprite::Load("Sprites/ToggleOff"), Sprite::Load("Sprites/ToggleOn")};
  struct Row {
    const char* name;
    int line;
    const char* icon;
    Ref<Image> HUD::*image;
    void (HUD::*operation)();
  };
  const Row rows[] = {
      {"b_Sound", LocalLine::Sound, kSoundIconSprite, &HUD::b_Sound, &HUD::SoundButtonHandleEvent},
      {"b_Vib", LocalLine::VibrationSetting, kVibrationIconSprite, &HUD::b_Vib, &HUD::VibrationButtonHandleEvent},
      {"b_DriveMode", LocalLine::DriveMode, kDriveModeIconSprite, &HUD::b_DriveMode, &HUD::DriveModeButtonHandleEvent},
      {"b_Telemetry", LocalLine::RaceChart, kRaceChartIconSprite, &HUD::b_Telemetry, &HUD::TelemetryButtonHandleEvent}};
  for (int i = 0; i < 4; ++i) {
    const Row& row = rows[i];
    const float y = 295.0f - 170.0f * static_cast<float>(i);
    const std::string name = row.name;
    Picture(name + "Icon", settings, kCentre, {-340.0f, y}, {84.0f, 84.0f}, row.icon);
    LocalLabel(name + "Label", settings, kCentre, {-60.0f, y}, {420.0f, 90.0f}, 50, row.line).alignment =
        TextAnchor::MiddleLeft;
    Image& toggle = Picture(name, settings, kCentre, {290.0f, y}, {192.0f, 96.0f}, "Sprites/ToggleOn");
    toggle.raycastTarget = true;
    OnClick(AddButton(*toggle.rectTransform()), hud, row.operation);
    hud.*row.image = &toggle;
  }
  // Where there are keys to play with, the panel says which.
  Text& keys = LocalLabel("keyHelp", settings, kCentre, {0.0f, -317.0f}, {800.0f, 130.0f}, 34, LocalLine::KeyHelp,
                          {0.78f, 0.82f, 0.9f, 1.0f});
  keys.horizontalOverflow = HorizontalWrapMode::Wrap;
  keys.gameObject().SetActive(!Device::isMobilePlatform());
  Button& rename = OnClick(TextButton("enterNameButton", settings, kBottom, {0.0f, 150.0f}, {700.0f, 130.0f},
                                      LocalLine::EnterYourName, kOrange),
                           hud, &HUD::NameChangeHandleEvent);
  Picture("enterNameButtonIcon", rename.transform(), kLeft, {46.0f, 0.0f}, {60.0f, 60.0f}, kNameIconSprite);
  hud.enterNameButton = &rename.gameObject();
  CloseButton("settingsPanelClose", settings, hud, &HUD::SettingsButtonCloserHandleEvent);
}

/// The panels that open over the race screen, hidden until their openers show them: result, name
/// entry, event popup, settings, and the banner's place.
void Panels(HUD& hud, Transform& screen) {
  GameObject* panel = nullptr;
  RectTransform& result = Modal("victoryPanel", screen, {980.0f, 1200.0f}, LocalLine::YouWin, &panel);
  hud.victoryPanel = panel;
  hud.rankingPanelPoses = screen_parts::RankRows(result, 4);

  // Under the name entry, which it opens.
  SettingsPanel(hud, screen);

  RectTransform& name = Modal("enterNamePanel", screen, {980.0f, 700.0f}, LocalLine::EnterYourName, &panel);
  hud.enterNamePanel = panel;
  RectTransform& fieldRect = Rect("NameInput", name, kCentre, {0.0f, 10.0f}, {800.0f, 130.0f});
  AddImage(fieldRect, "Sprites/Panel", {1.0f, 1.0f, 1.0f, 0.92f}, true);
  auto* field = fieldRect.gameObject().AddComponent<InputField>();
  field->characterLimit = 16;
  Text& fieldText =
      Label("enterNameField", fieldRect, kCentre, {0.0f, 0.0f}, {760.0f, 120.0f}, 56, {0.1f, 0.1f, 0.12f, 1.0f});
  field->textComponent = &fieldText;
  hud.enterNameField = &fieldText;
  Ref<HUD> owner = &hud;
  field->onValueChanged.AddListener([owner](const std::string&) {
    if (owner) owner->SubmitButtonActivater();
  });
  Button& submit =
      OnClick(TextButton("submitButton", name, kBottom, {0.0f, 120.0f}, {420.0f, 130.0f}, LocalLine::Submit), hud,
              &HUD::NameSetupAndPanelCloser);
  // Nothing to submit until the name has been typed.
  submit.interactable = false;
  hud.submitButton = &submit;
  CloseButton("enterNamePanelClose", name, hud, &HUD::NameChangePanelCloserHandleEvent);

  RectTransform& event = Modal("eventPopupPanel", screen, {980.0f, 760.0f}, LocalLine::Event, &panel);
  hud.eventPopupPanel = panel;
  OnClick(TextButton("JoinEvent", event, kBottom, {0.0f, 130.0f}, {460.0f, 140.0f}, LocalLine::Join), hud,
          &HUD::HandleEventEventPopupOpener);
  Picture("EventGift", event, kCentre, {0.0f, 40.0f}, {300.0f, 300.0f}, kEventIconSprite);
  CloseButton("eventPopupPanelClose", event, hud, &HUD::HandleEventEventPopupCloser);

  hud.bannerObject = screen_parts::BannerPlaceholder(screen);
}

}  // namespace

void RegisterLevelCircleKnob() {
  if (Resources::Has<Template>("LevelCircleKnob")) return;
  Resources::RegisterTemplate("LevelCircleKnob", [] {
    GameObject* knob = GameObject::Create<RectTransform>("LevelCircleKnob");
    RectTransform& rt = *RectTransform::Of(knob->transform());
    rt.sizeDelta = kKnobSize;
    AddImage(rt, kToComeKnobSprite, Color::White());
    return knob;
  });
}

HUD* PlaceRaceScreen(GameObject* trafficLight) {
  RegisterRaceScreenSprites();
  RegisterSettingsSprites();
  RegisterLevelCircleKnob();

  GameObject* root = GameObject::Create<RectTransform>("RaceScreen");
  root->AddComponent<Canvas>()->sortingOrder = 0;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->referenceResolution = kReferenceResolution;
  scaler->matchWidthOrHeight = 0.5f;
  // The HUD's creation work reads the fields below, which the whole tree fills before it wakes.
  auto* hud = root->AddComponent<HUD>();
  hud->canvasScaler = scaler;
  hud->trafficLight = trafficLight;
  Transform& screen = root->transform();

  TopBar(*hud, screen);
  InRaceDisplay(*hud, screen);
  screen_parts::StartLightBoardWidgets(screen, trafficLight);
  GearLever(*hud, screen);
  OilGauges(*hud, screen);
  PreRaceMenu(*hud, screen);
  Panels(*hud, screen);
  return hud;
}

}  // namespace rl::game
