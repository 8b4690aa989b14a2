/*
 * Locates entry files under the program folder and answers which days have an entry, always asking
 * the file system afresh since nothing is cached. FirstDiaryRecord and LastDiaryRecord fold every
 * ".VME" name into a date, with non-dates counting as today, while entryDates keeps only regular
 * files whose name parses as a date key. MarkDaysWithEntries and walkDays instead probe one built
 * path per day, so stray names in the folder never reach them.
 */
#include "store/core/entry_files.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/program_dir.h"

namespace velmora::store {
namespace {

// Case-sensitive, so ".vme" does not match ".VME".
bool endsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The part of a file name before its first '.'.
std::string baseName(const std::string& name) { return name.substr(0, name.find('.')); }

}  // namespace

EntryFiles::EntryFiles(fs::FileSystem& fs, std::string programDir, TodayClock today)
    : m_fs(fs), m_programDir(base::withTrailingSlash(std::move(programDir))), m_today(std::move(today)) {}

std::string EntryFiles::entryFolder() const { return m_programDir + kEntryFolderName + "/"; }

std::string EntryFiles::entryFilePath(Date day) const { return entryFolder() + DateKey(day) + kEntryExtension; }

bool EntryFiles::EntryExists(Date day) const { return m_fs.exists(entryFilePath(day)); }

std::vector<Date> EntryFiles::datesOfEntryFiles() const {
  std::vector<Date> dates;
  auto listing = m_fs.listFolder(entryFolder());
  // A missing or unreadable folder gives no dates, so first and last fall back to today alone.
  if (!listing) return dates;
  const Date today = m_today();
  for (const auto& entry : *listing) {
    // Only folders are skipped here, whereas entryDates keeps regular files only.
    if (entry.isFolder || !endsWith(entry.name, kEntryExtension)) continue;
    dates.push_back(STOD(baseName(entry.name), today));
  }
  return dates;
}

Date EntryFiles::FirstDiaryRecord() const {
  Date first = m_today();
  for (const Date& d : datesOfEntryFiles()) first = std::min(first, d);
  return first;
}

Date EntryFiles::LastDiaryRecord() const {
  Date last = m_today();
  for (const Date& d : datesOfEntryFiles()) last = std::max(last, d);
  return last;
}

base::Result<std::vector<Date>> EntryFiles::entryDates() const {
  auto listing = m_fs.listFolder(entryFolder());
  if (!listing) return listing.status();
  std::vector<Date> dates;
  for (const auto& entry : *listing) {
    // A dangling link or a pipe under an entry's name holds no entry to read.
    if (!entry.isFile || !endsWith(entry.name, kEntryExtension)) continue;
    // Strips ".VME" from the end: "20030303.VME" gives the key "20030303".
    const std::string key = entry.name.substr(0, entry.name.size() - std::string_view(kEntryExtension).size());
    if (const auto day = parseDateKey(key)) dates.push_back(*day);
  }
  // Sorted here so callers get date order whatever order the listing comes in.
  std::sort(dates.begin(), dates.end());
  return dates;
}

void EntryFiles::MarkDaysWithEntries(std::vector<std::string>& days, int year, int month) const {
  days.clear();
  const int count = DaysInMonth(year, month);
  for (int day = 1; day <= count; ++day) {
    char name[32];
    // Zero padding keeps month and day at two digits: 2003, 3, 1 gives "20030301".
    std::snprintf(name, sizeof name, "%d%2.2d%2.2d", year, month, day);
    if (m_fs.exists(entryFolder() + name + kEntryExtension)) days.push_back(std::to_string(day));
  }
}

bool EntryFiles::walkDays(Date first, Date last, const std::function<bool(Date)>& visit) const {
  // A date that is not ok makes the walk visit nothing and report that it was not stopped.
  if (!first.ok() || !last.ok()) return true;
  for (Date day = first; day <= last; day = nextDay(day)) {
    if (EntryExists(day) && !visit(day)) return false;
  }
  return true;
}

DayRange currentEntryOnly(Date currentDate) { return {currentDate, currentDate}; }

DayRange allEntries(const EntryFiles& entries) { return {entries.FirstDiaryRecord(), entries.LastDiaryRecord()}; }

}  // namespace velmora::store
