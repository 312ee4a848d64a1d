/*
 * Assembles the physical object tree of one car: a body under the given root carries the rigid
 * body and box hull, and the wheels, mass point, probe and name label hang below it, so they move
 * with it. Sizes and offsets come from the CarRigDef, in metres in body space. BuildCarRig returns
 * pointers into the tree; its wheel meshes stay null until the car's model supplies them.
 */
#include "game/vehicle/car_rig.h"

#include "game/vehicle/name_label_fit.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace rl::game {

namespace {
GameObject* Part(const std::string& name, Transform& parent, Vector3 localPosition) {
  GameObject* part = GameObject::Create(name, &parent);
  part->transform().localPosition = localPosition;
  part->layer = kCarLayer;
  return part;
}
/// A world-space label of 240 × 60 units, 1 cm each; the name goes into Panel/Text.
GameObject* NameLabel(Transform& body, Vector3 at) {
  GameObject* label = GameObject::Create<RectTransform>("NameCanvas", &body);
  label->transform().localPosition = at;
  // Canvas units become centimetres here: 240 by 60 units make a label 2.4 m by 0.6 m while the
  // parents are unscaled.
  label->transform().localScale = Vector3(0.01f);
  RectTransform::Of(label->transform())->sizeDelta = Vector2(240.0f, 60.0f);
  label->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
  label->AddComponent<NameLabelFit>();
  GameObject* panel = GameObject::Create<RectTransform>("Panel", &label->transform());
  // The cars turn the label's forward towards the camera; the text faces the other way on its
  // own, so the panel turns round to be read.
  panel->transform().localRotation = Euler(Vector3(0.0f, 180.0f, 0.0f));
  RectTransform::Of(panel->transform())->sizeDelta = Vector2(240.0f, 60.0f);
  // Text must stay the panel's first child, and the panel the label's, because the name is looked
  // up by that path.
  GameObject* text = GameObject::Create<RectTransform>("Text", &panel->transform());
  RectTransform::Of(text->transform())->sizeDelta = Vector2(240.0f, 60.0f);
  Text* name = text->AddComponent<Text>();
  name->fontSize = 36;
  name->alignment = TextAnchor::MiddleCenter;
  name->color = Color::White();
  return label;
}

}  // namespace

CarRig BuildCarRig(GameObject& root, const CarRigDef& def) {
  CarRig rig;
  rig.body = Part("Body", root.transform(), Vector3(0.0f));
  Transform& body = rig.body->transform();
  rig.body->AddComponent<Rigidbody>();
  rig.body->AddComponent<BoxCollider>(def.hullSize, Vector3(0.0f, def.hullLift, 0.0f));
  const float x = def.track * 0.5f, z = def.wheelBase * 0.5f;
  // The order is right front, left front, right rear, left rear; FillCarRecords copies by index,
  // so names and hubs must change together. With the default sizes the right front hub sits at
  // (0.8, 0.55, 1.35).
  const Vector3 hubs[4] = {
      {x, def.hubHeight, z}, {-x, def.hubHeight, z}, {x, def.hubHeight, -z}, {-x, def.hubHeight, -z}};
  const char* names[4] = {"WheelRF", "WheelLF", "WheelRR", "WheelLR"};
  for (int i = 0; i < 4; ++i) {
    rig.wheels[i] = Part(names[i], body, hubs[i])->AddComponent<WheelCollider>(def.wheel);
  }
  rig.centerOfMass = &Part("CenterOfMass", body, def.centerOfMass)->transform();
  // Half the hull length plus 5 cm puts the probe just outside the front face: 4.2 × 0.5 + 0.05 =
  // 2.15 m ahead of the origin.
  rig.probe = &Part("BalanceProbe", body, Vector3(0.0f, def.hullLift, def.hullSize.z * 0.5f + 0.05f))->transform();
  // With the defaults the label floats at 0.75 + 0.6 + 0.6 = 1.95 m, which is 0.9 m above the
  // hull's top face at 1.05 m.
  rig.nameCanvas = NameLabel(body, Vector3(0.0f, def.hullLift + def.hullSize.y + 0.6f, 0.0f));
  return rig;
}

}  // namespace rl::game
