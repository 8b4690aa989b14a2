/*
 * Gives the diary a short date format with a four-digit year and a long caption for a day.
 * EnsureFourDigitYear and dateSeparatorOf search an upper-cased copy, so either letter case
 * counts. shortDateFormat works the format out once, on its first call, and returns a reference to
 * that single string from then on.
 */
#include "app/date_format.h"

#include <QLocale>

namespace velmora::app {

QString EnsureFourDigitYear(const QString& format, QChar dateSeparator) {
  const QString upper = format.toUpper();
  if (upper.contains("YYYY")) return format;
  for (const char* run : {"YYY", "YY", "Y"}) {
    const int at = upper.indexOf(run);
    if (at < 0) continue;
    const int length = static_cast<int>(qstrlen(run));
    QString widened = format;
    // Example: "M/d/yy" finds "YY" at 4, length 2. Two copies of 'y' go in at 6, giving
    // "M/d/yyyy".
    widened.insert(at + length, QString(4 - length, format.at(at)));
    return widened;
  }
  return format + dateSeparator + "YYYY";
}

QChar dateSeparatorOf(const QString& format) {
  for (QChar c : format) {
    if (!c.isLetter() && !c.isSpace()) return c;
  }
  return '/';
}

QString& shortDateFormat() {
  static QString format = [] {
    const QString system = QLocale().dateFormat(QLocale::ShortFormat);
    // Qt's pattern letter for the year is the lower-case y.
    return EnsureFourDigitYear(system, dateSeparatorOf(system)).replace('Y', 'y');
  }();
  return format;
}

QString dateCaption(const QDate& date) { return QLocale().toString(date, "dddd, MMMM d, yyyy"); }

}  // namespace velmora::app
