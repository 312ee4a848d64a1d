// The track templates: map m is element m - 1.
#pragma once

#include "platform/render/material.h"
#include "platform/scene/world.h"

#include <array>
#include <memory>
#include <vector>

namespace rl::game {

/// Finish distance of each map, metres from the start line. 42 maps, so every level of the default
/// level table has a track of its own; from level 43 the game cycles maps 10 to 42. Short tracks
/// first (level 1 is raced alone while the player learns to shift), then longer races that need
/// the upper gears, with a shorter sprint now and then so the rhythm changes. Maps 39 and 42 are long
/// runs where the top gears of a full transmission have the room to pay off.
inline constexpr std::array<float, 42> kTrackLengthsM{250, 280, 300, 320, 300, 340, 360, 380, 340,  400,  //
                                                      420, 440, 380, 460, 480, 500, 420, 520, 540,  560,  //
                                                      460, 560, 580, 600, 500, 600, 620, 640, 540,  640,  //
                                                      660, 680, 560, 680, 700, 720, 600, 720, 1180, 760,  //
                                                      640, 1250};

std::vector<Template> TrackTemplates();

/// One lane of road from behind the start line to the end of the run-out past a finish `finishM`
/// metres out, solid for the wheels, its surface in `material`.
Template RoadStrip(float finishM, std::shared_ptr<Material> material);

}  // namespace rl::game
