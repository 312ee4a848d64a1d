/*
 * Builds a fixed sample scene in the current world: a road under sky and fog, two cars with
 * effects, a finish gate, optional roadside crates and a phone-shaped UI. The entry point makes
 * sure the generated sprites are registered, then builds the world and lastly the UI, which loads
 * those sprites by name. World objects are placed in metres with the road running along +z;
 * widgets are placed in canvas units from an anchor point. Effects are children of the cars or of
 * the finish line, so they take their place from the parent.
 */
#include "platform/render/demo_scene.h"

#include "platform/render/car_model.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_presets.h"
#include "platform/render/particle_system.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace rl {

namespace {
// Gives both anchors the same point, so `size` is the widget's own size rather than an addition to
// a stretched one, and `position` is measured from that point of the parent. The returned
// reference belongs to the new game object.
RectTransform& Widget(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create<RectTransform>(name, &parent);
  auto* rt = RectTransform::Of(go->transform());
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return *rt;
}

// The box is 900 units wide and 1.6 times the font size tall, so size 90 gets a height of 144.
// Callers change colour or alignment through the returned reference.
Text& Label(const std::string& name, Transform& parent, const std::string& text, int size, Vector2 position) {
  Text* t = Widget(name, parent, {0.5f, 0.5f}, position, {900, static_cast<float>(size) * 1.6f})
                .gameObject()
                .AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return *t;
}

void BuildWorld(const RenderDemoDef& def) {
  using namespace demo_colors;
  RenderSettings::skybox = RenderSettings::MakeSky({kSkyTop[0], kSkyTop[1], kSkyTop[2], 1.0f},
                                                   {0.80f, 0.86f, 0.92f, 1.0f}, {0.55f, 0.6f, 0.55f, 1.0f});
  RenderSettings::fog = true;
  // The same colour as the sky's second one, so distant ground fades into the sky instead of
  // ending in a visible edge.
  RenderSettings::fogColor = {0.80f, 0.86f, 0.92f, 1.0f};
  RenderSettings::fogStartDistance = 30.0f;
  RenderSettings::fogEndDistance = 260.0f;

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0.0f, 3.4f, -9.0f});
  cam->transform().LookAt({0.0f, 1.0f, 12.0f});
  Camera* camera = cam->AddComponent<Camera>();
  // Lies beyond the fog's end at 260 m, so fogged geometry has faded out before it is clipped.
  camera->farClipPlane = 400.0f;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetRotation(Euler(50.0f, -30.0f, 0.0f));
  sun->AddComponent<Light>();

  auto road = std::make_shared<Material>(ShaderKind::Lit, Color::White(), "Road");
  road->SetMainTexture(MakeRoadTexture(13));
  // Fifty repeats over the 400 m strip make one tile 8 m long; change the scale together with the
  // quad's length or the markings stretch.
  road->mainTextureScale = {1.0f, 50.0f};
  GameObject* roadGo = GameObject::Create("Road");
  // The strip is centred at z = 190 and 400 m long, so it runs from -10 to 390 and starts just
  // behind the camera at z = -9.
  roadGo->transform().localPosition = {0.0f, 0.0f, 190.0f};
  AddMesh(*roadGo, Mesh::Quad(12.0f, 400.0f), road);

  GameObject* grass = GameObject::Create("Ground");
  // Ground, road and finish line lie at -0.02, 0 and 0.01 m: the small steps keep overlapping flat
  // surfaces from flickering in the depth test.
  grass->transform().localPosition = {0.0f, -0.02f, 190.0f};
  AddMesh(*grass, Mesh::Quad(400.0f, 400.0f), std::make_shared<Material>(ShaderKind::Lit, Color{0.35f, 0.55f, 0.25f}));

  auto checker = std::make_shared<Material>(ShaderKind::Unlit, Color::White(), "Finish");
  checker->SetMainTexture(MakeCheckerTexture(12, 2));
  GameObject* finish = GameObject::Create("Finish Line");
  finish->transform().localPosition = {0.0f, 0.01f, 45.0f};
  AddMesh(*finish, Mesh::Quad(12.0f, 2.0f), checker);
  auto post = std::make_shared<Material>(ShaderKind::Lit, Color{0.9f, 0.9f, 0.9f});
  for (float x : {-6.5f, 6.5f}) {
    GameObject* p = GameObject::Create("Finish Post", &finish->transform());
    // Half the post's height of 5 m, which stands its foot on the ground; at 6.5 m from the middle
    // it clears the road's edge at 6 m.
    p->transform().localPosition = {x, 2.5f, 0.0f};
    AddMesh(*p, Mesh::Box({0.3f, 5.0f, 0.3f}), post);
  }
  GameObject* banner = GameObject::Create("Finish Banner", &finish->transform());
  banner->transform().localPosition = {0.0f, 5.0f, 0.0f};
  // The quad lies flat by default, as the road shows, so the banner is turned upright. Its width
  // of 13.3 m is the 13 m between post centres plus one post thickness, which makes it end flush
  // with their outer faces.
  banner->transform().localRotation = Euler(-90.0f, 0.0f, 0.0f);
  AddMesh(*banner, Mesh::Quad(13.3f, 1.2f), checker);

  GameObject* player = BuildCarModel({.bodyColor = {0.85f, 0.1f, 0.1f, 1.0f}}, "Player Car");
  player->transform().localPosition = {-2.2f, 0.0f, 2.0f};
  GameObject* rival = BuildCarModel(
      {.bodyColor = {0.1f, 0.3f, 0.85f, 1.0f}, .stripeColor = {1.0f, 0.8f, 0.1f, 1.0f}, .wing = CarWing::None},
      "Opponent Car");
  rival->transform().localPosition = {2.2f, 0.0f, 6.0f};

  GameObject* exhaust = GameObject::Create("Exhaust Smoke", &player->transform());
  // Just behind the tail: the default car is 4.2 m long, so its body ends at z = -2.1. The half
  // turn about y points the emitter backwards, away from the car's +z front.
  exhaust->transform().localPosition = {0.45f, 0.45f, -2.2f};
  exhaust->transform().localRotation = Euler(-10.0f, 180.0f, 0.0f);
  particles::ExhaustPuffs(*exhaust->AddComponent<ParticleSystem>());

  GameObject* nitro = GameObject::Create("Nitro Flame", &rival->transform());
  nitro->transform().localPosition = {0.45f, 0.45f, -2.15f};
  nitro->transform().localRotation = Euler(0.0f, 180.0f, 0.0f);
  auto* flame = nitro->AddComponent<ParticleSystem>();
  particles::Flame(*flame);
  // Set after the preset has been applied, so that the preset cannot overwrite it.
  flame->main.startSpeed = 4.0f;

  GameObject* confetti = GameObject::Create("Confetti", &finish->transform());
  confetti->transform().localPosition = {-6.5f, 5.5f, 0.0f};
  confetti->transform().localRotation = Euler(-60.0f, 30.0f, 0.0f);
  particles::Confetti(*confetti->AddComponent<ParticleSystem>());

  GameObject* marks = GameObject::Create("Tyre Mark", &player->transform());
  // At ground level by the left rear wheel. With the default wheelbase of 64% of 4.2 m, half of it
  // is about 1.34 m, close to the 1.3 m used here.
  marks->transform().localPosition = {-0.8f, 0.0f, -1.3f};
  marks->AddComponent<TrailRenderer>();

  auto crate = std::make_shared<Material>(ShaderKind::Lit, Color{0.75f, 0.6f, 0.35f});
  crate->SetFloat("_Outline", 0.4f);
  // One mesh and one material serve all the crates, so a larger count adds objects to draw and not
  // resources.
  auto crateMesh = Mesh::Box({1.0f, 1.0f, 1.0f});
  for (int i = 0; i < def.extraObjects; ++i) {
    GameObject* box = GameObject::Create("Roadside " + std::to_string(i));
    float side = i % 2 == 0 ? -1.0f : 1.0f;
    // Even crates go left and odd ones right, and the integer division gives both of a pair the
    // same z. Crate 9 lands at x = 8 + 2 = 10 and z = 4 * 2.5 = 10. The distance from the middle
    // stays within 8 to 14 m, clear of the road and the posts.
    box->transform().localPosition = {side * (8.0f + static_cast<float>(i % 7)), 0.5f,
                                      static_cast<float>(i / 2) * 2.5f};
    AddMesh(*box, crateMesh, crate);
  }
}

void BuildUi() {
  using namespace demo_colors;
  GameObject* canvasGo = GameObject::Create<RectTransform>("Demo Canvas");
  canvasGo->AddComponent<Canvas>();
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  // The positions and sizes below are chosen for this portrait resolution.
  scaler->referenceResolution = {1080.0f, 2340.0f};
  Transform& root = canvasGo->transform();

  // A panel near the top with the level caption in two languages.
  Image* panel =
      Widget("Panel", root, {0.5f, 1.0f}, {0.0f, -330.0f}, {960.0f, 300.0f}).gameObject().AddComponent<Image>();
  panel->sprite = Sprite::Load("Sprites/Panel");
  // Slicing keeps the sprite's rounded corners in shape while the middle stretches to 960 by 300.
  panel->type = Image::Type::Sliced;
  panel->color = {kPanel[0], kPanel[1], kPanel[2], 1.0f};
  Label("Caption", panel->transform(), "LEVEL 12", 90, {0.0f, 50.0f}).color = Color::White();
  Label("Caption Arabic", panel->transform(), "سباق السيارات", 70, {0.0f, -70.0f}).color = {1.0f, 0.95f, 0.6f, 1.0f};

  // The rev gauge: a radial fill over a dark knob, and a coin counter.
  Image* gauge =
      Widget("Gauge", root, {0.5f, 0.0f}, {-250.0f, 330.0f}, {300.0f, 300.0f}).gameObject().AddComponent<Image>();
  gauge->sprite = Sprite::Load("Sprites/GearKnob");
  Image* rev = Widget("Rev", gauge->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {260.0f, 260.0f})
                   .gameObject()
                   .AddComponent<Image>();
  rev->sprite = Sprite::Load("Sprites/Knob");
  rev->type = Image::Type::Filled;
  rev->fillMethod = Image::FillMethod::Radial360;
  // Shows 70% of the circle, or 252 degrees; the gauge's larger knob stays visible as a rim 20
  // units wide around it.
  rev->fillAmount = 0.7f;
  rev->color = {1.0f, 0.55f, 0.1f, 0.85f};

  Image* coin =
      Widget("Coin", root, {0.5f, 0.0f}, {170.0f, 330.0f}, {120.0f, 120.0f}).gameObject().AddComponent<Image>();
  coin->sprite = Sprite::Load("Sprites/Coin");
  // The label is 900 wide and centred 530 right of the coin, so left-aligned text begins at 530 -
  // 450 = 80, which is 20 units past the coin's edge.
  Label("Coins", coin->transform(), "1,250", 64, {530.0f, 0.0f}).alignment = TextAnchor::MiddleLeft;
}
}  // namespace

void BuildRenderDemo(const RenderDemoDef& def) {
  // One name stands for the whole set here: when the panel sprite is already registered, none of
  // the generated sprites are registered again.
  if (!Resources::Has<Sprite>("Sprites/Panel")) RegisterGeneratedSprites();
  BuildWorld(def);
  BuildUi();
}

}  // namespace rl
