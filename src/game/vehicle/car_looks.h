// The player's cars' looks: what their 3D bodies are built from and what their pictures on the
// panels and shop tiles show. 0-5 ordinary cars from the starter up, 6-11 boss cars, 12-14 event
// prizes; each kind lower, wider in stance and more winged than the one before.
#pragma once

#include "game/core/game_manager.h"
#include "game/vehicle/car_rig.h"
#include "platform/render/car_model.h"

#include <array>

namespace rl::game {

inline constexpr Color kCarPaintWhite{0.95f, 0.95f, 0.95f, 1.0f};
inline constexpr Color kCarPaintBlack{0.08f, 0.08f, 0.09f, 1.0f};
inline constexpr Color kCarRimSilver{0.75f, 0.76f, 0.8f, 1.0f};

/// Shapes without the rig's geometry (wheel radius and base come from the car's body).
inline const std::array<CarModelDef, kCarCount> kCarLooks{{
    // 0 red starter hatch: short and upright, the roof running to the tail, a lip on the hatch.
    {{0.80f, 0.10f, 0.10f, 1}, kCarPaintWhite, kCarRimSilver, 4.1f, 1.8f, 0, 0, 0.34f, 0.95f, 1.08f, 0.04f, 0.12f,
     0.55f, 1.5f, 0.68f, 1.0f, 0.8f, 0.76f, CarWing::Lip, CarStripe::Centre, false, false, 4},
    // 1 blue saloon: three boxes, a boot, a flank stripe.
    {{0.10f, 0.35f, 0.85f, 1}, kCarPaintWhite, kCarRimSilver, 4.5f, 1.8f, 0, 0, 0.34f, 0.9f, 1.0f, 0.2f, 0.32f, 0.56f,
     1.42f, 0.68f, 0.98f, 0.76f, 0.72f, CarWing::None, CarStripe::Flank, false, false, 6},
    // 2 yellow hot hatch: a bonnet scoop and a wing.
    {{0.95f, 0.75f, 0.10f, 1}, kCarPaintBlack, kCarPaintBlack, 4.1f, 1.82f, 0, 0, 0.3f, 0.92f, 1.05f, 0.05f, 0.16f,
     0.52f, 1.42f, 0.66f, 0.98f, 0.72f, 0.72f, CarWing::Wing, CarStripe::Centre, true, false, 5},
    // 3 green fastback: long bonnet, the roof sloping down to a short deck.
    {{0.15f, 0.60f, 0.25f, 1}, kCarPaintWhite, kCarRimSilver, 4.5f, 1.84f, 0, 0, 0.3f, 0.88f, 0.96f, 0.12f, 0.34f,
     0.52f, 1.36f, 0.62f, 0.98f, 0.8f, 0.7f, CarWing::Lip, CarStripe::Centre, false, false, 5},
    // 4 orange rally coupe: raised, a wing, a scoop, white rims.
    {{0.95f, 0.45f, 0.05f, 1}, kCarPaintBlack, kCarPaintWhite, 4.2f, 1.86f, 0, 0, 0.38f, 0.92f, 1.04f, 0.14f, 0.28f,
     0.54f, 1.46f, 0.66f, 1.0f, 0.76f, 0.72f, CarWing::Wing, CarStripe::Flank, true, false, 6},
    // 5 silver grand tourer: low and long, a ducktail, many spokes.
    {{0.85f, 0.85f, 0.88f, 1}, {0.8f, 0.1f, 0.1f, 1}, {0.3f, 0.3f, 0.33f, 1}, 4.6f, 1.86f, 0, 0, 0.3f, 0.86f, 0.95f,
     0.16f, 0.32f, 0.5f, 1.32f, 0.62f, 0.92f, 0.66f, 0.68f, CarWing::Lip, CarStripe::Flank, false, false, 10},
    // 6 boss muscle car: a tall blunt nose, a big scoop, gold stripes and rims.
    {{0.10f, 0.10f, 0.12f, 1}, {0.9f, 0.75f, 0.1f, 1}, {0.9f, 0.75f, 0.1f, 1}, 4.7f, 1.9f, 0, 0, 0.3f, 0.9f, 0.98f,
     0.16f, 0.3f, 0.48f, 1.34f, 0.6f, 1.02f, 0.86f, 0.7f, CarWing::Lip, CarStripe::Centre, true, false, 5},
    // 7 boss wedge: a sharp low nose, side intakes, a wing.
    {{0.55f, 0.05f, 0.60f, 1}, kCarPaintWhite, kCarRimSilver, 4.5f, 1.9f, 0, 0, 0.28f, 0.9f, 0.96f, 0.2f, 0.36f,
     0.54f, 1.24f, 0.66f, 0.86f, 0.56f, 0.62f, CarWing::Wing, CarStripe::Centre, false, true, 5},
    // 8 boss roadster: a chopped low top far back, long bonnet.
    {{0.05f, 0.55f, 0.60f, 1}, kCarPaintBlack, kCarPaintBlack, 4.3f, 1.86f, 0, 0, 0.3f, 0.9f, 0.95f, 0.24f, 0.32f,
     0.46f, 1.2f, 0.56f, 0.9f, 0.62f, 0.66f, CarWing::Lip, CarStripe::Flank, false, true, 6},
    // 9 boss hypercar: the cabin pushed forward, a tall wing.
    {{0.60f, 0.02f, 0.05f, 1}, kCarPaintBlack, {0.2f, 0.2f, 0.22f, 1}, 4.6f, 1.92f, 0, 0, 0.26f, 0.94f, 0.98f, 0.22f,
     0.42f, 0.6f, 1.22f, 0.74f, 0.84f, 0.52f, 0.6f, CarWing::Tall, CarStripe::Centre, false, true, 5},
    // 10 boss track racer: tall wing, scoop, blue stripe and rims.
    {{0.95f, 0.95f, 0.95f, 1}, {0.1f, 0.35f, 0.85f, 1}, {0.1f, 0.35f, 0.85f, 1}, 4.5f, 1.92f, 0, 0, 0.26f, 0.92f,
     0.98f, 0.16f, 0.34f, 0.54f, 1.3f, 0.66f, 0.9f, 0.58f, 0.64f, CarWing::Tall, CarStripe::Centre, true, false, 6},
    // 11 boss wide-body: the widest stance, tall wing, scoop and intakes.
    {{0.20f, 0.20f, 0.22f, 1}, {0.95f, 0.3f, 0.05f, 1}, {0.95f, 0.3f, 0.05f, 1}, 4.6f, 1.98f, 0, 0, 0.28f, 0.9f, 0.98f,
     0.18f, 0.34f, 0.52f, 1.3f, 0.64f, 0.92f, 0.62f, 0.62f, CarWing::Tall, CarStripe::Flank, true, true, 5},
    // 12 event wedge: a knife nose, the cabin far forward, a wing.
    {{0.95f, 0.20f, 0.55f, 1}, kCarPaintWhite, kCarPaintWhite, 4.6f, 1.94f, 0, 0, 0.26f, 1.0f, 1.02f, 0.24f, 0.44f,
     0.62f, 1.2f, 0.78f, 0.82f, 0.48f, 0.56f, CarWing::Wing, CarStripe::Centre, false, true, 3},
    // 13 event prototype: the longest and lowest, a tall wing.
    {{0.35f, 0.85f, 0.15f, 1}, kCarPaintBlack, kCarPaintBlack, 4.8f, 1.96f, 0, 0, 0.24f, 0.96f, 1.0f, 0.26f, 0.42f,
     0.6f, 1.16f, 0.76f, 0.82f, 0.46f, 0.52f, CarWing::Tall, CarStripe::Flank, false, true, 6},
    // 14 event hyper GT: everything at once, chrome rims.
    {{0.85f, 0.65f, 0.20f, 1}, kCarPaintWhite, {0.92f, 0.92f, 0.95f, 1}, 4.7f, 1.96f, 0, 0, 0.26f, 0.9f, 0.96f, 0.2f,
     0.38f, 0.56f, 1.22f, 0.7f, 0.86f, 0.54f, 0.6f, CarWing::Tall, CarStripe::Centre, true, true, 10},
}};

/// `look` on the wheels and axles of a car body built from `rig`.
inline CarModelDef OnRig(CarModelDef look, const CarRigDef& rig) {
  look.wheelRadius = rig.wheel.radius;
  look.wheelBase = rig.wheelBase;
  return look;
}

/// Player car `car`'s look on its own body.
inline CarModelDef PlayerCarLook(int car) {
  return OnRig(kCarLooks.at(static_cast<size_t>(car)), CarRigDef{});
}

}  // namespace rl::game
