// Resources: templates, sprites, sounds and text assets registered under the paths the game names.
#pragma once

#include "platform/scene/world.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace rl {

/// A text file shipped with the game (language files, names lists).
struct TextAsset {
  std::string text;
};

class Resources {
 public:
  /// Registers an asset of type T under `path`; a later registration replaces it.
  template <class T>
  static void Register(std::string path, std::shared_ptr<T> asset) {
    Table()[{std::move(path), std::type_index(typeid(T))}] = std::move(asset);
  }
  /// Registers a loader that runs on first Load and whose result is kept.
  template <class T>
  static void RegisterLoader(std::string path, std::function<std::shared_ptr<T>()> loader) {
    Loaders()[{std::move(path), std::type_index(typeid(T))}] = [loader] { return std::shared_ptr<void>(loader()); };
  }
  /// The asset of type T at `path`, or null.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    Key key{std::string(path), std::type_index(typeid(T))};
    auto it = Table().find(key);
    if (it != Table().end()) return std::static_pointer_cast<T>(it->second);
    auto lit = Loaders().find(key);
    if (lit == Loaders().end()) return nullptr;
    auto asset = lit->second();
    Table()[key] = asset;
    return std::static_pointer_cast<T>(asset);
  }
  template <class T>
  static bool Has(std::string_view path) {
    Key key{std::string(path), std::type_index(typeid(T))};
    return Table().count(key) || Loaders().count(key);
  }
  /// Every path holding a T, sorted.
  template <class T>
  static std::vector<std::string> Paths() {
    std::vector<std::string> out;
    for (auto& [k, v] : Table())
      if (k.second == std::type_index(typeid(T))) out.push_back(k.first);
    for (auto& [k, v] : Loaders())
      if (k.second == std::type_index(typeid(T)) && !Table().count(k)) out.push_back(k.first);
    std::sort(out.begin(), out.end());
    return out;
  }
  /// Template shortcut: Resources::LoadTemplate("FinishPrefabs/FinishLine0").
  static std::shared_ptr<Template> LoadTemplate(std::string_view path) { return Load<Template>(path); }
  static void RegisterTemplate(std::string path, Template t) {
    Register<Template>(std::move(path), std::make_shared<Template>(std::move(t)));
  }
  /// Forgets everything (tests).
  static void Clear() {
    Table().clear();
    Loaders().clear();
  }

 private:
  using Key = std::pair<std::string, std::type_index>;
  static std::map<Key, std::shared_ptr<void>>& Table() {
    static std::map<Key, std::shared_ptr<void>> table;
    return table;
  }
  static std::map<Key, std::function<std::shared_ptr<void>()>>& Loaders() {
    static std::map<Key, std::function<std::shared_ptr<void>()>> loaders;
    return loaders;
  }
};

}  // namespace rl
