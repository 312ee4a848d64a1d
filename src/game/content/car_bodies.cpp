#include "game/content/car_bodies.h"

#include "game/core/game_manager.h"
#include "game/presentation/trail_controller.h"
#include "game/vehicle/car_paints.h"
#include "game/vehicle/car_rig.h"
#include "game/vehicle/enemy.h"
#include "game/vehicle/player.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/car_model.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"

#include <array>
#include <string>

// Every car keeps the records' defaults (mass 2000 kg, engine torque 3, 6 gears, speed of gear 2
// for the player's cars and 1.5 for the opponents); only the bodies and looks differ. The rig's
// wheels (radius 0.45 m, spin damping 5 for the player's cars, 1 for the opponents) are what make
// gear 1 end near 65 km/h and a good shift pattern reach about 157 km/h in gear 5.

namespace rl::game {

namespace {

struct Look {
  Color body;
  Color stripe;
  bool spoiler;
  float length;  // m
};

constexpr Color kWhite = kCarPaintWhite;
constexpr Color kBlack = kCarPaintBlack;

// Player cars' lengths in m, by car.
constexpr std::array<float, kCarCount> kPlayerLengths{4.2f, 4.1f, 4.2f, 4.3f, 4.1f, 4.2f, 4.4f, 4.4f,
                                                      4.4f, 4.5f, 4.5f, 4.5f, 4.3f, 4.3f, 4.3f};

const std::array<Look, kCarCount> kPlayerLooks = [] {
  std::array<Look, kCarCount> looks{};
  for (size_t n = 0; n < looks.size(); ++n)
    looks[n] = {kCarPaints[n].body, kCarPaints[n].stripe, kCarPaints[n].spoiler, kPlayerLengths[n]};
  return looks;
}();

const std::array<Look, 4> kOpponentLooks{{
    {{0.30f, 0.30f, 0.35f, 1}, kWhite, false, 4.2f},
    {{0.75f, 0.25f, 0.10f, 1}, kWhite, false, 4.1f},
    {{0.15f, 0.25f, 0.55f, 1}, kWhite, true, 4.2f},
    {{0.55f, 0.50f, 0.20f, 1}, kBlack, false, 4.3f},
}};

GameObject* Model(const Look& look, const CarRigDef& def, Transform* parent) {
  return BuildCarModel({.bodyColor = look.body,
                        .stripeColor = look.stripe,
                        .length = look.length,
                        .width = def.hullSize.x,
                        .wheelRadius = def.wheel.radius,
                        .spoiler = look.spoiler},
                       "Model", parent);
}

/// The model on the body; the rig takes its wheels as the visible wheels (right front, left
/// front, right rear, left rear).
GameObject* Dress(CarRig& rig, const Look& look, const CarRigDef& def) {
  GameObject* model = Model(look, def, &rig.body->transform());
  const char* wheels[4] = {"Wheel FR", "Wheel FL", "Wheel RR", "Wheel RL"};
  for (int i = 0; i < 4; ++i) rig.meshes[i] = model->transform().Find(wheels[i]);
  return model;
}

ParticleSystem* Effect(const std::string& name, Transform& parent, Vector3 at, float rate, float speed, Color color) {
  GameObject* go = GameObject::Create(name, &parent);
  go->transform().localPosition = at;
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.startSpeed = speed;
  ps->main.startColor = color;
  ps->emission.rateOverTime = rate;
  return ps;
}

void AddEffects(Player& car, CarRig& rig, const Look& look) {
  Transform& body = rig.body->transform();
  const float rear = -look.length * 0.5f;
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? 0.8f : -0.8f;
    car.smokeParticles[side] = Effect("TyreSmoke", body, {x, 0.1f, rear + 0.6f}, 40, 1.5f, {0.85f, 0.85f, 0.85f, 0.6f});
    car.egzosParticles[side] =
        Effect("Exhaust", body, {0.45f * (side == 0 ? 1 : -1), 0.45f, rear}, 15, 2.0f, {0.3f, 0.3f, 0.3f, 0.5f});
    ParticleSystem* flame =
        Effect("Flame", body, {0.45f * (side == 0 ? 1 : -1), 0.45f, rear - 0.05f}, 30, 4.0f, {1.0f, 0.45f, 0.1f, 1.0f});
    for (int c = 0; c < 4; ++c)
      Effect("FlameCore", flame->transform(), {0.0f, 0.0f, -0.05f * static_cast<float>(c)}, 20, 3.0f,
             {1.0f, 0.8f, 0.3f, 1.0f});
    car.fireParticles[side] = flame;
    car.bubbleParticles[side] =
        Effect("RedLine", body, {x * 0.5f, 1.1f, rear + 1.0f}, 12, 0.8f, {1.0f, 0.2f, 0.1f, 0.8f});
  }
  car.fastParticle =
      Effect("SpeedLines", body, {0.0f, 0.8f, look.length * 0.5f + 2.0f}, 60, -12.0f, {1.0f, 1.0f, 1.0f, 0.5f});
  car.upgradeParticle = Effect("Upgrade", body, {0.0f, 0.5f, 0.0f}, 0, 3.0f, {0.3f, 0.9f, 1.0f, 1.0f});
  car.upgradeParticle->emission.burstCount = 40;
}

void AddTrails(CarRig& rig, const Look& look, GameObject& model) {
  auto* trails = rig.body->AddComponent<TrailController>();
  trails->backLights[0] = &model.transform().Find("Back Light L")->gameObject();
  trails->backLights[1] = &model.transform().Find("Back Light R")->gameObject();
  for (int side = 0; side < 2; ++side) {
    GameObject* tyre = GameObject::Create("TyreTrail", &rig.body->transform());
    tyre->transform().localPosition = Vector3(side == 0 ? 0.8f : -0.8f, 0.02f, -look.length * 0.32f);
    tyre->AddComponent<TrailRenderer>()->emitting = false;
    trails->mytrailspawners[side] = tyre->AddComponent<trailSpawner>();
  }
}

}  // namespace

GameObject* BuildPlayerCarModel(int n, Transform* parent) {
  return Model(kPlayerLooks[n], CarRigDef(), parent);
}

GameObject* BuildPlayerCar(int n) {
  const Look& look = kPlayerLooks[n];
  const CarRigDef def;
  GameObject* root = GameObject::Create("PlayerCar" + std::to_string(n));
  root->tag = "Player";
  CarRig rig = BuildCarRig(*root, def);
  GameObject* model = Dress(rig, look, def);
  auto* car = rig.body->AddComponent<Player>();
  FillCarRecords(*car, rig);
  car->_sounds.engineSound = AudioClip::Load("Sounds/Engine");
  AddEffects(*car, rig, look);
  AddTrails(rig, look, *model);
  return root;
}

namespace {

GameObject* OpponentCar(const Look& look, const std::string& name) {
  const CarRigDef def = OpponentRigDef();
  GameObject* root = GameObject::Create(name);
  CarRig rig = BuildCarRig(*root, def);
  Dress(rig, look, def);
  FillCarRecords(*rig.body->AddComponent<Enemy>(), rig);
  return root;
}

}  // namespace

std::vector<Template> OpponentCarTemplates() {
  std::vector<Template> cars;
  for (size_t i = 0; i < kOpponentLooks.size(); ++i)
    cars.push_back([i] { return OpponentCar(kOpponentLooks[i], "Opponent" + std::to_string(i)); });
  return cars;
}

std::vector<Template> BossCarTemplates() {
  std::vector<Template> cars;
  for (int n = 6; n <= 11; ++n)
    cars.push_back([n] { return OpponentCar(kPlayerLooks[n], "Boss" + std::to_string(n)); });
  return cars;
}

}  // namespace rl::game
