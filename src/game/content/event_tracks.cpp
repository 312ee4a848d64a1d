#include "game/content/event_tracks.h"

#include "game/content/track_art.h"
#include "game/content/track_layout.h"
#include "game/content/tracks.h"
#include "game/event/car/player_event.h"
#include "game/event/race/level_holder_event.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace rl::game {

namespace {

/// One winter look and the opponent who races there.
struct EventTrack {
  const char* name;
  Color skyTop, horizon, skyBottom;
  Color ground;
  /// Kerbs alternate between the two.
  Color kerbA, kerbB;
  /// The opponent's engine before the strength factor; every stage asks more of the player.
  float engineTorque;
  int numberOfGear;
  float speedOfGear;
  float delayTime;  // s
  const char* opponent;
};

constexpr std::array<EventTrack, 4> kEventTracks{{
    // Track 0, the fourth stage: the night run under the northern lights.
    {"AuroraNight", {0.02f, 0.05f, 0.14f}, {0.28f, 0.62f, 0.52f}, {0.10f, 0.14f, 0.22f}, {0.70f, 0.76f, 0.86f},
     {0.85f, 0.10f, 0.12f}, {0.95f, 0.95f, 0.95f}, 2.7f, 6, 1.45f, 0.3f, "Avalanche"},
    // Track 1, the first stage: a bright morning in the pines.
    {"PinePass", {0.30f, 0.55f, 0.92f}, {0.86f, 0.92f, 0.98f}, {0.62f, 0.70f, 0.80f}, {0.90f, 0.93f, 0.97f},
     {0.15f, 0.45f, 0.25f}, {0.95f, 0.95f, 0.95f}, 2.3f, 6, 1.35f, 0.5f, "Snowdrift"},
    // Track 2: grey snowfall over the frozen lake.
    {"FrozenLake", {0.46f, 0.52f, 0.62f}, {0.80f, 0.84f, 0.88f}, {0.55f, 0.60f, 0.66f}, {0.84f, 0.87f, 0.92f},
     {0.20f, 0.45f, 0.80f}, {0.95f, 0.95f, 0.95f}, 2.45f, 6, 1.4f, 0.4f, "Frostbite"},
    // Track 3: the glacier at sunset.
    {"GlacierSunset", {0.28f, 0.24f, 0.52f}, {0.98f, 0.70f, 0.55f}, {0.55f, 0.45f, 0.55f}, {0.92f, 0.86f, 0.90f},
     {0.55f, 0.25f, 0.75f}, {0.95f, 0.95f, 0.95f}, 2.6f, 6, 1.4f, 0.35f, "Ice Queen"},
}};

/// Snow emitters spaced along the track, so the whole run is in the snowfall; m between them.
constexpr float kSnowSpacingM = 60.0f;
/// m above the road of each emitter's centre.
constexpr float kSnowBaseM = 2.0f;

/// A lane of packed snow over asphalt: white-blue kerbs, frosted edges, wheel tracks worn dark.
std::shared_ptr<Texture2D> SnowLaneTexture(const EventTrack& look, int index) {
  const int w = 64, h = 128;
  auto t = std::make_shared<Texture2D>(w, h, std::string("Textures/EventLane") + look.name);
  t->repeat = true;
  t->Fill([&](float u, float v) {
    const int x = static_cast<int>(u * w), y = static_cast<int>(v * h);
    const float grain = (Hash01(x, y, 40 + index) - 0.5f) * 0.06f;
    if (u < 0.07f || u > 0.93f) return (static_cast<int>(v * 8.0f) % 2 == 0) ? look.kerbA : look.kerbB;
    // Frost drifts in from the edges; the two wheel tracks stay dark.
    const float edge = std::min(u - 0.07f, 0.93f - u);
    const bool track = std::fabs(u - 0.3f) < 0.08f || std::fabs(u - 0.7f) < 0.08f;
    float frost = std::clamp(1.0f - edge / 0.16f, 0.0f, 1.0f) * 0.8f + Hash01(x / 3, y / 3, 50 + index) * 0.25f;
    if (track) frost *= 0.25f;
    const float g = 0.24f + grain;
    const Color asphalt{g, g * 1.02f, g * 1.1f, 1.0f};
    const Color snow{0.88f + grain, 0.91f + grain, 0.97f, 1.0f};
    const float f = std::clamp(frost, 0.0f, 1.0f);
    return Color{asphalt.r + (snow.r - asphalt.r) * f, asphalt.g + (snow.g - asphalt.g) * f,
                 asphalt.b + (snow.b - asphalt.b) * f, 1.0f};
  });
  return t;
}

/// The snowfall: emitters along the whole run under one object tagged "SnowPartic", which follows
/// the camera once the race is won.
void BuildSnow(Transform& track, float finishM) {
  GameObject* snow = GameObject::Create("SnowPartic", &track);
  snow->tag = PlayerEvent::kSnowTag;
  const float from = -kRoadBehindStartM, to = finishM + kRunOutM;
  for (float z = from; z <= to; z += kSnowSpacingM) {
    GameObject* go = GameObject::Create("Snowfall", &snow->transform());
    go->transform().localPosition = {LaneX(1) * 0.5f, kSnowBaseM, z};
    // Flakes are born over a dome above the road (the emitter's cone opens upwards) and drift
    // slowly down.
    go->transform().localRotation = Euler(-90.0f, 0.0f, 0.0f);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 7.0f;
    ps->main.startSpeed = 0.4f;
    ps->main.startSize = 0.26f;
    ps->main.randomness = 0.4f;
    ps->main.gravityModifier = 0.06f;
    ps->main.startColor = Color{1.0f, 1.0f, 1.0f, 0.95f};
    ps->main.endColor = Color{1.0f, 1.0f, 1.0f, 0.7f};
    ps->main.maxParticles = 1200;
    ps->emission.rateOverTime = 160.0f;
    ps->shape.angle = 85.0f;
    ps->shape.radius = 30.0f;
  }
}

/// Snowfields, snowbanks along the barriers, lamp posts, pines with white crowns, a few cabins and
/// the festive banners over the start and the finish.
void BuildWinterRoadside(Transform& track, float finishM, const EventTrack& look, int index) {
  const float behind = kRoadBehindStartM, span = kRoadBehindStartM + finishM + kRunOutM;
  const float right = LaneX(0) + kLaneWidthM * 0.5f;
  const float left = LaneX(1) - kLaneWidthM * 0.5f;
  GameObject* side = GameObject::Create("Roadside", &track);
  Transform& s = side->transform();

  GameObject* ground = GameObject::Create("Snowfield", &s);
  ground->transform().localPosition = {(left + right) * 0.5f, -0.03f, span * 0.5f - behind};
  AddMesh(*ground, Mesh::Quad(180.0f, span + 200.0f), PropMaterial(look.ground));

  const auto bank = PropMaterial({0.95f, 0.97f, 1.0f});
  AddPropBox("Snowbank R", s, {right + 1.1f, 0.35f, span * 0.5f - behind}, {1.2f, 0.7f, span}, bank);
  AddPropBox("Snowbank L", s, {left - 1.1f, 0.35f, span * 0.5f - behind}, {1.2f, 0.7f, span}, bank);
  const auto rail = PropMaterial({0.62f, 0.66f, 0.72f});
  AddPropBox("Barrier R", s, {right + 0.5f, 0.45f, span * 0.5f - behind}, {0.2f, 0.9f, span}, rail);
  AddPropBox("Barrier L", s, {left - 0.5f, 0.45f, span * 0.5f - behind}, {0.2f, 0.9f, span}, rail);

  const Color poleColor{0.30f, 0.32f, 0.38f};
  const auto pole = PropMaterial(poleColor);
  AddLampPosts(s, left, right, -behind + 10.0f, span - behind, 45.0f, poleColor,
               {1.0f, 0.88f, 0.62f});

  // Red and green banners over both lanes at the start and the finish, with garlands of lights.
  const auto red = GlowMaterial({0.9f, 0.12f, 0.14f});
  const auto green = GlowMaterial({0.12f, 0.7f, 0.3f});
  const auto gold = GlowMaterial({1.0f, 0.82f, 0.3f});
  for (float z : {-6.0f, finishM + 12.0f}) {
    AddPropBox("Banner Post R", s, {right + 2.0f, 4.0f, z}, {0.3f, 8.0f, 0.3f}, pole);
    AddPropBox("Banner Post L", s, {left - 2.0f, 4.0f, z}, {0.3f, 8.0f, 0.3f}, pole);
    AddPropBox("Banner", s, {(left + right) * 0.5f, 7.4f, z}, {right - left + 4.0f, 1.2f, 0.2f}, red);
    for (int i = 0; i < 12; ++i)
      AddPropBox("Garland Light", s,
                 {left - 1.5f + (right - left + 3.0f) * static_cast<float>(i) / 11.0f, 6.5f, z - 0.15f},
                 {0.25f, 0.25f, 0.1f}, i % 3 == 0 ? gold : (i % 3 == 1 ? green : red));
  }

  // Pines: a trunk and three stacked crowns, each with snow on top.
  const auto trunk = PropMaterial({0.33f, 0.22f, 0.14f});
  const auto needles = PropMaterial({0.10f, 0.32f, 0.22f});
  const auto cap = PropMaterial({0.96f, 0.98f, 1.0f});
  for (int i = 0; i < 90; ++i) {
    const bool farSide = i % 2 == 0;
    const float x =
        farSide ? left - 14.0f - 40.0f * Hash01(i, index, 3) : right + 10.0f + 30.0f * Hash01(i, index + 7, 3);
    const float z = -behind + span * Hash01(i, index + 13, 3);
    const float h = 5.0f + 5.0f * Hash01(i, index + 21, 3);
    AddPropBox("Trunk", s, {x, h * 0.12f, z}, {0.5f, h * 0.24f, 0.5f}, trunk);
    for (int tier = 0; tier < 3; ++tier) {
      const float w = h * (0.55f - 0.14f * static_cast<float>(tier));
      const float y = h * (0.3f + 0.22f * static_cast<float>(tier));
      AddPropBox("Crown", s, {x, y, z}, {w, h * 0.22f, w}, needles);
      AddPropBox("Snow", s, {x, y + h * 0.12f, z}, {w * 0.8f, h * 0.05f, w * 0.8f}, cap);
    }
  }

  // Cabins on the far side, their windows lit.
  const auto wood = PropMaterial({0.45f, 0.28f, 0.16f});
  const auto window = GlowMaterial({1.0f, 0.78f, 0.4f});
  for (float z = 60.0f; z < finishM; z += 150.0f) {
    const float x = left - 26.0f - 6.0f * Hash01(static_cast<int>(z), index, 5);
    AddPropBox("Cabin", s, {x, 1.6f, z}, {6.0f, 3.2f, 5.0f}, wood);
    AddPropBox("Cabin Roof", s, {x, 3.5f, z}, {7.0f, 0.8f, 6.0f}, cap);
    AddPropBox("Window", s, {x + 3.02f, 1.7f, z}, {0.05f, 1.0f, 1.4f}, window);
  }
}

}  // namespace

std::vector<std::string> EventOpponentNames() {
  std::vector<std::string> names;
  for (const EventTrack& t : kEventTracks) names.emplace_back(t.opponent);
  return names;
}

std::vector<Template> EventTrackTemplates() {
  std::vector<Template> tracks;
  for (size_t i = 0; i < kEventTracks.size(); ++i) {
    tracks.push_back([i] {
      const EventTrack& look = kEventTracks[i];
      const float length = kEventTrackLengthsM[i];
      GameObject* track = GameObject::Create(std::string("Event") + look.name);
      auto* holder = track->AddComponent<LevelHolderEvent>();
      holder->engineTorque = look.engineTorque;
      holder->numberOfGear = look.numberOfGear;
      holder->speedOfGear = look.speedOfGear;
      holder->delayTime = look.delayTime;
      holder->skyBoxMat = RenderSettings::MakeSky(look.skyTop, look.horizon, look.skyBottom);
      holder->fogColor = look.horizon;
      holder->roadMat = std::make_shared<Material>(ShaderKind::Lit, Color::White(), "EventRoad");
      holder->roadText = SnowLaneTexture(look, static_cast<int>(i));
      holder->roadPrefab = RoadStrip(length, holder->roadMat);
      GameObject* finish = GameObject::Create("FinishPos", &track->transform());
      finish->transform().localPosition = Vector3(0.0f, 0.0f, length);
      holder->finishPos = &finish->transform();
      BuildWinterRoadside(track->transform(), length, look, static_cast<int>(i));
      BuildSnow(track->transform(), length);
      return track;
    });
  }
  return tracks;
}

}  // namespace rl::game
