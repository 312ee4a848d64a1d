#include "game/localization/asset_path.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace rl::game {

namespace {

/// The folder the running program lies in, or nothing when the system does not say.
std::optional<std::filesystem::path> ProgramFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || self.empty()) return std::nullopt;
  return self.parent_path();
}

}  // namespace

std::filesystem::path AssetRoot() {
  const char* overridden = std::getenv("REDLINE_ASSETS");
  if (overridden && *overridden) return overridden;
  // Beside the program: "assets" in a build tree (the build links it there), the data folder of an
  // installed copy. Found again on every call, so a moved copy finds its own files.
  const std::filesystem::path folder = ProgramFolder().value_or(std::filesystem::current_path());
  for (const std::filesystem::path& candidate :
       {folder / "assets", (folder / REDLINE_INSTALLED_ASSETS).lexically_normal()}) {
    std::error_code error;
    if (std::filesystem::is_directory(candidate, error)) return candidate;
  }
  return folder / "assets";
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
