/*
 * Converts the twips values of the paragraph dialog to and from the text of its boxes. boxKindFor
 * picks a box's kind from its name and the indent unit. formatTwips divides by that kind's twips
 * factor and prints the result. parseTwips trims the text, rewrites it in a locale-independent
 * form with canonicalNumber, and parses it with std::from_chars. It then multiplies by the same
 * factor, rounds and range-checks. twipsPerUnit is the one table of factors that both directions
 * share.
 */
#include "tools/core/paragraph_units.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace velmora::tools {
namespace {

constexpr double kTwipsPerInch = 1440.0;
// 1440 twips per inch divided by 2.54 cm per inch; the factor is not exact, so centimetre values
// only round-trip to two decimals.
constexpr double kTwipsPerCm = 566.929;
constexpr double kTwipsPerPoint = 20.0;

// The cast to unsigned char keeps std::isspace defined for bytes above 0x7F.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Digits with at most one separator, an optional sign before and an optional
// exponent after; rewritten with '.' so that the parse does not depend on the
// C library's locale. Empty when the text is not such a number.
std::string canonicalNumber(std::string_view s, char separator) {
  std::string out;
  size_t i = 0;
  // A '+' is dropped and a '-' is kept, so "+-1" stops at the second sign with no digits and is
  // refused.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++] == '-' ? "-" : "";
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
      out += c;
    } else if (c == separator && !point) {
      point = true;
      out += '.';
    } else {
      break;
    }
  }
  // A lone sign or separator, such as "-" or ".", has no digits and is not a number.
  if (!digits) return {};
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    out += s[i++];
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    const size_t expStart = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) out += s[i++];
    // An exponent mark needs at least one digit, so "1e" is refused.
    if (i == expStart) return {};
  }
  // Trailing text such as "pt" in "12pt", or the 'x' of "0x10", is left unconsumed and makes the
  // whole text invalid.
  return i == s.size() ? out : std::string();
}

double twipsPerUnit(BoxKind kind) {
  switch (kind) {
    case BoxKind::Points: return kTwipsPerPoint;
    case BoxKind::Inch: return kTwipsPerInch;
    case BoxKind::Cm: return kTwipsPerCm;
  }
  // Reached only for a value outside the three enumerators.
  return 1.0;
}

}  // namespace

BoxKind boxKindFor(std::string_view boxName, IndentUnit unit) {
  std::string upper(boxName);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The name is upper-cased first, so "Pts", "pts" and "PTS" all match anywhere in the name.
  if (upper.find("PTS") != std::string::npos) return BoxKind::Points;
  return unit == IndentUnit::Inch ? BoxKind::Inch : BoxKind::Cm;
}

// Example: 720 twips in Cm is 720 / 566.929 = 1.26999…, printed as "1.27". 100 twips in Inch is
// 0.0694…, printed as "0.07".
std::string formatTwips(int32_t twips, BoxKind kind, char decimalSeparator) {
  if (kind == BoxKind::Points) {
    // Halves are exact in binary, so the default rounding mode gives the even neighbour.
    return std::to_string(static_cast<long long>(std::nearbyint(twips / kTwipsPerPoint)));
  }
  char buffer[64];
  const double value = twips / twipsPerUnit(kind);
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  // If to_chars fails, the text is empty rather than partial.
  std::string text(buffer, ec == std::errc() ? end : buffer);
  for (char& c : text) {
    if (c == '.') c = decimalSeparator;
  }
  return text;
}

base::Result<int32_t> parseTwips(std::string_view text, BoxKind kind, char decimalSeparator) {
  const std::string_view s = trimmed(text);
  // A box left blank reads as 0 with no error.
  if (s.empty()) return 0;
  const std::string number = canonicalNumber(s, decimalSeparator);
  // The message quotes the text as given, blanks included, not the trimmed form.
  const std::string quoted = "'" + std::string(text) + "'";
  double value = 0;
  const char* first = number.data();
  const char* last = first + number.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  // from_chars on an empty range reports its end at last, so the empty check is what refuses texts
  // that canonicalNumber rejected.
  if (number.empty() || end != last) {
    return base::Status::invalidInput(quoted + " is not a valid floating point value");
  }
  // Out of range with a negative exponent is a number too small to show: 0.
  if (ec == std::errc::result_out_of_range && number.find("e-") == std::string::npos &&
      number.find("E-") == std::string::npos) {
    value = std::numeric_limits<double>::infinity();
  }
  // Rounds to nearest with halves to even under the default mode. Example: "0.075" points gives
  // 1.5 twips, which rounds to 2.
  const double twips = std::nearbyint(value * twipsPerUnit(kind));
  // Written as a negated range test so that infinity and NaN fail too. Example: 2000000 inches is
  // 2.88e9 twips, which is above INT32_MAX.
  if (!(twips >= std::numeric_limits<int32_t>::min() && twips <= std::numeric_limits<int32_t>::max())) {
    return base::Status::invalidInput(quoted + " is too large a value");
  }
  // The range check above means the cast keeps the value.
  return static_cast<int32_t>(twips);
}

}  // namespace velmora::tools
