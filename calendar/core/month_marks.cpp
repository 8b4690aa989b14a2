/*
 * Asks the callback for a month's marked days only when the month or year differs from the last
 * one shown, and matches day text exactly.
 */
#include "calendar/core/month_marks.h"

#include <algorithm>

namespace velmora::calendar {

bool MonthMarks::showMonth(int year, int month) {
  if (month == m_lastMonth && year == m_lastYear) return false;
  // With no callback the old list stays, yet the month still counts as shown.
  if (m_callback) m_callback(m_days, year, month);
  m_lastMonth = month;
  m_lastYear = year;
  return true;
}

bool MonthMarks::isMarked(std::string_view dayText) const {
  return std::find(m_days.begin(), m_days.end(), dayText) != m_days.end();
}

}  // namespace velmora::calendar
