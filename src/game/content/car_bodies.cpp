#include "game/content/car_bodies.h"

#include "game/core/game_manager.h"
#include "game/event/car/player_event.h"
#include "game/presentation/trail_controller.h"
#include "game/vehicle/car_looks.h"
#include "game/vehicle/car_rig.h"
#include "game/vehicle/enemy.h"
#include "game/vehicle/player.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/car_model.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"

#include <array>
#include <string>

// Each player car puts its own values into its records and wheels. The opponents keep the records'
// defaults (the level tables make them stronger), so only their looks differ.

namespace rl::game {

namespace {

/// What makes one player car drive unlike the others.
struct CarDrive {
  int massKg;
  float engineTorque;    ///< the records' torque scale (3 by default)
  float speedOfGear;     ///< km/h per curve unit: longer gears for higher top speeds
  int maxVelocityKMh;    ///< top speed; also thins the air drag at a given speed
  float grip;            ///< tyre friction stiffness, so the stronger engines do not spin their wheels
  float rollingLoss;     ///< wheel spin damping; less of it lets the car run on in the high gears
  float engineSoundTop;  ///< top pitch of the engine sound: the sportier, the higher it sings
};

// Within each group (0-5 ordinary, 6-11 boss, 12-14 event prizes) every car is quicker off the line
// and over the race than the one before; the boss cars outrun every ordinary car and the event
// prizes every boss car. The gearing is a tenth shorter than the records' default and the top
// speeds (which set the air drag) higher, so the sixth to eighth gears pull at speeds the cars reach
// on the longer tracks: each transmission level then wins time there.
constexpr std::array<CarDrive, kCarCount> kCarDrives{{
    {2000, 3.0f, 1.8f, 310, 1.0f, 5.0f, 3.5f},      // 0 starter hatch
    {2050, 3.2f, 1.8f, 315, 1.0f, 5.0f, 3.4f},      // 1 saloon: heavy, a bigger engine
    {1850, 3.1f, 1.8f, 315, 1.05f, 4.9f, 3.8f},     // 2 hot hatch: light
    {1950, 3.35f, 1.845f, 320, 1.05f, 4.8f, 3.5f},  // 3 fastback
    {1800, 3.3f, 1.845f, 320, 1.15f, 4.7f, 3.7f},   // 4 rally coupe: grippy
    {1850, 3.5f, 1.89f, 325, 1.1f, 4.6f, 3.6f},     // 5 grand tourer
    {1950, 4.0f, 1.89f, 330, 1.15f, 4.6f, 3.4f},    // 6 boss muscle car: a big engine in a heavy body
    {1750, 3.9f, 1.935f, 335, 1.2f, 4.5f, 3.9f},    // 7 boss wedge
    {1600, 3.8f, 1.935f, 335, 1.25f, 4.4f, 3.9f},   // 8 boss roadster: the lightest boss
    {1700, 4.1f, 1.98f, 345, 1.25f, 4.3f, 4.0f},    // 9 boss hypercar
    {1600, 4.15f, 1.98f, 350, 1.35f, 4.2f, 4.0f},   // 10 boss track racer
    {1650, 4.45f, 2.025f, 355, 1.35f, 4.1f, 3.8f},  // 11 boss wide-body
    {1600, 4.6f, 2.07f, 365, 1.4f, 4.0f, 4.1f},     // 12 event wedge
    {1500, 4.7f, 2.07f, 370, 1.45f, 3.9f, 4.2f},    // 13 event prototype
    {1550, 5.0f, 2.115f, 380, 1.5f, 3.8f, 4.2f},    // 14 event hyper GT
}};

// The ordinary opponents wear the ordinary cars' shapes in paints of their own.
const std::array<CarModelDef, 4> kOpponentLooks = [] {
  const std::pair<int, Color> dressed[4] = {{1, {0.30f, 0.30f, 0.35f, 1}},
                                            {0, {0.75f, 0.25f, 0.10f, 1}},
                                            {3, {0.15f, 0.25f, 0.55f, 1}},
                                            {4, {0.55f, 0.50f, 0.20f, 1}}};
  std::array<CarModelDef, 4> looks{};
  for (size_t i = 0; i < looks.size(); ++i) {
    looks[i] = kCarLooks[static_cast<size_t>(dressed[i].first)];
    looks[i].bodyColor = dressed[i].second;
  }
  return looks;
}();

/// The model on the body; the rig takes its wheels as the visible wheels (right front, left
/// front, right rear, left rear).
GameObject* Dress(CarRig& rig, const CarModelDef& look, const CarRigDef& def) {
  GameObject* model = BuildCarModel(OnRig(look, def), "Model", &rig.body->transform());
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

void AddEffects(Player& car, CarRig& rig, const CarModelDef& look) {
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

void AddTrails(CarRig& rig, const CarModelDef& look, GameObject& model) {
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
  return BuildCarModel(PlayerCarLook(n), "Model", parent);
}

namespace {

/// The car's drive values in a controller's records, so both controllers of an event car drive alike.
template <class Car>
void FillDrive(Car& car, const CarDrive& drive) {
  car._vehicleSettings.vehicleMass = drive.massKg;
  car._vehicleTorque.engineTorque = drive.engineTorque;
  car._vehicleTorque.speedOfGear = drive.speedOfGear;
  car._vehicleTorque.maxVelocityKMh = drive.maxVelocityKMh;
  car._sounds.speedOfEngineSound = drive.engineSoundTop;
  car._sounds.engineSound = AudioClip::Load("Sounds/Engine");
}

GameObject* BuildCar(int n, bool eventCar) {
  const CarModelDef& look = kCarLooks.at(static_cast<size_t>(n));
  const CarDrive& drive = kCarDrives.at(static_cast<size_t>(n));
  CarRigDef def;
  def.wheel.forwardFriction.stiffness = drive.grip;
  def.wheel.sidewaysFriction.stiffness = drive.grip;
  def.wheel.wheelDampingRate = drive.rollingLoss;
  GameObject* root = GameObject::Create("PlayerCar" + std::to_string(n));
  root->tag = "Player";
  CarRig rig = BuildCarRig(*root, def);
  GameObject* model = Dress(rig, look, def);
  auto* car = rig.body->AddComponent<Player>();
  FillCarRecords(*car, rig);
  FillDrive(*car, drive);
  AddEffects(*car, rig, look);
  if (eventCar) {
    // Switched on by the event race controller, which takes the effects over from the Player.
    auto* event = rig.body->AddComponent<PlayerEvent>();
    FillCarRecords(*event, rig);
    FillDrive(*event, drive);
    event->SetEnabled(false);
  }
  AddTrails(rig, look, *model);
  return root;
}

}  // namespace

GameObject* BuildPlayerCar(int n) {
  return BuildCar(n, false);
}

GameObject* BuildEventPlayerCar(int n) {
  return BuildCar(n, true);
}

namespace {

GameObject* OpponentCar(const CarModelDef& look, const std::string& name) {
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

std::vector<Template> EventOpponentTemplates() {
  // Winter paints on four of the quicker shapes: the event field looks unlike the main one.
  const std::array<std::pair<int, Color>, 4> dressed{{{2, {0.85f, 0.88f, 0.95f, 1}},
                                                      {3, {0.10f, 0.35f, 0.30f, 1}},
                                                      {5, {0.55f, 0.08f, 0.10f, 1}},
                                                      {4, {0.20f, 0.45f, 0.75f, 1}}}};
  std::vector<Template> cars;
  for (size_t i = 0; i < dressed.size(); ++i) {
    CarModelDef look = kCarLooks[static_cast<size_t>(dressed[i].first)];
    look.bodyColor = dressed[i].second;
    cars.push_back([look, i] { return OpponentCar(look, "EventOpponent" + std::to_string(i)); });
  }
  return cars;
}

std::vector<Template> BossCarTemplates() {
  std::vector<Template> cars;
  for (int n = 6; n <= 11; ++n)
    cars.push_back([n] { return OpponentCar(kCarLooks[static_cast<size_t>(n)], "Boss" + std::to_string(n)); });
  return cars;
}

}  // namespace rl::game
