#include "game/content/finish_lines.h"

#include "game/content/track_art.h"
#include "game/content/track_layout.h"
#include "game/race/level_holder.h"
#include "game/track/finish_xlines.h"
#include "game/track/run_out_brake.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/procedural_textures.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"

#include <map>
#include <string>
#include <utility>

namespace rl::game {

namespace {

/// The event race's single opponent races in slot 0; its track builder places line 4 at this x.
constexpr float kEventFinishX = 6.8354f;
constexpr int kFinishLineCount = 5;
/// Metres along the lane of each zone's painted line.
constexpr float kPrizeLineDepthM = 2.5f;

struct FinishDef {
  /// Lanes the line spans: the player's and this many opponents'.
  int opponents;
  /// x at which the track builder places the template.
  float placedX;
};

FinishDef FinishLineDef(int n) {
  if (n == 4) return {1, kEventFinishX};
  return {n, LevelHolder::FinishLineFor(n)->x};
}

constexpr std::array<Color, 4> kConfettiColors{
    {{1.0f, 0.25f, 0.3f}, {1.0f, 0.85f, 0.15f}, {0.2f, 0.6f, 1.0f}, {0.3f, 0.9f, 0.4f}}};

/// A confetti burst shooting up from `parent` at `local`: one system per colour, the first one
/// on the object itself so playing it plays them all.
ParticleSystem* AddConfetti(const std::string& name, Transform& parent, Vector3 local, float speed) {
  GameObject* go = GameObject::Create(name, &parent);
  go->transform().localPosition = local;
  go->transform().localRotation = Euler(-90.0f, 0.0f, 0.0f);  // forward points up
  ParticleSystem* first = nullptr;
  for (size_t i = 0; i < kConfettiColors.size(); ++i) {
    GameObject* holder = i == 0 ? go : GameObject::Create(name + " " + std::to_string(i), &go->transform());
    auto* ps = holder->AddComponent<ParticleSystem>();
    ps->main.duration = 1.0f;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = 2.6f;
    ps->main.startSpeed = speed;
    ps->main.startSize = 0.18f;
    ps->main.randomness = 0.45f;
    ps->main.startColor = kConfettiColors[i];
    ps->main.endColor = kConfettiColors[i].WithAlpha(0.0f);
    ps->main.gravityModifier = 0.35f;
    ps->main.maxParticles = 200;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.burstCount = 45;
    ps->shape.angle = 28.0f;
    ps->shape.radius = 0.3f;
    if (i == 0) first = ps;
  }
  return first;
}

/// Every race scene paints the same few: each checker is painted once and shared.
std::shared_ptr<Texture2D> SharedChecker(int columns, int rows) {
  static std::map<std::pair<int, int>, std::shared_ptr<Texture2D>> painted;
  std::shared_ptr<Texture2D>& kept = painted[{columns, rows}];
  if (!kept) kept = MakeCheckerTexture(columns, rows);
  return kept;
}

/// The line itself: checker across the lanes under an arch with a checkered banner, a trigger
/// the cars cross, and the two confetti cannons on the posts.
void BuildFinish(Transform& root, float centreX, float width) {
  GameObject* finish = GameObject::Create("Finish", &root);
  finish->tag = "Finish";
  finish->transform().localPosition = {centreX, 0.0f, 0.0f};
  auto* trigger = finish->AddComponent<BoxCollider>(Vector3(width, 4.0f, 1.0f), Vector3(0.0f, 2.0f, 0.0f));
  trigger->isTrigger = true;

  const int columns = static_cast<int>(width / kLaneWidthM) * 6;
  auto checker = std::make_shared<Material>(ShaderKind::Unlit, Color::White(), "FinishChecker");
  checker->SetMainTexture(SharedChecker(columns, 2));
  GameObject* paint = GameObject::Create("Checker", &finish->transform());
  paint->transform().localPosition = {0.0f, 0.03f, 0.0f};
  AddMesh(*paint, Mesh::Quad(width, 2.0f), checker);

  const float half = width * 0.5f + 0.5f;
  const auto post = PropMaterial({0.92f, 0.92f, 0.95f});
  AddPropBox("Post L", finish->transform(), {-half, 2.9f, 0.0f}, {0.45f, 5.8f, 0.45f}, post);
  AddPropBox("Post R", finish->transform(), {half, 2.9f, 0.0f}, {0.45f, 5.8f, 0.45f}, post);
  AddPropBox("Beam", finish->transform(), {0.0f, 5.95f, 0.05f}, {width + 1.45f, 0.3f, 0.35f},
             PropMaterial({0.15f, 0.15f, 0.18f}));
  auto bannerMaterial = std::make_shared<Material>(ShaderKind::Unlit, Color::White(), "FinishBanner");
  bannerMaterial->SetMainTexture(SharedChecker(columns, 3));
  GameObject* banner = GameObject::Create("Banner", &finish->transform());
  banner->transform().localPosition = {0.0f, 5.2f, -0.2f};
  banner->transform().localRotation = Euler(-90.0f, 0.0f, 0.0f);
  AddMesh(*banner, Mesh::Quad(width + 0.9f, 1.3f), bannerMaterial);

  for (float side : {-1.0f, 1.0f}) {
    ParticleSystem* cannon =
        AddConfetti(side < 0.0f ? "Confetti L" : "Confetti R", finish->transform(), {side * half, 6.1f, 0.0f}, 9.0f);
    cannon->gameObject().tag = "Confetti";
    auto* pop = cannon->gameObject().AddComponent<AudioSource>();
    pop->clip = AudioClip::Load("Sounds/confetti");
    pop->playOnAwake = false;
    pop->volume = 0.5f;
  }
}

/// The prize zones after the line, each a trigger with its painted multiplier and two confetti bursts.
void BuildPrizeZones(Transform& root, float centreX, float width) {
  float start = kFirstPrizeZoneM;
  for (size_t k = 0; k < kPrizeMultipliers.size(); ++k) {
    const int multiplier = kPrizeMultipliers[k];
    const float length = kPrizeZoneLengthM;
    GameObject* zone = GameObject::Create("FinishX" + std::to_string(multiplier), &root);
    zone->tag = "FinishConfetti";
    zone->transform().localPosition = {centreX, 0.0f, start + length * 0.5f};
    // Tall enough to catch a car thrown over the line by the tap finish.
    auto* trigger = zone->AddComponent<BoxCollider>(Vector3(width, 8.0f, length), Vector3(0.0f, 4.0f, 0.0f));
    trigger->isTrigger = true;
    auto* line = zone->AddComponent<FinishXlines>();
    line->carpanMiktari = multiplier;

    auto paint =
        std::make_shared<Material>(ShaderKind::Unlit, Color::White(), "Multiplier" + std::to_string(multiplier));
    paint->SetMainTexture(MultiplierTexture(multiplier, width / kPrizeLineDepthM));
    GameObject* band = GameObject::Create("Line", &zone->transform());
    band->transform().localPosition = {0.0f, 0.03f, (kPrizeLineDepthM - length) * 0.5f};
    AddMesh(*band, Mesh::Quad(width, kPrizeLineDepthM), paint);

    const float half = width * 0.5f + 0.4f;
    line->confetti1 = AddConfetti("Confetti1", zone->transform(), {-half, 0.3f, -length * 0.5f}, 7.0f);
    line->confetti2 = AddConfetti("Confetti2", zone->transform(), {half, 0.3f, -length * 0.5f}, 7.0f);
    const auto marker = PropMaterial(MultiplierColor(multiplier));
    AddPropBox("Marker L", zone->transform(), {-half, 0.6f, -length * 0.5f}, {0.35f, 1.2f, 0.35f}, marker);
    AddPropBox("Marker R", zone->transform(), {half, 0.6f, -length * 0.5f}, {0.35f, 1.2f, 0.35f}, marker);
    start += length;
  }
}

/// The braked run-out from the line to the end of the road.
void BuildRunOut(Transform& root, float centreX, float width) {
  GameObject* runOut = GameObject::Create("RunOut", &root);
  runOut->transform().localPosition = {centreX, 0.0f, 0.0f};
  auto* brake = runOut->AddComponent<RunOutBrake>();
  brake->deceleration = kRunOutBrakeDecel;
  brake->length = kRunOutM;
  brake->width = width;
}

}  // namespace

void RegisterFinishLines() {
  for (int n = 0; n < kFinishLineCount; ++n) {
    const FinishDef def = FinishLineDef(n);
    const std::string name = "FinishLine" + std::to_string(n);
    Resources::RegisterTemplate("FinishPrefabs/" + name, [def, name] {
      GameObject* root = GameObject::Create(name);
      // The lanes lie where they lie whatever x the builder places the template at.
      const float width = kLaneWidthM * static_cast<float>(def.opponents + 1);
      const float centreX = (LaneX(0) + LaneX(def.opponents)) * 0.5f - def.placedX;
      BuildFinish(root->transform(), centreX, width);
      BuildPrizeZones(root->transform(), centreX, width);
      BuildRunOut(root->transform(), centreX, width);
      return root;
    });
  }
}

}  // namespace rl::game
