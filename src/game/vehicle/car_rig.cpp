#include "game/vehicle/car_rig.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace rl::game {

namespace {
GameObject* Part(const std::string& name, Transform& parent, Vector3 localPosition) {
  GameObject* part = GameObject::Create(name, &parent);
  part->transform().localPosition = localPosition;
  part->layer = kCarLayer;
  return part;
}
}  // namespace

CarRig BuildCarRig(GameObject& root, const CarRigDef& def) {
  CarRig rig;
  rig.body = Part("Body", root.transform(), Vector3(0.0f));
  Transform& body = rig.body->transform();
  rig.body->AddComponent<Rigidbody>();
  rig.body->AddComponent<BoxCollider>(def.hullSize, Vector3(0.0f, def.hullLift, 0.0f));
  const float x = def.track * 0.5f, z = def.wheelBase * 0.5f;
  const Vector3 hubs[4] = {
      {x, def.hubHeight, z}, {-x, def.hubHeight, z}, {x, def.hubHeight, -z}, {-x, def.hubHeight, -z}};
  const char* names[4] = {"WheelRF", "WheelLF", "WheelRR", "WheelLR"};
  for (int i = 0; i < 4; ++i) {
    rig.wheels[i] = Part(names[i], body, hubs[i])->AddComponent<WheelCollider>(def.wheel);
  }
  rig.centerOfMass = &Part("CenterOfMass", body, def.centerOfMass)->transform();
  rig.probe = &Part("BalanceProbe", body, Vector3(0.0f, def.hullLift, def.hullSize.z * 0.5f + 0.05f))->transform();
  rig.nameCanvas = Part("NameCanvas", body, Vector3(0.0f, def.hullLift + def.hullSize.y + 0.6f, 0.0f));
  Part("Text", Part("Panel", rig.nameCanvas->transform(), Vector3(0.0f))->transform(), Vector3(0.0f));
  return rig;
}

}  // namespace rl::game
