/*
 * Reads list texts by cutting them into views at a separator and parsing each piece as a number.
 * The plain and pair readers share SplitEntries and ParseListNumber, so both treat blanks and bad
 * numbers alike. Split entries point into the caller's text, which must outlive them.
 */
#include "game/core/list_text.h"

#include "platform/device/invariant_number.h"

namespace rl::game {

std::vector<std::string_view> SplitEntries(std::string_view text, char separator) {
  std::vector<std::string_view> entries;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      // After a trailing separator, start equals the text's length, which substr accepts, giving
      // an empty last entry.
      entries.push_back(text.substr(start));
      return entries;
    }
    entries.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::optional<int32_t> ParseListNumber(std::string_view entry) {
  return ParseInvariantInt(entry);
}

std::vector<std::optional<int32_t>> ParsePlainList(std::string_view text) {
  std::vector<std::optional<int32_t>> numbers;
  // "100||140" gives 100, nothing, 140, so the third entry still belongs to level 3.
  for (std::string_view entry : SplitEntries(text, '|')) numbers.push_back(ParseListNumber(entry));
  return numbers;
}

std::optional<int32_t> PlainListEntry(std::string_view text, int k) {
  std::vector<std::string_view> entries = SplitEntries(text, '|');
  // Testing k < 1 first keeps a negative k from becoming a huge size_t in the cast.
  if (k < 1 || static_cast<size_t>(k) > entries.size()) return std::nullopt;
  return ParseListNumber(entries[static_cast<size_t>(k) - 1]);
}

std::vector<std::pair<int32_t, int32_t>> ParsePairList(std::string_view text) {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (std::string_view entry : SplitEntries(text, '|')) {
    std::vector<std::string_view> parts = SplitEntries(entry, ':');
    if (parts.size() != 2) continue;
    std::optional<int32_t> first = ParseListNumber(parts[0]);
    std::optional<int32_t> second = ParseListNumber(parts[1]);
    if (first && second) pairs.emplace_back(*first, *second);
  }
  return pairs;
}

}  // namespace rl::game
