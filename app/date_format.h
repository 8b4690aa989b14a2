#pragma once
#include <QDate>
#include <QString>

namespace velmora::app {

// Widens a short date format to a four-digit year: an existing four-letter year
// is kept; otherwise the first run of year letters (three, then two, then one)
// is lengthened to four in its own letter case; a format without any year gets
// the date separator and "YYYY" appended.
QString EnsureFourDigitYear(const QString& format, QChar dateSeparator);

// The date separator of a format: its first character that is not a letter
// or a blank; '/' when it has none.
QChar dateSeparatorOf(const QString& format);

// The process's short date format, widened at start; every "Processing entry
// for " line of the program formats dates with it.
QString& shortDateFormat();

// "dddd, mmmm d, yyyy" in the user's locale: long day name, long month name,
// day without leading zero, four-digit year.
QString dateCaption(const QDate& date);

}  // namespace velmora::app
