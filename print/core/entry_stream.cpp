/*
 * Reads diary entries from a stream, each a line "<date key> <size>" followed by exactly that many
 * bytes, the form entryRecordHeader writes. `entryFor` is meant for days asked in increasing
 * order. It reads and drops records before the asked day, returns the one on that day, and leaves
 * a later record's header pending in `m_nextDay` for the next call. Damage sets `m_status`, after
 * which every call returns nothing.
 */
#include "print/core/entry_stream.h"

#include <charconv>
#include <istream>

#include "store/core/entry_store.h"

namespace velmora::print {

std::string entryRecordHeader(store::Date day, std::size_t size) {
  return store::DateKey(day) + " " + std::to_string(size) + "\n";
}

// Returning false lets readHeader end with `return fail(...)`. The failed status then stops the
// loop in entryFor.
bool EntryStreamReader::fail(const std::string& why) {
  m_status = base::Status::invalidInput("the entries came in damaged: " + why);
  m_nextDay.reset();
  return false;
}

// Reads the next record's line; false at the end of the stream or on damage.
bool EntryStreamReader::readHeader() {
  std::string line;
  // Running out of lines is the normal end, and the status stays ok.
  if (!std::getline(m_in, line)) return false;  // the end: no more entries
  const auto space = line.find(' ');
  const auto day = store::parseDateKey(std::string_view(line).substr(0, space));
  // A line without a space, whose whole text was taken as the date, is rejected here together with
  // a bad date.
  if (space == std::string::npos || !day) return fail("a record line reads \"" + line.substr(0, 40) + "\"");
  std::uint64_t size = 0;
  const char* first = line.data() + space + 1;
  const char* last = line.data() + line.size();
  const auto [end, error] = std::from_chars(first, last, size);
  // The number must fill the rest of the line, so an empty size or trailing text such as "12x" is
  // damage.
  if (error != std::errc() || end != last || first == last) return fail("no size in \"" + line.substr(0, 40) + "\"");
  // The limit is checked before the entry's buffer is allocated, so a huge declared size never
  // allocates.
  if (size > store::kMaxEntryBytes) return fail("the entry of " + store::DateKey(*day) + " is too large");
  // Days must strictly increase; a repeated day counts as damage.
  if (m_lastDay && *day <= *m_lastDay) return fail(store::DateKey(*day) + " is out of date order");
  m_nextDay = m_lastDay = *day;
  m_nextSize = static_cast<std::size_t>(size);
  return true;
}

std::optional<std::string> EntryStreamReader::entryFor(store::Date day) {
  while (m_status.isOk()) {
    if (!m_nextDay && !readHeader()) return std::nullopt;
    // A later record stays pending, so its header is not read a second time on the next call.
    if (*m_nextDay > day) return std::nullopt;
    std::string bytes(m_nextSize, '\0');
    if (!m_in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
      fail("the entry of " + store::DateKey(*m_nextDay) + " is cut short");
      return std::nullopt;
    }
    const bool wanted = *m_nextDay == day;
    m_nextDay.reset();
    if (wanted) return bytes;
  }
  return std::nullopt;
}

}  // namespace velmora::print
