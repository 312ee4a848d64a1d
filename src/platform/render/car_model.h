// Car bodies built in code: a shaped low-poly body (sloped nose, bonnet and windscreen, a glass
// cabin under a painted roof, wheel arches), wheels with spoked rims, the wing or scoops of the
// car's kind, head and back lights and exhaust glow, facing +z.
//
// The shape is one side profile: the model is built from it and `CarSideProfile` hands it to
// whoever draws the car's picture, so a picture shows the very car that drives.
#pragma once

#include "platform/scene/game_object.h"
#include "platform/scene/math.h"

#include <array>
#include <string>
#include <vector>

namespace rl {

enum class CarWing { None, Lip, Wing, Tall };
enum class CarStripe { None, Centre, Flank };

struct CarModelDef {
  Color bodyColor{0.8f, 0.1f, 0.1f, 1.0f};
  /// The stripe's paint (the body's second material).
  Color stripeColor{0.95f, 0.95f, 0.95f, 1.0f};
  Color rimColor{0.75f, 0.76f, 0.8f, 1.0f};
  /// Metres.
  float length = 4.2f;
  float width = 1.8f;
  float wheelRadius = 0.36f;
  /// Front axle to rear axle, m; 0 puts the axles at 64% of the length.
  float wheelBase = 0.0f;

  // The side profile: places along the car are fractions of its length from the tail (0) to the
  // nose (1), heights metres above the ground.
  float sillHeight = 0.32f;     ///< the body's lower edge between the wheels
  float tailHeight = 0.85f;     ///< top of the tail panel
  float deckHeight = 0.98f;     ///< boot lid
  float rearGlassFoot = 0.18f;  ///< where the rear glass meets the boot lid
  float roofBack = 0.30f;
  float roofFront = 0.52f;
  float roofHeight = 1.35f;
  float cowl = 0.64f;          ///< the windscreen's foot
  float bonnetHeight = 0.95f;  ///< at the windscreen's foot
  float noseHeight = 0.70f;    ///< top of the nose
  float roofWidth = 0.72f;     ///< roof width ÷ body width
  CarWing wing = CarWing::Wing;
  CarStripe stripe = CarStripe::Centre;
  bool bonnetScoop = false;
  bool sideIntakes = false;  ///< dark intakes ahead of the rear wheels
  int rimSpokes = 5;
};

/// The car seen from its right side. z runs forward from the car's middle, y up from the ground,
/// both in metres.
struct CarSideProfile {
  /// One cross-section of the body: its lower edge, the flank's widest line, the top at the sides
  /// (fenders) and at the middle (crown).
  struct Section {
    float z, bottom, shoulder, fender, crown;
  };
  /// A part outlined in the side view and extruded across the car: from `x0` to `x1` (metres
  /// right of the middle), mirrored to the left when `mirrored`.
  struct Part {
    std::vector<Vector2> outline;  ///< (z, y), convex, an even number of points
    float x0, x1;
    bool mirrored;
  };
  std::vector<Section> body;   ///< tail to nose
  std::vector<Section> cabin;  ///< bottom = the belt line, crown = the roof; tail to nose
  float roofBack, roofFront;   ///< z of the roof's ends
  std::vector<Part> wing, scoops, intakes;
  std::array<float, 2> wheelZ;  ///< rear, front axle
  float archRadius;
  /// (z, y) of the head lights and back lights.
  Vector2 headLight, backLight;
};

CarSideProfile SideProfile(const CarModelDef& def);

/// A new car model named `name` in the current world, its ground at the origin plane; children
/// "Body", "Cabin", "Roof", "Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR", "Spoiler" (with a
/// wing), "Back Light L/R", "Head Lights", "Exhaust".
GameObject* BuildCarModel(const CarModelDef& def, const std::string& name = "Car", Transform* parent = nullptr);

}  // namespace rl
