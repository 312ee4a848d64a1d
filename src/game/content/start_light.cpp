/*
 * Builds the start gantry in one call: posts and a beam sized from the lane count, a housing with
 * four dark lenses over each lane, and glowing boxes that sit over the lenses. The red rows hang
 * under the returned light object and the green row under the gantry, so switching the light off
 * takes the reds with it but not the green. The countdown component is handed both.
 */
#include "game/content/start_light.h"

#include "game/content/track_art.h"
#include "game/content/track_layout.h"
#include "game/track/start_light_animation.h"
#include "game/track/t_light.h"
#include "platform/scene/game_object.h"

#include <string>

namespace rl::game {

namespace {

/// Metres past the start line, and the height of the lamp row.
constexpr float kGantryZ = 14.0f;
constexpr float kLampY = 5.3f;
constexpr float kLampSpacing = 0.62f;
constexpr float kLampSize = 0.5f;

constexpr Color kRed{1.0f, 0.12f, 0.08f};
constexpr Color kGreen{0.15f, 1.0f, 0.3f};

/// x of lamp `step` (0-2 red, 3 green) of the cluster over `lane`.
float LampX(int lane, int step) {
  // Steps are centred on the lane, at -0.93, -0.31, 0.31 and 0.93 m from its middle, so step 0
  // over lane 1 lies at -3 - 0.93 = -3.93.
  return LaneX(lane) + (static_cast<float>(step) - 1.5f) * kLampSpacing;
}

/// One glowing lamp per lane for countdown step `step`, all under one object.
GameObject* LampRow(const std::string& name, Transform& parent, int step, Color color, int lanes) {
  // At z -0.33 and 0.08 deep, a lamp's front stands 0.045 m before that of its dark lens, so a lit
  // lamp covers the lens.
  GameObject* row = GameObject::Create(name, &parent);
  for (int lane = 0; lane < lanes; ++lane)
    AddPropBox(name + " " + std::to_string(lane), row->transform(), {LampX(lane, step), kLampY, -0.33f},
               {kLampSize, kLampSize, 0.08f}, GlowMaterial(color));
  return row;
}

}  // namespace

GameObject* PlaceStartLight(int lanes, bool eventScene) {
  GameObject* gantry = GameObject::Create("StartGantry");
  gantry->transform().localPosition = {0.0f, 0.0f, kGantryZ};
  Transform& g = gantry->transform();
  // Lane 0 has the largest x, so it sets the right post and the last lane the left. With 4 lanes
  // the posts stand at 2.1 and -11.1, and the beam's extra 0.4 m takes it to their outer faces.
  const float right = LaneX(0) + kLaneWidthM * 0.5f + 0.6f;
  const float left = LaneX(lanes - 1) - kLaneWidthM * 0.5f - 0.6f;
  const auto steel = PropMaterial({0.22f, 0.23f, 0.26f});
  AddPropBox("Post R", g, {right, 3.2f, 0.0f}, {0.4f, 6.4f, 0.4f}, steel);
  AddPropBox("Post L", g, {left, 3.2f, 0.0f}, {0.4f, 6.4f, 0.4f}, steel);
  AddPropBox("Beam", g, {(left + right) * 0.5f, 6.3f, 0.0f}, {right - left + 0.4f, 0.5f, 0.5f}, steel);
  const auto housing = PropMaterial({0.06f, 0.06f, 0.07f});
  const auto dark = PropMaterial({0.18f, 0.16f, 0.16f});
  for (int lane = 0; lane < lanes; ++lane) {
    AddPropBox("Housing " + std::to_string(lane), g, {LaneX(lane), kLampY, 0.0f},
               {4.0f * kLampSpacing + 0.2f, kLampSize + 0.3f, 0.55f}, housing);
    for (int step = 0; step < 4; ++step)
      AddPropBox("Lens " + std::to_string(lane) + "." + std::to_string(step), g, {LampX(lane, step), kLampY, -0.3f},
                 {kLampSize, kLampSize, 0.05f}, dark);
  }

  // The green row stays lit after the start signal hides the light itself.
  GameObject* green = LampRow("Green", g, 3, kGreen, lanes);
  green->SetActive(false);

  GameObject* light = GameObject::Create("TrafficLight", &g);
  // Off from the start, so the lamps and fields set below are in place before it is switched on.
  light->SetActive(false);
  light->AddComponent<TLight>();
  auto* countdown = light->AddComponent<StartLightAnimation>();
  for (int step = 0; step < 3; ++step)
    countdown->redLamps.push_back(LampRow("Red " + std::to_string(step), light->transform(), step, kRed, lanes));
  countdown->eventScene = eventScene;
  countdown->greenLamp = green;
  return light;
}

}  // namespace rl::game
