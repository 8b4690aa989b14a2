#pragma once
// The entries of a range of days passed from one program to another through
// a pipe (velmora-cli hands the deciphered entries to the PDF printer, which
// never sees the password). Each day with an entry is one record: the line
// "yyyymmdd N\n" and then the N bytes of the entry. Records come in
// ascending date order.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "store/core/date_key.h"

namespace velmora::print {

// The line that opens the record of day's entry of size bytes.
std::string entryRecordHeader(store::Date day, std::size_t size);

// Reads the records for a walk over days in ascending order.
class EntryStreamReader {
 public:
  explicit EntryStreamReader(std::istream& in) : m_in(in) {}

  // The entry of day, when its record is next; nullopt when the stream has
  // none for it (or is damaged: see status()). Records of days before day
  // that were never asked for are skipped.
  std::optional<std::string> entryFor(store::Date day);
  // Ok, or why the stream stopped being readable: a damaged record line, an
  // entry larger than any entry, a record cut short, records out of order.
  const base::Status& status() const { return m_status; }

 private:
  bool readHeader();
  bool fail(const std::string& why);

  std::istream& m_in;
  std::optional<store::Date> m_nextDay;  // the day of the record whose bytes come next
  std::size_t m_nextSize = 0;
  std::optional<store::Date> m_lastDay;
  base::Status m_status;
};

}  // namespace velmora::print
