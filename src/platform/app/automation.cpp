#include "platform/app/automation.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rl {

namespace {

/// Most of the game's numbers are single precision; widened to double they print as
/// 1.2000000476837158. A value a float holds exactly is given back as the double of its shortest
/// single-precision text, so it prints as 1.2 and a script can write what it reads.
void ShortenSingles(nlohmann::json& value) {
  if (value.is_number_float()) {
    const double d = value.get<double>();
    const float f = static_cast<float>(d);
    if (!std::isfinite(d) || static_cast<double>(f) != d) return;
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, f);
    if (ec != std::errc()) return;
    *end = '\0';
    value = std::strtod(text, nullptr);
  } else if (value.is_structured()) {
    for (auto& item : value) ShortenSingles(item);
  }
}

}  // namespace

nlohmann::json Automation::State() const {
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, fn] : state_) {
    doc[key] = fn();
    ShortenSingles(doc[key]);
  }
  return doc;
}

nlohmann::json Automation::Lookup(std::string_view path) const {
  // Only the top-level part that the path names is built.
  size_t dot = path.find('.');
  std::string top(path.substr(0, dot));
  auto it = state_.find(top);
  if (it == state_.end()) return nullptr;
  nlohmann::json part = it->second();
  ShortenSingles(part);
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
