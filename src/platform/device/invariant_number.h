// Numbers as text in the fixed culture the game uses everywhere: "." decimal separator, ","
// group separator, no locale lookups (the C library's locale never changes these results).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rl {

/// The shortest text that reads back as the same double, in the general form: fixed notation for
/// decimal exponents -4..14, otherwise "1.5E+20" / "1E-05" (at least two exponent digits).
/// NaN and infinities are "NaN", "Infinity", "-Infinity".
std::string FormatNumber(double value);
/// The same for a float; fixed notation for decimal exponents -4..6.
std::string FormatNumber(float value);
/// A whole number with group separators: -1234567 gives "-1,234,567".
std::string FormatGrouped(int64_t value);

/// A 32-bit integer: optional white space around, an optional sign, decimal digits only.
std::optional<int32_t> ParseInvariantInt(std::string_view text);
/// A float: optional white space around, an optional sign, digits with "," group separators
/// (ignored) before an optional "." and fraction digits, an optional exponent (e or E, optional
/// sign, digits); at least one mantissa digit. Values beyond the float range give nothing.
std::optional<float> ParseInvariantFloat(std::string_view text);

}  // namespace rl
