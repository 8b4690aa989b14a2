#include "search/core/entry_search.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/base/unicode_text.h"
#include "richtext/core/edit_ops.h"
#include "richtext/core/text_finder.h"
#include "richtext/rtf/rtf_text_io.h"

namespace velmora::search {

std::optional<EntryMatch> findInEntryBytes(std::string_view bytes, std::string_view utf8Pattern) {
  if (utf8Pattern.empty()) return std::nullopt;
  const std::u32string pattern = base::utf8ToCodePoints(utf8Pattern);
  // Attributes never change which characters a paragraph holds, so the
  // document keeps none: reading is then mostly copying text.
  richtext::TWPRTFText doc;
  doc.setMemoryFormat(richtext::TWPMemoryFormat::fmPlainText);
  rtf::TWPRTFTextIo().load(bytes, doc);
  const auto found =
      richtext::findInDocument(doc, richtext::documentStart(doc), pattern, false, richtext::FindOptions{});
  if (!found) return std::nullopt;
  EntryMatch match;
  match.paragraph = richtext::TWPRTFText::paragraphText(*found->first.par);
  match.start = static_cast<size_t>(found->first.offset);
  match.end = static_cast<size_t>(found->second.offset);
  return match;
}

base::Result<std::vector<store::Date>> daysWithEntries(const store::EntryFiles& files, store::Date first,
                                                       store::Date last) {
  auto dates = files.entryDates();
  if (!dates) {
    if (dates.status().code() == base::ErrorCode::NotFound) return std::vector<store::Date>{};
    return dates.status();
  }
  std::vector<store::Date> days;
  for (const store::Date& day : *dates)
    if (first <= day && day <= last) days.push_back(day);
  return days;
}

base::Result<std::optional<EntryMatch>> searchDay(const store::EntryStore& entries, store::Date day,
                                                  std::string_view pattern) {
  auto bytes = entries.readEntry(day);
  // The store's verdict that the bytes are no entry it can show (the wrong
  // password, a damaged or oversized file): the diary shows no text for the
  // day, so there is none to find, and the walk goes on.
  const base::ErrorCode code = bytes.status().code();
  if (code == base::ErrorCode::InvalidInput || code == base::ErrorCode::Refused) {
    return std::optional<EntryMatch>();
  }
  if (!bytes) {
    return base::Status(bytes.status().code(),
                        "The entry for " + store::DateKey(day) + " cannot be read: " + bytes.status().message());
  }
  std::optional<EntryMatch> match = findInEntryBytes(*bytes, pattern);
  if (match) match->day = day;
  return match;
}

SearchResult searchDays(const store::EntryStore& entries, const std::vector<store::Date>& days,
                        std::string_view pattern, unsigned threads) {
  // Each day's outcome has its own slot, so the order of the days is kept
  // whichever thread read it. Workers stop taking days past a failure.
  std::vector<std::optional<base::Result<std::optional<EntryMatch>>>> outcomes(days.size());
  std::atomic<size_t> next{0};
  std::atomic<size_t> firstFailure{days.size()};
  auto work = [&] {
    for (size_t i = next++; i < days.size() && i < firstFailure; i = next++) {
      outcomes[i].emplace(searchDay(entries, days[i], pattern));
      if (!*outcomes[i]) {
        size_t seen = firstFailure;
        while (i < seen && !firstFailure.compare_exchange_weak(seen, i)) {
        }
      }
    }
  };
  std::vector<std::thread> helpers;
  const unsigned count = std::clamp<unsigned>(threads, 1, 64);
  for (unsigned t = 1; t < count && t < days.size(); ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();

  SearchResult result;
  for (size_t i = 0; i < days.size(); ++i) {
    const auto& outcome = *outcomes[i];
    if (!outcome) {
      result.status = outcome.status();
      break;
    }
    if (*outcome) result.matches.push_back(**outcome);
  }
  return result;
}

std::string excerpt(const EntryMatch& match, size_t context) {
  const std::u32string& text = match.paragraph;
  const size_t from = match.start > context ? match.start - context : 0;
  const size_t to = std::min(text.size(), match.end + context);
  std::string line = from > 0 ? "..." : "";
  for (size_t i = from; i < to; ++i) base::appendUtf8(line, text[i] < 0x20 ? U' ' : text[i]);
  if (to < text.size()) line += "...";
  return line;
}

}  // namespace velmora::search
