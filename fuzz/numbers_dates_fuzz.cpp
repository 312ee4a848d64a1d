// The invariant-culture number and date readers on text of any bytes: whatever they accept is
// written back to the same value (and, for the exact date forms, the same text).
#include "platform/device/invariant_number.h"
#include "platform/device/local_clock.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (const auto n = rl::ParseInvariantInt(text); n && rl::ParseInvariantInt(std::to_string(*n)) != n) std::abort();
  if (const auto f = rl::ParseInvariantFloat(text); f) {
    if (!std::isfinite(*f)) std::abort();
    if (rl::ParseInvariantFloat(rl::FormatNumber(*f)) != f) std::abort();
    (void)rl::FormatGrouped(static_cast<int64_t>(std::clamp(*f, -9.0e18f, 9.0e18f)));
  }
  if (const auto t = rl::ParseInvariant(text); t && (!t->IsValid() || rl::FormatInvariant(*t) != text)) std::abort();
  if (const auto t = rl::ParseSortable(text); t && (!t->IsValid() || rl::FormatSortable(*t) != text)) std::abort();

  // Eight bytes as a moment between 0001-01-01 and 9999-12-31: its fields and back.
  if (size >= 8) {
    int64_t raw = 0;
    std::memcpy(&raw, data, sizeof raw);
    static const int64_t kLast = rl::DateTime{9999, 12, 31, 23, 59, 59}.ToSerialSeconds();
    const int64_t seconds = static_cast<int64_t>(static_cast<uint64_t>(raw) % static_cast<uint64_t>(kLast + 1));
    const rl::DateTime t = rl::DateTime::FromSerialSeconds(seconds);
    if (!t.IsValid() || t.ToSerialSeconds() != seconds) std::abort();
    if (rl::ParseSortable(rl::FormatSortable(t)) != t || rl::ParseInvariant(rl::FormatInvariant(t)) != t) std::abort();
  }
  return 0;
}
