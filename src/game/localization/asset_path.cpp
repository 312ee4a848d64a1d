#include "game/localization/asset_path.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace rl::game {

std::filesystem::path AssetRoot() {
  const char* overridden = std::getenv("REDLINE_ASSETS");
  if (overridden && *overridden) return overridden;
  return REDLINE_ASSET_DIR;
}

std::filesystem::path AssetPath(std::string_view relative) {
  return AssetRoot() / std::filesystem::path(relative);
}

std::shared_ptr<TextAsset> LoadTextAsset(std::string_view relative) {
  std::filesystem::path path = AssetPath(relative);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  // Binary, so a file saved with CR LF keeps its carriage returns.
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  auto asset = std::make_shared<TextAsset>();
  asset->text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return nullptr;
  return asset;
}

}  // namespace rl::game
