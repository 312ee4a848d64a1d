#include "game/race/level_table.h"

#include "game/core/list_text.h"

#include <algorithm>
#include <set>

namespace rl::game {

MapLists BuildMapLists(int mapCount, std::string_view discardText) {
  MapLists lists;
  std::set<int> discarded;
  if (!discardText.empty())
    for (const std::optional<int32_t>& map : ParsePlainList(discardText))
      if (map) discarded.insert(*map);
  for (int m = 1; m <= mapCount; ++m) {
    if (discarded.count(m)) continue;
    lists.avaible.push_back(m);
    if (m >= kFirstRepeatedMap) lists.repeated.push_back(m);
  }
  return lists;
}

int ChooseMap(int level, int mapCount, const MapLists& lists, std::string_view arrangerText) {
  auto contains = [](const std::vector<int>& list, int m) {
    return std::find(list.begin(), list.end(), m) != list.end();
  };
  for (const auto& [tableLevel, map] : ParsePairList(arrangerText)) {
    if (tableLevel != level) continue;
    // Map mapCount itself is reached only through the lists below, never from the table.
    if (map < mapCount && contains(lists.avaible, map)) return map;
    break;
  }
  if (lists.avaible.empty()) return 0;
  // A stored level below 1 would index before the list; it races the first level's map.
  const long long l = std::max(level, 1);
  const long long a = static_cast<long long>(lists.avaible.size());
  if (l <= a) return lists.avaible[static_cast<size_t>(l - 1)];
  // With every map below 10 or discarded there is nothing to cycle but the available list.
  const std::vector<int>& cycle = lists.repeated.empty() ? lists.avaible : lists.repeated;
  const long long r = static_cast<long long>(cycle.size());
  return cycle[static_cast<size_t>((l - a - 1) % r)];
}

}  // namespace rl::game
