/*
 * Converts numbers to and from text with hand-written layout and scanning rules around the
 * standard to_chars and from_chars. Formatting a float or double first gets the shortest
 * scientific digits, then General rearranges them into fixed or exponent notation. The parsers
 * trim the text, accept a strict grammar and return nothing unless every remaining character was
 * used. The functions share no state.
 */
#include "platform/device/invariant_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace rl {
namespace {

// Spelled out because std::isspace depends on the C locale and is undefined for negative char
// values, which UTF-8 bytes can be.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Rewrites the shortest scientific digits ("d.dddde±x") in the general form.
std::string General(const char* scientific, int maxFixedExponent) {
  // Splits the text into sign, digits without the point, and exponent: "-1.25e+03" becomes "-",
  // "125" and 3. The value is the digits with a point after the first one, moved by the exponent.
  std::string_view s(scientific);
  std::string sign;
  if (!s.empty() && s[0] == '-') {
    sign = "-";
    s.remove_prefix(1);
  }
  size_t e = s.find('e');
  std::string digits;
  for (char c : s.substr(0, e)) {
    if (c != '.') digits += c;
  }
  int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (digits == "0") return "0";
  // With a limit of 6, 1e6 is written "1000000" and 1e7 "1E+07"; at the small end 0.0001 stays
  // fixed and 0.00001 becomes "1E-05".
  if (exponent < -4 || exponent > maxFixedExponent) {
    std::string out = sign + digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    std::string exp = std::to_string(std::abs(exponent));
    if (exp.size() < 2) exp = "0" + exp;
    return out + (exponent < 0 ? "E-" : "E+") + exp;
  }
  std::string out;
  if (exponent < 0) {
    // 1.5e-03 has digits "15" and exponent -3, so two zeros go in: "0.0015".
    out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
    // 1.5e+03 needs four digits before the point and has two, so two zeros follow: "1500".
    out = digits + std::string(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
  } else {
    // 1.25e+01 keeps exponent + 1 = 2 digits before the point: "12.5".
    out = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." + digits.substr(static_cast<size_t>(exponent) + 1);
  }
  return sign + out;
}

template <typename T>
std::string FormatShortest(T value, int maxFixedExponent) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0) return "0";  // -0 too
  char text[64];
  // One byte is held back because to_chars writes no terminator and General reads a C string.
  auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific);
  if (ec != std::errc()) return "0";
  *end = '\0';
  return General(text, maxFixedExponent);
}

}  // namespace

std::string FormatNumber(double value) {
  return FormatShortest(value, 14);
}
// Must not forward to the double overload: 0.1f widened to double would print as
// 0.10000000149011612, not 0.1.
std::string FormatNumber(float value) {
  return FormatShortest(value, 6);
}

std::string FormatGrouped(int64_t value) {
  // Through the unsigned magnitude, so the most negative value has one too.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: for 1234567 at i = 1 (six
    // left) and i = 4 (three left). The i > 0 test keeps 123 from becoming ",123".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

std::optional<int32_t> ParseInvariantInt(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Lets 2147483648 through because it is valid after a minus sign; the range check below
    // refuses it when positive. Stopping here also keeps a long run of digits from overflowing
    // value.
    if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<float> ParseInvariantFloat(std::string_view text) {
  std::string_view s = Trim(text);
  // Collects the text in the form from_chars takes: it refuses a leading plus and knows no group
  // separators, so both are left out.
  std::string clean;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') clean += '-';
    ++i;
  }
  int mantissaDigits = 0;
  // Group sizes are not checked, so "1,2,3" reads as 123. A comma after the decimal point is
  // refused.
  for (; i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ','); ++i) {
    if (s[i] == ',') continue;
    clean += s[i];
    ++mantissaDigits;
  }
  if (i < s.size() && s[i] == '.') {
    clean += '.';
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
      clean += s[i];
      ++mantissaDigits;
    }
  }
  // Refuses ".", "-" and words such as "NaN", while ".5" and "5." pass.
  if (mantissaDigits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    clean += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean += s[i++];
    int exponentDigits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++exponentDigits) clean += s[i];
    // An "e" without digits makes the whole text invalid; "1e" is not read as 1.
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  float value = 0.0f;
  auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  // from_chars gives the same code at both ends of the range, so the value is read again as a
  // double to tell them apart: 1e-50 is below 1 and becomes 0, 1e50 gives nothing.
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is not a float.
    double wide = std::strtod(clean.c_str(), nullptr);
    if (std::fabs(wide) < 1.0) return static_cast<float>(wide);
    return std::nullopt;
  }
  if (ec != std::errc() || end != clean.data() + clean.size()) return std::nullopt;
  return value;
}

}  // namespace rl
