#include "platform/app/automation.h"

#include <charconv>

namespace rl {

nlohmann::json Automation::State() const {
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, fn] : state_) doc[key] = fn();
  return doc;
}

nlohmann::json Automation::Lookup(std::string_view path) const {
  // Only the top-level part that the path names is built.
  size_t dot = path.find('.');
  std::string top(path.substr(0, dot));
  auto it = state_.find(top);
  if (it == state_.end()) return nullptr;
  nlohmann::json part = it->second();
  if (dot == std::string_view::npos) return part;
  return JsonAtPath(part, path.substr(dot + 1));
}

nlohmann::json JsonAtPath(const nlohmann::json& root, std::string_view path) {
  const nlohmann::json* at = &root;
  while (!path.empty()) {
    size_t dot = path.find('.');
    std::string_view key = path.substr(0, dot);
    if (at->is_object()) {
      auto it = at->find(std::string(key));
      if (it == at->end()) return nullptr;
      at = &*it;
    } else if (at->is_array()) {
      size_t index = 0;
      auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
      if (ec != std::errc() || p != key.data() + key.size() || index >= at->size()) return nullptr;
      at = &(*at)[index];
    } else {
      return nullptr;
    }
    if (dot == std::string_view::npos) break;
    path.remove_prefix(dot + 1);
  }
  return *at;
}

}  // namespace rl
