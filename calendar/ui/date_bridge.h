#pragma once
// The calendar's days are QDate on screen and year_month_day in its core.
#include <QDate>

#include "calendar/core/month_grid.h"

namespace velmora::calendarui {

inline calendar::Date toCoreDate(QDate day) {
  return calendar::Date(std::chrono::year(day.year()), std::chrono::month(static_cast<unsigned>(day.month())),
                        std::chrono::day(static_cast<unsigned>(day.day())));
}

inline QDate toQDate(calendar::Date day) {
  return QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
               static_cast<int>(static_cast<unsigned>(day.day())));
}

}  // namespace velmora::calendarui
