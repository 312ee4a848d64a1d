// The level tables from remote texts of any bytes: the first two bytes choose the level and the
// number of track templates, the rest splits into "discardLevel" and "levelArranger" at the
// first newline. Whatever the texts, the chosen map is 0 or one in play.
#include "game/core/list_text.h"
#include "game/race/level_table.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int level = static_cast<int>(static_cast<int8_t>(data[0])) * 1000 + data[1];
  const int mapCount = data[1] % 40;
  std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  const size_t split = text.find('\n');
  const std::string_view discard = text.substr(0, split);
  const std::string_view arranger = split == std::string_view::npos ? std::string_view{} : text.substr(split + 1);

  const rl::game::MapLists lists = rl::game::BuildMapLists(mapCount, discard);
  const int map = rl::game::ChooseMap(level, mapCount, lists, arranger);
  if (map != 0 && std::find(lists.avaible.begin(), lists.avaible.end(), map) == lists.avaible.end()) std::abort();
  if (map < 0 || map > mapCount) std::abort();

  (void)rl::game::ParsePairList(text);
  (void)rl::game::ParsePlainList(text);
  (void)rl::game::PlainListEntry(text, level);
  return 0;
}
