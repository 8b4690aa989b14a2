#pragma once
// The diary's days are QDate in the window and year_month_day in the cores.
#include <QDate>

#include "store/core/date_key.h"

namespace velmora::app {

inline QDate toQDate(store::Date day) {
  return QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
               static_cast<int>(static_cast<unsigned>(day.day())));
}

inline store::Date toDate(const QDate& day) {
  return store::Date{std::chrono::year{day.year()}, std::chrono::month{static_cast<unsigned>(day.month())},
                     std::chrono::day{static_cast<unsigned>(day.day())}};
}

}  // namespace velmora::app
