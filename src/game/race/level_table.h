// The level tables: which maps are in play, and which map a level races on.
#pragma once

#include <string_view>
#include <vector>

namespace rl::game {

/// The map lists built from "discardLevel" for `mapCount` track templates (maps 1..mapCount).
struct MapLists {
  /// Maps in play, ascending.
  std::vector<int> avaible;
  /// Maps 10 and above in play, cycled once a level is past the available list.
  std::vector<int> repeated;
};

/// Maps below this number are raced once; from it on they are also cycled.
inline constexpr int kFirstRepeatedMap = 10;

/// `discardText` is a plain list of map numbers to leave out; its entries that are not numbers
/// discard nothing. An empty text keeps every map.
MapLists BuildMapLists(int mapCount, std::string_view discardText);

/// The map level `level` races on, 0 when there is none to place (no map in play at all).
/// A level found in `arrangerText` (a level:map pair list, first occurrence) takes its map when
/// that map is in play and below `mapCount`; otherwise the level takes the available list in
/// order, then cycles the repeated list. With no repeated maps the available list is cycled, and a
/// level below 1 races as level 1.
int ChooseMap(int level, int mapCount, const MapLists& lists, std::string_view arrangerText);

}  // namespace rl::game
