// Scene markers: components without fields or behaviour, found by type in the scene data.
#pragma once

#include "platform/scene/component.h"

namespace rl::game {

class PEDestoryTimed : public Component {};
class GravityController : public Component {};
class HUDDeneme : public Component {};

}  // namespace rl::game
