// The opponents' name pool, one name per line.
#pragma once

#include "platform/scene/resources.h"

#include <memory>

namespace rl::game {

std::shared_ptr<TextAsset> OpponentNames();

}  // namespace rl::game
