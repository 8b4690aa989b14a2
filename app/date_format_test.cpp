#include "app/date_format.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

TEST(EnsureFourDigitYear, WidensTheYearRunInItsOwnCase) {
  struct Case {
    const char* format;
    char separator;
    const char* expected;
  };
  const Case cases[] = {
      {"M/d/yy", '/', "M/d/yyyy"},
      {"dd.MM.yyyy", '.', "dd.MM.yyyy"},  // four letters already
      {"dd.MM.YYYY", '.', "dd.MM.YYYY"},
      {"d-M-YY", '-', "d-M-YYYY"},
      {"yyy/MM/dd", '/', "yyyy/MM/dd"},  // three letters take one more
      {"d.M.y", '.', "d.M.yyyy"},
      {"Yy/M/d", '/', "YyYY/M/d"},   // copies of the run's first letter, after the run
      {"dd/MM", '/', "dd/MM/YYYY"},  // no year letter at all
      {"d.M", '.', "d.M.YYYY"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EnsureFourDigitYear(c.format, QChar(c.separator)), QString(c.expected)) << c.format;
  }
}

TEST(DateCaption, UsesLongNamesAndAFourDigitYear) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(dateCaption(QDate(2003, 3, 3)), "Monday, March 3, 2003");
  EXPECT_EQ(dateCaption(QDate(2004, 2, 29)), "Sunday, February 29, 2004");
}

}  // namespace
}  // namespace velmora::app
