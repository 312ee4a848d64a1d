/*
 * Turns the list of track lengths into templates, functions that build a fresh level each time
 * they are called. A level gets a holder filled with the shared skies, fog, road surfaces and
 * opponent tuning, a finish marker, and the scenery along the road. Its road is stored in the
 * holder as a further template, which makes one lane strip per call. Distances run along z from
 * the start line at 0, and the lane positions come from the track layout.
 */
#include "game/content/tracks.h"

#include "game/content/track_art.h"
#include "game/content/track_layout.h"
#include "game/race/level_holder.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

#include <string>

namespace rl::game {

namespace {

/// Opponent tuning of the three slots: the first slot's car is the strongest of the field.
constexpr std::array<float, kOpponentSlots> kSlotTorque{2.8f, 2.6f, 2.4f};
// The tuning arrays all run in slot order and are copied to the holder separately, so the same
// position in each must describe the same car.
constexpr std::array<int, kOpponentSlots> kSlotGears{6, 5, 5};
constexpr std::array<float, kOpponentSlots> kSlotGearSpeed{1.4f, 1.35f, 1.3f};
/// Seconds an opponent hesitates before each shift from third gear on.
constexpr std::array<float, kOpponentSlots> kSlotShiftDelay{0.3f, 0.45f, 0.6f};

/// Ground, barriers, lamp posts, billboards, a grandstand at each end and trees.
void BuildRoadside(Transform& track, float finishM, int map) {
  // For a finish at 400 m the span is 40 + 400 + 260 = 700. Centring a piece at span / 2 - behind
  // = 310 makes it run from -40 to 660, the same stretch as the road strip.
  const float behind = kRoadBehindStartM, span = kRoadBehindStartM + finishM + kRunOutM;
  const float right = LaneX(0) + kLaneWidthM * 0.5f;
  const float left = LaneX(kOpponentSlots) - kLaneWidthM * 0.5f;
  GameObject* side = GameObject::Create("Roadside", &track);
  Transform& s = side->transform();

  GameObject* ground = GameObject::Create("Ground", &s);
  // Slightly below the strips' surface level, since two planes at the same height would flicker
  // through each other.
  ground->transform().localPosition = {(left + right) * 0.5f, -0.03f, span * 0.5f - behind};
  AddMesh(*ground, Mesh::Quad(160.0f, span + 200.0f), PropMaterial({0.30f, 0.37f, 0.26f}));

  const auto rail = PropMaterial({0.72f, 0.74f, 0.78f});
  AddPropBox("Barrier R", s, {right + 0.7f, 0.4f, span * 0.5f - behind}, {0.25f, 0.8f, span}, rail);
  AddPropBox("Barrier L", s, {left - 0.7f, 0.4f, span * 0.5f - behind}, {0.25f, 0.8f, span}, rail);

  const Color poleColor{0.35f, 0.36f, 0.4f};
  const auto pole = PropMaterial(poleColor);
  AddLampPosts(s, left, right, -behind + 10.0f, span - behind, 40.0f, poleColor,
               {1.0f, 0.95f, 0.8f});

  // Billboards across the far side, in a colour set that moves with the map.
  const std::array<Color, 5> boards{
      {{0.95f, 0.35f, 0.1f}, {0.1f, 0.6f, 0.95f}, {0.95f, 0.85f, 0.15f}, {0.85f, 0.2f, 0.5f}, {0.2f, 0.85f, 0.45f}}};
  int n = 0;
  // With a finish at 400 m, boards stand at 30, 120, 210, 300 and 390. On map 1 the first takes
  // colour (0 + 1) % 5 = 1.
  for (float z = 30.0f; z < finishM + 60.0f; z += 90.0f, ++n) {
    AddPropBox("Billboard Leg", s, {left - 14.0f, 2.5f, z}, {0.3f, 5.0f, 0.3f}, pole);
    AddPropBox("Billboard", s, {left - 14.0f, 5.5f, z}, {0.3f, 3.0f, 9.0f},
               GlowMaterial(boards[static_cast<size_t>((n + map) % static_cast<int>(boards.size()))]));
  }

  // Grandstands by the start and by the finish, with a crowd in team colours.
  for (float z : {-10.0f, finishM - 20.0f}) {
    // Each row is centred at half its own height, so all stand on the ground while their tops
    // climb from 1.2 m in steps of 1.6 m. A stand covers z to z + 40.
    for (int row = 0; row < 4; ++row)
      AddPropBox("Stand", s,
                 {left - 6.0f - 1.6f * static_cast<float>(row), 0.6f + 0.8f * static_cast<float>(row), z + 20.0f},
                 {1.6f, 1.2f + 1.6f * static_cast<float>(row), 40.0f}, PropMaterial({0.55f, 0.56f, 0.6f}));
    AddPropBox("Stand Roof", s, {left - 8.4f, 5.6f, z + 20.0f}, {7.0f, 0.3f, 42.0f},
               PropMaterial({0.8f, 0.12f, 0.12f}));
    // Fans fill the rows in turn, 1.55 m apart along the stand, so the last is at 37.65 of its 40
    // m. Their height rises 1.6 m a row with the steps. Multiplying by 7 before the modulo gives
    // neighbours different colours.
    for (int i = 0; i < 24; ++i) {
      const float row = static_cast<float>(i % 4);
      AddPropBox("Fan", s, {left - 5.6f - 1.6f * row, 1.6f + 1.6f * row, z + 2.0f + 1.55f * static_cast<float>(i)},
                 {0.5f, 0.7f, 0.5f},
                 PropMaterial(boards[static_cast<size_t>((i * 7 + map) % static_cast<int>(boards.size()))]));
    }
  }

  // Trees beyond the lamp posts on both sides.
  const auto trunk = PropMaterial({0.4f, 0.27f, 0.15f});
  const auto leaves = PropMaterial({0.18f, 0.45f, 0.2f});
  // Places come from the tree and map numbers alone, so a map has the same trees whenever it is
  // built. The offsets 7, 13 and 21 give separate draws for position and height; with a shared
  // one, tall trees would always stand in the same stretch.
  for (int i = 0; i < 70; ++i) {
    const bool farSide = i % 2 == 0;
    const float x = farSide ? left - 20.0f - 30.0f * Hash01(i, map, 1) : right + 9.0f + 25.0f * Hash01(i, map + 7, 1);
    const float z = -behind + span * Hash01(i, map + 13, 1);
    const float h = 3.0f + 3.0f * Hash01(i, map + 21, 1);
    // Trunk and crown overlap so no gap shows: at h = 4 the trunk reaches from 0 to 2 and the
    // crown from 1.6 to 4.
    AddPropBox("Trunk", s, {x, h * 0.25f, z}, {0.4f, h * 0.5f, 0.4f}, trunk);
    AddPropBox("Crown", s, {x, h * 0.7f, z}, {h * 0.55f, h * 0.6f, h * 0.55f}, leaves);
  }
}

}  // namespace

Template RoadStrip(float finishM, std::shared_ptr<Material> material) {
  // The mesh is made once here and captured by the template, so all strips from one call share it.
  const float length = kRoadBehindStartM + finishM + kRunOutM;
  // One surface for every lane, so the lanes draw in one call.
  std::shared_ptr<Mesh> mesh = Mesh::Quad(kLaneWidthM, length);
  // The surface repeats every 8 m along the lane.
  for (Vertex& v : mesh->vertices) v.uv.y *= length / 8.0f;
  // Has to follow the edit of the vertices, to tell the mesh that its data is different.
  mesh->MarkChanged();
  return [length, mesh, material] {
    GameObject* road = GameObject::Create("Road");
    GameObject* surface = GameObject::Create("Surface", &road->transform());
    // The quad is centred on its object, so this shift puts the strip's back end 40 m behind the
    // road's origin and the start line at z = 0.
    surface->transform().localPosition = {0.0f, 0.0f, length * 0.5f - kRoadBehindStartM};
    AddMesh(*surface, mesh, material);
    // The box is 0.4 m thick and centred 0.2 m down, which puts its top level with the visible
    // surface.
    surface->AddComponent<BoxCollider>(Vector3(kLaneWidthM, 0.4f, length), Vector3(0.0f, -0.2f, 0.0f));
    return road;
  };
}

std::vector<Template> TrackTemplates() {
  std::vector<Template> tracks;
  for (size_t i = 0; i < kTrackLengthsM.size(); ++i) {
    const int map = static_cast<int>(i) + 1;
    const float length = kTrackLengthsM[i];
    // Captured by value, because the template is called after the loop's variables are gone.
    tracks.push_back([map, length] {
      GameObject* track = GameObject::Create("Level" + std::to_string(map));
      auto* holder = track->AddComponent<LevelHolder>();
      holder->fogColorForLevel = FogColors();
      holder->skyMat = SkyMaterials();
      holder->textureMaterial = RoadMaterial();
      // Copies into elements that already exist, so the holder's roadTextures must have room for
      // all sixteen surfaces.
      std::copy(RoadTextures().begin(), RoadTextures().end(), holder->roadTextures.begin());
      holder->engineTorque.assign(kSlotTorque.begin(), kSlotTorque.end());
      holder->numberOfGear.assign(kSlotGears.begin(), kSlotGears.end());
      holder->speedOfGear.assign(kSlotGearSpeed.begin(), kSlotGearSpeed.end());
      holder->delayTime.assign(kSlotShiftDelay.begin(), kSlotShiftDelay.end());
      // The strips use the same material object as textureMaterial, so a surface set on it shows
      // on every lane.
      holder->roadPrefab = RoadStrip(length, RoadMaterial());
      GameObject* finish = GameObject::Create("FinishPos", &track->transform());
      finish->transform().localPosition = Vector3(0.0f, 0.0f, length);
      holder->finishPos = &finish->transform();
      BuildRoadside(track->transform(), length, map);
      return track;
    });
  }
  return tracks;
}

}  // namespace rl::game
