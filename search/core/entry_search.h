#pragma once
// Search across the diary's entries. Each entry is read (deciphered in memory
// when the diary has a password) into a bare document through the editor's
// own format choice and searched with the editor's own finder, so a day found
// here is a day where the editor's FindText selects the text: letter case is
// ignored, '*' stands for any run of word characters, a match never crosses a
// paragraph end, and formatting never splits a word.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "store/core/entry_store.h"

namespace velmora::search {

// The first occurrence of a text in one entry.
struct EntryMatch {
  store::Date day;
  std::u32string paragraph;  // the whole paragraph holding it
  size_t start = 0;          // the occurrence is paragraph[start, end)
  size_t end = 0;
};

// The first occurrence of pattern (UTF-8) in the entry's bytes, searched from
// the start of the entry; nullopt when there is none or the pattern is empty.
// Bytes the reader cannot fully read are searched as far as it read them, as
// the editor shows them.
std::optional<EntryMatch> findInEntryBytes(std::string_view bytes, std::string_view pattern);

// The days with an entry file from first to last (both included), in date
// order, from one listing of the entry folder: days without a file cost
// nothing. No entry folder gives no days.
base::Result<std::vector<store::Date>> daysWithEntries(const store::EntryFiles& files, store::Date first,
                                                       store::Date last);

// Reads one day's entry and finds pattern in it. An entry the store refuses
// to show as text (InvalidInput, Refused) holds nothing to find; a file that
// cannot be read is an error naming the day.
base::Result<std::optional<EntryMatch>> searchDay(const store::EntryStore& entries, store::Date day,
                                                  std::string_view pattern);

// Every day of `days` whose entry holds pattern, in the order of `days`.
// The entries are read on up to `threads` threads; matches and failure are
// exactly those of reading them one after the other, which stops at the
// first day that cannot be read.
struct SearchResult {
  std::vector<EntryMatch> matches;  // the days before any failure
  base::Status status;              // the error of the first day that could not be read
};
SearchResult searchDays(const store::EntryStore& entries, const std::vector<store::Date>& days,
                        std::string_view pattern, unsigned threads);

// One line of text around a match in UTF-8: the match with up to `context`
// characters on either side (cut ends marked "..."), control characters as blanks.
std::string excerpt(const EntryMatch& match, size_t context = 30);

}  // namespace velmora::search
