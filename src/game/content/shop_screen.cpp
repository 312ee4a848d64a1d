// The shop's layout. Canvas units are those of a 1242 × 2688 portrait phone, as on the race
// screen: the top bar and the lower panel hold to their edges, and the showroom shows through the
// gap between them, which only grows on taller screens.
#include "game/content/shop_screen.h"

#include "game/content/baked_car_models.h"
#include "game/content/materials.h"
#include "game/content/settings_sprites.h"
#include "game/core/game_manager.h"
#include "game/hud/hud.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "game/results/car_offer.h"
#include "game/results/car_pictures.h"
#include "game/shop/shop_hud.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_platform_rotater.h"
#include "game/widgets/palette.h"
#include "game/widgets/swell.h"
#include "game/widgets/widget_builders.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_presets.h"
#include "platform/render/procedural_textures.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

#include <array>
#include <cmath>
#include <string>

namespace rl::game {

namespace {

using widgets::AddButton;
using widgets::AddImage;
using widgets::FitToBox;
using widgets::kAdRed;
using widgets::kBottom;
using widgets::kCentre;
using widgets::kGlass;
using widgets::kGold;
using widgets::kTop;
using widgets::kTopLeft;
using widgets::kTopRight;
using widgets::Label;
using widgets::LocalLabel;
using widgets::Picture;
using widgets::Rect;
using widgets::Stretch;

constexpr Vector2 kReferenceResolution{1242.0f, 2688.0f};

constexpr const char* kTileFrameSprite = "Sprites/ShopTileFrame";
const Color kPanel{0.07f, 0.08f, 0.12f, 0.97f};
const Color kTileColor{0.16f, 0.18f, 0.25f, 1.0f};
/// The lower panel's height from the screen's bottom edge; the showroom shows above it.
constexpr float kPanelHeight = 1060.0f;
/// Kept clear at the bottom for the advertisement banner, as on the race screen.
constexpr float kBannerHeight = 150.0f;
constexpr Vector2 kTileSize{372.0f, 250.0f};

/// Far below the track and outside the race camera's reach, so the shop camera sees only it.
constexpr Vector3 kShowroomAt{0.0f, -2000.0f, 0.0f};

void RegisterShopSprites() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterDrawnSprite({kTileFrameSprite, 64, 64, {22, 22, 22, 22}, [](float x, float y) {
                         const float ring =
                             paint::RoundedRect(x, y, 32, 32, 18) * (1.0f - paint::RoundedRect(x, y, 25, 25, 12));
                         return Color::White().WithAlpha(ring);
                       }});
}

/// Calls the shop's `operation` on every click, for as long as the shop lives.
Button& OnClick(Button& button, ShopHUD& shop, void (ShopHUD::*operation)()) {
  button.onClick.AddListener([owner = Ref<ShopHUD>(&shop), operation] {
    if (owner) (owner.get()->*operation)();
  });
  return button;
}

/// Close button, title and coins along the top edge.
void TopBar(ShopHUD& shop, Transform& screen) {
  RectTransform& bar = Rect("ShopTopBar", screen, kTop, {0.0f, -130.0f}, {kReferenceResolution.x * 1.4f, 280.0f});
  AddImage(bar, nullptr, {0.05f, 0.06f, 0.09f, 0.85f});
  // Narrow enough to keep clear of the coin counter on the widest phones, whatever the language.
  FitToBox(LocalLabel("ShopTitle", screen, kTop, {0.0f, -130.0f}, {400.0f, 120.0f}, 84, LocalLine::Shop, kGold));

  RectTransform& close = Rect("ShopCloseButton", screen, kTopLeft, {106.0f, -130.0f}, {132.0f, 132.0f});
  AddImage(close, "Sprites/Panel", kGlass, true);
  Picture("ShopCloseIcon", close, kCentre, {0.0f, 0.0f}, {80.0f, 80.0f}, kCloseIconSprite);
  OnClick(AddButton(close), shop, &ShopHUD::ShopPanelCloserHandleEvent);

  shop.cashText = &widgets::CoinCounter(screen, "ShopCashText");
}

/// One car tile: its own picture (flashed by the draw), the frame, the car's picture and a lock.
ShopItem& Tile(int car, int page, Transform& parent, Vector2 position, ShopHUD& shop) {
  RectTransform& rt = Rect("ShopItem" + std::to_string(car), parent, kCentre, position, kTileSize);
  AddImage(rt, "Sprites/Panel", shop.passiveColor, true);
  auto* item = rt.gameObject().AddComponent<ShopItem>();
  item->index = car;
  item->categoryIndex = page;
  item->border = &AddImage(Stretch("Frame", rt), kTileFrameSprite, item->passiveColor);
  item->itemIcon = &Picture("Picture", rt, kCentre, {0.0f, 6.0f}, {330.0f, 165.0f},
                            ("BossSprites/Boss" + std::to_string(car)).c_str());
  Image& lock = Picture("Lock", rt, kTopRight, {-44.0f, -44.0f}, {64.0f, 64.0f}, "Sprites/Lock", kGold);
  item->lockIcon = &lock.gameObject();
  return *item;
}

/// The three tabs and pages: ordinary cars, boss cars, event prizes.
void Pages(ShopHUD& shop, Transform& panel) {
  struct Category {
    const char* page;
    const char* tab;
    int line;
    int firstCar, lastCar;
  };
  const std::array<Category, 3> categories{
      {{"rarePanel", "rareButton", LocalLine::Rare, 0, kLastOrdinaryCar},
       {"epicPanel", "epicButton", LocalLine::Epic, kFirstBossCar, kLastBossCar},
       {"uniqPanel", "uniqButton", LocalLine::Unique, kLastBossCar + 1, kCarCount - 1}}};
  const std::array<Ref<GameObject> ShopHUD::*, 3> pageFields{&ShopHUD::rarePanel, &ShopHUD::epicPanel,
                                                             &ShopHUD::uniqPanel};
  const std::array<Ref<Image> ShopHUD::*, 3> tabFields{&ShopHUD::rareButton, &ShopHUD::epicButton,
                                                       &ShopHUD::uniqButton};
  for (int page = 0; page < 3; ++page) {
    const Category& c = categories[static_cast<size_t>(page)];
    const float x = 392.0f * static_cast<float>(page - 1);
    RectTransform& tab = Rect(c.tab, panel, kTop, {x, -90.0f}, {372.0f, 116.0f});
    Image& tabImage = AddImage(tab, "Sprites/Panel", page == 0 ? shop.selectedColor : shop.passiveColor, true);
    FitToBox(LocalLabel(std::string(c.tab) + "Label", tab, kCentre, {0.0f, 0.0f}, {340.0f, 100.0f}, 48, c.line));
    Button& tabButton = AddButton(tab);
    // The chosen tab cannot be pressed again, but keeps its full colour.
    tabButton.colors.disabledColor = Color::White();
    tabButton.interactable = page != 0;
    tabButton.onClick.AddListener([owner = Ref<ShopHUD>(&shop), page] {
      if (owner) owner->SelectCategory(page);
    });
    shop.*tabFields[static_cast<size_t>(page)] = &tabImage;

    RectTransform& sheet = Rect(c.page, panel, kTop, {0.0f, -480.0f}, {1200.0f, 560.0f});
    sheet.gameObject().SetActive(page == 0);
    shop.*pageFields[static_cast<size_t>(page)] = &sheet.gameObject();
    for (int car = c.firstCar; car <= c.lastCar; ++car) {
      const int slot = car - c.firstCar;
      // Two rows of three; a page of three keeps them in the middle.
      const bool twoRows = c.lastCar - c.firstCar >= 3;
      const Vector2 at{392.0f * static_cast<float>(slot % 3 - 1), !twoRows ? 0.0f : slot < 3 ? 138.0f : -138.0f};
      shop.shopItems.emplace_back(&Tile(car, page, sheet, at, shop));
    }
  }
}

/// The random unlock (with its price) and the advertisement (with its reward) side by side.
void BuyButtons(ShopHUD& shop, Transform& panel) {
  RectTransform& buy = Rect("rareRandomBuyButton", panel, kBottom, {-292.0f, 170.0f}, {600.0f, 230.0f});
  Image& buyImage = AddImage(buy, "Sprites/Panel", widgets::kOrange, true);
  FitToBox(LocalLabel("rareRandomBuyLabel", buy, kCentre, {0.0f, 44.0f}, {560.0f, 80.0f}, 46, LocalLine::UnlockRandom));
  Picture("rareCostCoin", buy, kCentre, {-92.0f, -46.0f}, {70.0f, 70.0f}, "Sprites/Coin");
  Text& cost = Label("rareCostText", buy, kCentre, {40.0f, -46.0f}, {220.0f, 80.0f}, 60);
  cost.gameObject().tag = LocalizationManager::kMoneyTag;
  shop.rareCostText = &cost;
  shop.rareRandomBuyButton = &buyImage;
  OnClick(AddButton(buy), shop, &ShopHUD::RandomItemUnlocker);
  buy.gameObject().AddComponent<widgets::Swell>()->scale = 1.04f;

  RectTransform& ad = Rect("watchAdsButton", panel, kBottom, {312.0f, 170.0f}, {560.0f, 230.0f});
  Image& adImage = AddImage(ad, "Sprites/Panel", kAdRed, true);
  FitToBox(LocalLabel("watchAdsLabel", ad, kCentre, {0.0f, 44.0f}, {520.0f, 80.0f}, 46, LocalLine::GetCoins));
  Picture("watchAdsVideo", ad, kCentre, {-150.0f, -46.0f}, {84.0f, 84.0f}, "Sprites/VideoBadge");
  Text& reward = Label("watchAdGainCashText", ad, kCentre, {20.0f, -46.0f}, {200.0f, 80.0f}, 60);
  reward.gameObject().tag = LocalizationManager::kMoneyTag;
  Picture("watchAdsCoin", ad, kCentre, {150.0f, -46.0f}, {70.0f, 70.0f}, "Sprites/Coin");
  shop.watchAdGainCashText = &reward;
  shop.watchAdsButton = &adImage;
  OnClick(AddButton(ad), shop, &ShopHUD::WatchAdHandleEvent);
}

// --- The showroom ---

std::shared_ptr<Material> Painted(ShaderKind kind, Color color, std::shared_ptr<Texture2D> texture = nullptr,
                                  float outline = 0.0f) {
  auto material = std::make_shared<Material>(kind, color);
  if (texture) material->SetMainTexture(std::move(texture));
  material->SetFloat("_Outline", outline);
  return material;
}

GameObject* Part(const std::string& name, Transform& parent, Vector3 at, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material) {
  GameObject* go = GameObject::Create(name, &parent);
  go->transform().localPosition = at;
  AddMesh(*go, std::move(mesh), std::move(material));
  return go;
}

/// The back wall: deep blue to violet upwards, a soft light behind the platform.
/// Painted once and shared by every showroom built, as is the floor: each race scene has one.
std::shared_ptr<Texture2D> WallTexture() {
  static const std::shared_ptr<Texture2D> wall = [] {
    auto texture = std::make_shared<Texture2D>(64, 128, "ShowroomWall");
    texture->Fill([](float u, float v) {
      const Color low{0.05f, 0.07f, 0.16f, 1.0f}, high{0.20f, 0.08f, 0.32f, 1.0f};
      const float du = (u - 0.5f) * 1.6f, dv = (v - 0.32f) * 1.1f;
      const float glow = std::exp(-(du * du + dv * dv) * 9.0f) * 0.55f;
      return Color{low.r + (high.r - low.r) * v + glow * 0.25f, low.g + (high.g - low.g) * v + glow * 0.45f,
                   low.b + (high.b - low.b) * v + glow * 0.7f, 1.0f};
    });
    return texture;
  }();
  return wall;
}

/// The floor: a pool of light under the platform fading into the dark.
std::shared_ptr<Texture2D> FloorTexture() {
  static const std::shared_ptr<Texture2D> floor = [] {
    auto texture = std::make_shared<Texture2D>(128, 128, "ShowroomFloor");
    texture->Fill([](float u, float v) {
      const float du = u - 0.5f, dv = v - 0.5f;
      const float light = std::exp(-(du * du + dv * dv) * 22.0f);
      return Color{0.04f + 0.22f * light, 0.05f + 0.28f * light, 0.10f + 0.42f * light, 1.0f};
    });
    return texture;
  }();
  return floor;
}

ParticleSystem* Confetti(const std::string& name, Transform& parent, Vector3 at) {
  GameObject* go = GameObject::Create(name, &parent);
  go->transform().localPosition = at;
  go->transform().SetRotation(Euler(-90.0f, 0.0f, 0.0f));
  auto* ps = go->AddComponent<ParticleSystem>();
  particles::Confetti(*ps);
  ps->main.playOnAwake = false;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.burstCount = 120;
  ps->shape.angle = 35.0f;
  ps->main.startSpeed = 7.0f;
  ps->main.startSize = 0.2f;
  ps->main.gravityModifier = 0.5f;
  return ps;
}

/// The showroom with its camera, the platform that turns the tiles' models, and the confetti.
GameObject* Showroom(ShopHUD& shop, Transform& holder) {
  GameObject* room = GameObject::Create("Showroom", &holder);
  room->transform().localPosition = kShowroomAt;
  Transform& t = room->transform();

  GameObject* eye = GameObject::Create("ShopCamera", &t);
  auto* camera = eye->AddComponent<Camera>();
  // Drawn after the race camera, over its picture; the wall fills the whole view.
  camera->depth = 5.0f;
  camera->fieldOfView = 45.0f;
  camera->farClipPlane = 80.0f;
  // High enough to see the platform's top; aimed below it, so the car sits in the gap between
  // the top bar and the lower panel.
  eye->transform().localPosition = {0.0f, 5.5f, -18.0f};
  eye->transform().LookAt(kShowroomAt + Vector3(0.0f, -2.4f, 0.0f));

  Part("Wall", t, {0.0f, 2.0f, 14.0f}, Mesh::Box({60.0f, 44.0f, 0.5f}),
       Painted(ShaderKind::Unlit, Color::White(), WallTexture()));
  Part("Floor", t, {0.0f, -3.6f, 2.0f}, Mesh::Box({60.0f, 0.5f, 40.0f}),
       Painted(ShaderKind::Unlit, Color::White(), FloorTexture()));

  GameObject* rig = GameObject::Create("PlatformRig", &t);
  GameObject* turntable = GameObject::Create("Platform", &rig->transform());
  auto* rotater = turntable->AddComponent<ShopPlatformRotater>();
  rotater->isPlatform = true;
  rotater->platform = &rig->transform();
  Transform& table = turntable->transform();
  // Opens on a three-quarter view of the car's front.
  table.SetLocalEulerAngles({0.0f, 215.0f, 0.0f});
  GameObject* disc = Part("Disc", table, {0.0f, -0.16f, 0.0f}, Mesh::Cylinder(3.0f, 0.32f, 48),
                          Painted(ShaderKind::Lit, {0.20f, 0.22f, 0.28f, 1.0f}, nullptr, 0.25f));
  disc->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  GameObject* rim = Part("Rim", table, {0.0f, -0.2f, 0.0f}, Mesh::Cylinder(3.08f, 0.12f, 48),
                         Painted(ShaderKind::Emissive, {0.25f, 0.85f, 1.0f, 1.0f}));
  rim->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  GameObject* plinth = Part("Plinth", table, {0.0f, -0.75f, 0.0f}, Mesh::Cylinder(2.7f, 0.9f, 48),
                            Painted(ShaderKind::Lit, {0.16f, 0.17f, 0.22f, 1.0f}, nullptr, 0.2f));
  plinth->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});

  // Each tile's model stands on the platform, hidden until its tile shows it.
  const auto paint = Painted(ShaderKind::Lit, Color::White(), CarPaintAtlas());
  const auto lights = Painted(ShaderKind::Emissive, Color::White(), CarPaintAtlas());
  for (const Ref<ShopItem>& item : shop.shopItems) {
    GameObject* model = GameObject::Create("CarModel" + std::to_string(item->index), &table);
    model->transform().localPosition = {0.0f, 0.0f, 0.0f};
    MeshRenderer* renderer = AddMesh(*model, BakedCarModel(item->index), paint);
    if (item->index >= kFirstBossCar && item->index <= kLastBossCar)
      renderer->sharedMaterials = {shop.zevoAbiBossMaterial, lights};
    model->SetActive(false);
    item->carMesh = model;
    item->carMeshRenderer = renderer;
    item->carMat = paint;
  }

  for (float side : {-1.0f, 1.0f})
    shop.confettis.emplace_back(Confetti(side < 0 ? "ConfettiL" : "ConfettiR", t, {side * 2.6f, 0.2f, -1.8f}));
  return room;
}

}  // namespace

GameObject* PlaceShop(HUD& hud) {
  RegisterShopSprites();
  RegisterCarPictures();
  RegisterSettingsSprites();

  GameObject* holder = GameObject::Create("Shop");
  GameObject* canvasObject = GameObject::Create<RectTransform>("ShopCanvas", &holder->transform());
  canvasObject->AddComponent<Canvas>()->sortingOrder = 1;
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->referenceResolution = kReferenceResolution;
  scaler->matchWidthOrHeight = 0.5f;
  auto* shop = canvasObject->AddComponent<ShopHUD>();
  shop->canvasScaler = scaler;
  shop->passiveColor = kTileColor;
  shop->selectedColor = widgets::kOrange;
  shop->zevoAbiBossMaterial = BossCarMaterial();
  Transform& screen = canvasObject->transform();

  TopBar(*shop, screen);
  const float panelHeight = kPanelHeight + kBannerHeight;
  RectTransform& panel =
      Rect("ShopPanel", screen, kBottom, {0.0f, panelHeight * 0.5f}, {kReferenceResolution.x * 1.4f, panelHeight});
  AddImage(panel, nullptr, kPanel);
  RectTransform& content =
      Rect("ShopPanelContent", panel, kTop, {0.0f, -kPanelHeight * 0.5f}, {kReferenceResolution.x, kPanelHeight});
  Pages(*shop, content);
  BuyButtons(*shop, content);
  Showroom(*shop, holder->transform());

  holder->SetActive(false);
  hud.shopObject = holder;
  return holder;
}

}  // namespace rl::game
