// The two list forms of remote text values: the plain list ("100|120|140", entry k for level k)
// and the pair list ("1:1|2:2|100:5", each entry two numbers joined by ":").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rl::game {

/// Splits at every `separator`; empty pieces are entries (a leading, trailing or doubled separator
/// makes one), so "" is one empty entry.
std::vector<std::string_view> SplitEntries(std::string_view text, char separator);

/// A list entry as a number: a 32-bit integer with optional white space around and an optional
/// sign; nothing for anything else (an empty entry included), which the reading site treats as missing.
std::optional<int32_t> ParseListNumber(std::string_view entry);

/// The entries of a plain list, each parsed or nothing (its position kept, so entry k stays level k).
std::vector<std::optional<int32_t>> ParsePlainList(std::string_view text);

/// Entry `k` (counting from 1) of a plain list; nothing when k is outside the list or the entry is
/// not a number.
std::optional<int32_t> PlainListEntry(std::string_view text, int k);

/// The well-formed entries of a pair list, in order. An entry without ":", with more than one ":",
/// or with a part that is not a number counts as missing and is left out.
std::vector<std::pair<int32_t, int32_t>> ParsePairList(std::string_view text);

}  // namespace rl::game
