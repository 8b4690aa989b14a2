#pragma once
// The days of the shown month that carry a mark: the owner's callback fills
// the list (the diary hands in the days that have an entry file), and it is
// asked again only when the shown month or year changes, so moving between
// the days of one month never looks at the disk.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::calendar {

// Given the list, a year and a month (1-12): empties the list and adds the
// number ("1" .. "31", no leading zero) of every day of that month to mark.
using MonthMarksCallback = std::function<void(std::vector<std::string>& days, int year, int month)>;

class MonthMarks {
 public:
  MonthMarks() = default;
  explicit MonthMarks(MonthMarksCallback callback) : m_callback(std::move(callback)) {}
  void setCallback(MonthMarksCallback callback) { m_callback = std::move(callback); }

  // Asks the callback for the marks of the month when it differs from the
  // one last shown (the first call always asks). True when it asked.
  bool showMonth(int year, int month);

  // True when the cell text (a day number) is in the list.
  bool isMarked(std::string_view dayText) const;
  const std::vector<std::string>& days() const { return m_days; }

 private:
  MonthMarksCallback m_callback;
  std::vector<std::string> m_days;
  int m_lastMonth = -1;
  int m_lastYear = -1;
};

}  // namespace velmora::calendar
