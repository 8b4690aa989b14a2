#pragma once
// Where the diary keeps its entries and which days have one. Every day with
// an entry has one file, "Entries/" + date key + ".VME" in the program folder;
// there is no index, so the folder listing is the set of days with entries.
// A day with an empty entry has no file.

#include <functional>
#include <string>
#include <vector>

#include "platform/fs/file_system.h"
#include "store/core/date_key.h"

namespace velmora::store {

inline constexpr char kEntryFolderName[] = "Entries";
inline constexpr char kEntryExtension[] = ".VME";

class EntryFiles {
 public:
  // programDir is the diary's folder (a trailing '/' is added when missing).
  EntryFiles(fs::FileSystem& fs, std::string programDir, TodayClock today = systemToday);

  const std::string& programDir() const { return m_programDir; }
  // programDir + "Entries/".
  std::string entryFolder() const;
  // The entry file of a day: entryFolder() + date key + ".VME".
  std::string entryFilePath(Date day) const;
  // True when the day's entry file exists. Never creates anything.
  bool EntryExists(Date day) const;

  // The earliest of today and every entry date. Files of the entry folder
  // whose name is not a date key count as today; an unreadable folder gives today.
  Date FirstDiaryRecord() const;
  // The latest of today and every entry date, with the same rules.
  Date LastDiaryRecord() const;

  // The days with an entry, in date order. Files whose name is not a date key
  // are left out. NotFound when the entry folder does not exist.
  base::Result<std::vector<Date>> entryDates() const;

  // Clears days, then adds the number ("1" .. "31", no leading zero) of every
  // day of the month whose entry file exists, in ascending order. A month
  // outside 1-12 gives an empty list.
  void MarkDaysWithEntries(std::vector<std::string>& days, int year, int month) const;

  // Visits, in date order, every day from first to last (both included) that
  // has an entry file; days without one are tested and skipped. visit returns
  // false to stop the walk. Returns false when it was stopped. Nothing is
  // visited when first is after last.
  bool walkDays(Date first, Date last, const std::function<bool(Date)>& visit) const;

  Date today() const { return m_today(); }

 private:
  // Dates of the "*.VME" files, non-date names as today.
  std::vector<Date> datesOfEntryFiles() const;

  fs::FileSystem& m_fs;
  std::string m_programDir;
  TodayClock m_today;
};

// The days a range operation walks: "current entry only" is the day shown,
// "all entries" runs from FirstDiaryRecord to LastDiaryRecord.
struct DayRange {
  Date first;
  Date last;
};
DayRange currentEntryOnly(Date currentDate);
DayRange allEntries(const EntryFiles& entries);

}  // namespace velmora::store
