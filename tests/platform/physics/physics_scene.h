// Small physics scenes for the tests: a road, boxes, a four-wheel test car, and a contact recorder.
#pragma once

#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

#include <array>
#include <string>
#include <vector>

namespace rl::testing {

/// One physics step per frame.
inline constexpr double kStep = 0.02;

class PhysicsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    physics_ = &Install<PhysicsWorld>();
  }
  PhysicsWorld& physics() { return *physics_; }
  void Steps(int n) { Frames(n, kStep); }

 private:
  PhysicsWorld* physics_ = nullptr;
};

/// A static box; `size` in metres.
inline GameObject* StaticBox(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
  GameObject* go = GameObject::Create(name);
  go->layer = layer;
  go->transform().SetPosition(position);
  go->AddComponent<BoxCollider>(size);
  return go;
}

/// A dynamic 1 m box body.
inline Rigidbody* DynamicBox(const std::string& name, Vector3 position, float mass = 1.0f) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(position);
  go->AddComponent<BoxCollider>(Vector3(1.0f));
  Rigidbody* rb = go->AddComponent<Rigidbody>();
  rb->mass = mass;
  rb->angularDrag = 0.0f;
  return rb;
}

/// A flat road whose top is at y = 0, 40 m wide and 4 km long, starting 1 km behind z = 0.
inline GameObject* Road() {
  return StaticBox("Road", Vector3(0.0f, -0.5f, 1000.0f), Vector3(40.0f, 1.0f, 4000.0f));
}

/// A 1200 kg car: a body box clear of the ground and four wheels with the default definition,
/// ordered right front, left front, right rear, left rear. Resting, its origin is 0.73 m up.
struct TestCar {
  static constexpr float kMass = 1200.0f;      // kg
  static constexpr float kRestHeight = 0.73f;  // m: radius + rest extension + hub below origin

  GameObject* body = nullptr;
  Rigidbody* rb = nullptr;
  std::array<WheelCollider*, 4> wheels{};

  static TestCar Build(Vector3 position, int substeps = 20) {
    TestCar car;
    car.body = GameObject::Create("Car");
    car.body->transform().SetPosition(position);
    car.body->AddComponent<BoxCollider>(Vector3(1.8f, 0.8f, 4.2f));
    car.rb = car.body->AddComponent<Rigidbody>();
    car.rb->mass = kMass;
    car.rb->centerOfMass = Vector3(0.0f, -0.1f, 0.2f);
    const std::array<Vector3, 4> spots{Vector3(0.8f, -0.3f, 1.3f), Vector3(-0.8f, -0.3f, 1.3f),
                                       Vector3(0.8f, -0.3f, -1.4f), Vector3(-0.8f, -0.3f, -1.4f)};
    for (size_t i = 0; i < spots.size(); ++i) {
      GameObject* wheel = GameObject::Create("Wheel" + std::to_string(i), &car.body->transform());
      wheel->transform().localPosition = spots[i];
      car.wheels[i] = wheel->AddComponent<WheelCollider>(WheelColliderDef{});
    }
    car.wheels[0]->ConfigureVehicleSubsteps(1000.0f, substeps, substeps);
    return car;
  }

  float speed() const { return glm::length(rb->velocity()); }  // m/s
  void SetMotor(float torqueNm) const {
    for (WheelCollider* w : wheels) w->motorTorque = torqueNm;
  }
  void SetBrake(float torqueNm) const {
    for (WheelCollider* w : wheels) w->brakeTorque = torqueNm;
  }
  /// m/s: the rim speed |rpm| × 2πr / 60 of one wheel.
  float rimSpeed(int i) const {
    const WheelCollider& w = *wheels[static_cast<size_t>(i)];
    return std::fabs(w.rpm()) * 2.0f * Mathf::PI * w.radius / 60.0f;
  }
};

/// Records the contact callbacks its object receives, with the other object's name and tag.
class ContactRecorder : public Component {
 public:
  struct Entry {
    std::string what;  // "enter", "exit", "collision"
    std::string other;
    std::string tag;
  };
  std::vector<Entry> log;

  void OnTriggerEnter(Collider& other) override {
    log.push_back({"enter", other.gameObject().name, other.gameObject().tag});
  }
  void OnTriggerExit(Collider& other) override {
    log.push_back({"exit", other.gameObject().name, other.gameObject().tag});
  }
  void OnCollisionEnter(Collision& c) override {
    log.push_back({"collision", c.gameObject->name, c.gameObject->tag});
    lastCollision = c;
  }
  int Count(const std::string& what) const {
    int n = 0;
    for (const Entry& e : log) n += e.what == what ? 1 : 0;
    return n;
  }
  Collision lastCollision;
};

}  // namespace rl::testing
