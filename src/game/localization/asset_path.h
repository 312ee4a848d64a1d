// Where the game's shipped files (language files, name lists) are found at run time.
#pragma once

#include "platform/scene/resources.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace rl::game {

/// $REDLINE_ASSETS when set and not empty, else the assets folder beside the program (a build
/// tree) or its installed data folder (bin/../share/redline/assets).
std::filesystem::path AssetRoot();
/// `relative` (such as "Resources/Languages/English.txt") under the asset root.
std::filesystem::path AssetPath(std::string_view relative);
/// The file's bytes exactly as stored (carriage returns kept), or null when it cannot be read.
std::shared_ptr<TextAsset> LoadTextAsset(std::string_view relative);

}  // namespace rl::game
