// The opponent texts of any bytes: the names file (one a line), and the per-level lists of opponent
// counts and strength ("enemyCountInLevel", "coefficientOfEnemyPower", "fuelBaseBooster"), entry by
// entry as the race reads them.
#include "game/core/list_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t lines = 0, bytes = 0;
  for (std::string_view name : rl::game::SplitEntries(text, '\n')) {
    ++lines;
    bytes += name.size();
  }
  if (bytes + lines - 1 != size) std::abort();  // the names and their separators are the whole text

  const auto plain = rl::game::ParsePlainList(text);
  const int last = static_cast<int>(std::min<size_t>(plain.size() + 1, 64));
  for (int level = -1; level <= last; ++level) {
    const auto entry = rl::game::PlainListEntry(text, level);
    const bool inList = level >= 1 && level <= static_cast<int>(plain.size());
    if (entry && (!inList || plain[static_cast<size_t>(level) - 1] != entry)) std::abort();
  }
  for (const auto& [level, value] : rl::game::ParsePairList(text)) (void)(level + 0LL + value);
  return 0;
}
