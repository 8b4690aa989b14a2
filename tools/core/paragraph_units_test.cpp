/*
 * Table-driven tests cover box kinds, formatting, parsing, a format-then-parse round trip, and the
 * exact error messages for refused texts. Each case prints its input on failure.
 */
#include "tools/core/paragraph_units.h"

#include <gtest/gtest.h>

namespace velmora::tools {
namespace {

TEST(ParagraphUnits, BoxKindFollowsTheNameAndTheUnit) {
  // The kind is chosen from the name alone, whatever the unit; "pts" in lower case counts too.
  EXPECT_EQ(boxKindFor("SpaceBeforePts", IndentUnit::Cm), BoxKind::Points);
  EXPECT_EQ(boxKindFor("LineHeightpts", IndentUnit::Inch), BoxKind::Points);
  EXPECT_EQ(boxKindFor("LeftIndent", IndentUnit::Inch), BoxKind::Inch);
  EXPECT_EQ(boxKindFor("FirstIndent", IndentUnit::Cm), BoxKind::Cm);
}

TEST(ParagraphUnits, ShowsTwipsInTheBoxUnit) {
  struct Case {
    int32_t twips;
    BoxKind kind;
    char separator;
    const char* shown;
  };
  // 250 and 270 twips are 12.5 and 13.5 points; both go to the even neighbour, giving 12 and 14.
  const Case cases[] = {
      {720, BoxKind::Inch, '.', "0.50"}, {720, BoxKind::Cm, '.', "1.27"},   {240, BoxKind::Points, '.', "12"},
      {100, BoxKind::Inch, '.', "0.07"}, {0, BoxKind::Inch, '.', "0.00"},   {-360, BoxKind::Inch, '.', "-0.25"},
      {1440, BoxKind::Cm, ',', "2,54"},  {250, BoxKind::Points, '.', "12"},  // 12.5: halves to even
      {270, BoxKind::Points, '.', "14"},                                     // 13.5
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatTwips(c.twips, c.kind, c.separator), c.shown) << c.twips;
  }
}

TEST(ParagraphUnits, ReadsBoxTextsIntoTwips) {
  struct Case {
    const char* text;
    BoxKind kind;
    char separator;
    int32_t twips;
  };
  // "0.07" inch is 100.8 twips, which rounds to 101. "1e1" points is 10 × 20 = 200. "1e-999"
  // underflows and reads as 0.
  const Case cases[] = {
      {"12", BoxKind::Points, '.', 240},   {"0.50", BoxKind::Inch, '.', 720},
      {"1.27", BoxKind::Cm, '.', 720},     {"0.07", BoxKind::Inch, '.', 101},
      {"", BoxKind::Inch, '.', 0},         {"  ", BoxKind::Points, '.', 0},
      {"-0.25", BoxKind::Inch, '.', -360}, {"0,5", BoxKind::Inch, ',', 720},
      {" 1 ", BoxKind::Inch, '.', 1440},   {".5", BoxKind::Inch, '.', 720},
      {"1e1", BoxKind::Points, '.', 200},  {"0.025", BoxKind::Points, '.', 0},  // 0.5 twips: to even
      {"0.075", BoxKind::Points, '.', 2},                                       // 1.5 twips
      {"1e-999", BoxKind::Inch, '.', 0},
  };
  for (const Case& c : cases) {
    const auto twips = parseTwips(c.text, c.kind, c.separator);
    // ASSERT rather than EXPECT, because dereferencing a failed Result would be invalid.
    ASSERT_TRUE(twips.isOk()) << c.text << ": " << twips.status().message();
    EXPECT_EQ(*twips, c.twips) << c.text;
  }
}

// 720 twips shown as "1.27" cm reads back as 720, because 1.27 × 566.929 = 719.99… rounds back to
// 720.
TEST(ParagraphUnits, ShownValuesReadBackWithTheirPrecision) {
  // 100 twips show as 0.07 inch, which reads back as 101: the dialog's OK can
  // move an indent by a few twips.
  EXPECT_EQ(*parseTwips(formatTwips(100, BoxKind::Inch, '.'), BoxKind::Inch, '.'), 101);
  EXPECT_EQ(*parseTwips(formatTwips(720, BoxKind::Cm, '.'), BoxKind::Cm, '.'), 720);
}

TEST(ParagraphUnits, RefusesTextsThatAreNotNumbers) {
  // Each text fails a different rule of canonicalNumber: a second separator, the wrong separator,
  // a lone sign, an empty exponent, no digits, trailing letters, or two signs.
  for (const char* text : {"abc", "1.2.3", "1,5", "-", "1e", "inf", "nan", "0x10", "12pt", "+-1"}) {
    const auto twips = parseTwips(text, BoxKind::Inch, '.');
    ASSERT_FALSE(twips.isOk()) << text;
    EXPECT_EQ(twips.status().message(), "'" + std::string(text) + "' is not a valid floating point value");
  }
  // The locale's separator only: with a comma, a point is no decimal separator.
  EXPECT_FALSE(parseTwips("0.5", BoxKind::Inch, ',').isOk());
}

TEST(ParagraphUnits, RefusesNumbersBeyondThirtyTwoBits) {
  // "1e300" parses but overflows 32 bits once scaled; "1e999" overflows double and is mapped to
  // infinity; "2000000" inches is 2.88e9 twips.
  for (const char* text : {"1e300", "1e999", "2000000"}) {
    const auto twips = parseTwips(text, BoxKind::Inch, '.');
    ASSERT_FALSE(twips.isOk()) << text;
    EXPECT_EQ(twips.status().message(), "'" + std::string(text) + "' is too large a value");
  }
}

}  // namespace
}  // namespace velmora::tools
