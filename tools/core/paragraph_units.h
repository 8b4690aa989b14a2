#pragma once
// The numbers of the paragraph dialog: indents and spacing are held in twips
// and shown either in points or, for the indents, in inches or centimetres.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace velmora::tools {

enum class IndentUnit { Inch, Cm };

// How a box shows its value: points boxes hold spacing, unit boxes indents.
enum class BoxKind { Points, Inch, Cm };

// A box whose name, in capitals, contains "PTS" is a points box; any other
// box shows the unit chosen.
BoxKind boxKindFor(std::string_view boxName, IndentUnit unit);

// The text of a box: points as a whole number (twips / 20, halves to the even
// neighbour); inches (twips / 1440) and centimetres (twips / 566.929) with
// exactly two decimals, written with `decimalSeparator`.
std::string formatTwips(int32_t twips, BoxKind kind, char decimalSeparator);

// Reads a box's text back into twips: points × 20, inches × 1440,
// centimetres × 566.929, rounded to the nearest whole number with halves to
// the even neighbour. An empty text (or only blanks) is 0. A text that is not
// a decimal number written with `decimalSeparator` is an error saying
// "'<text>' is not a valid floating point value"; a number whose twips do
// not fit in 32 bits is an error too.
base::Result<int32_t> parseTwips(std::string_view text, BoxKind kind, char decimalSeparator);

}  // namespace velmora::tools
