/*
 * Tests the entry search against the editor's own reader and finder. A table of RTF snippets
 * checks what is matched, and excerpts are checked by code point counts across scripts. A walk
 * over the RTF test corpora checks that the attribute-free reading gives the same paragraphs as
 * the rich one. The DiaryFolder fixture writes entries into a memory file system, enciphered
 * whenever a password is set, and opens an EntryStore over them. A last test on the real disk
 * makes one day unreadable to check where the walk stops and what the error says.
 */
#include "search/core/entry_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/cp1252.h"
#include "platform/base/status_testing.h"
#include "platform/base/unicode_text.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/memory_file_system.h"
#include "platform/fs/real_file_system.h"
#include "platform/fs/test_folder.h"
#include "richtext/rtf/rtf_text_io.h"
#include "store/core/entry_cipher.h"

namespace velmora::search {
namespace {

using namespace std::chrono;

store::Date d(int y, unsigned m, unsigned day) { return store::Date(year(y), month(m), std::chrono::day(day)); }

// Slices the matched text out of its paragraph and turns it back into UTF-8, so each case can
// state the expected match as a plain string; nullopt means no match.
std::optional<std::string> found(std::string_view rtf, std::string_view pattern) {
  const auto match = findInEntryBytes(rtf, pattern);
  if (!match) return std::nullopt;
  return base::codePointsToUtf8(std::u32string_view(match->paragraph).substr(match->start, match->end - match->start));
}

TEST(FindInEntry, MatchesAsTheEditorsFinder) {
  struct Case {
    const char* rtf;
    const char* pattern;
    std::optional<std::string> match;
  };
  // In "r*t" the star covers "aincoa", so the whole word is the match. Text inside the font table
  // is not document text, so it never matches.
  const Case cases[] = {
      {"{\\rtf1\\ansi It was rain all day\\par}", "rain", "rain"},
      {"{\\rtf1\\ansi It was rain all day\\par}", "RAIN", "rain"},
      {"{\\rtf1\\ansi It was rai{\\b n} all day\\par}", "rain", "rain"},  // split by a change of format
      {"{\\rtf1\\ansi Caf\\'e9 au lait\\par}", "CAFÉ", "Café"},           // patterns and matches are UTF-8
      {"{\\rtf1\\ansi a raincoat\\par}", "r*t", "raincoat"},
      {"{\\rtf1\\ansi first rai\\par n second\\par}", "rain", std::nullopt},  // never across a paragraph end
      {"{\\rtf1\\ansi nothing here\\par}", "rain", std::nullopt},
      {"{\\rtf1\\ansi nothing here\\par}", "", std::nullopt},
      {"It was rain, as plain text", "rain", "rain"},
      {"{\\rtf1\\ansi {\\fonttbl{\\f0 rain;}}sunny\\par}", "rain", std::nullopt},  // not in the font table
  };
  // The streamed RTF and pattern name the failing case, since the loop runs every case under one
  // test.
  for (const Case& c : cases) EXPECT_EQ(found(c.rtf, c.pattern), c.match) << c.rtf << " / " << c.pattern;
}

TEST(FindInEntry, GivesTheParagraphAndAShortExcerpt) {
  const std::string rtf =
      "{\\rtf1\\ansi first\\par A long morning walk\\tab in the rain by the river, then tea at "
      "home while the rain went on and on and on\\par}";
  // The first paragraph holds no "rain", so the match is the first of the two in the second
  // paragraph.
  auto match = findInEntryBytes(rtf, "rain");
  ASSERT_TRUE(match);
  EXPECT_EQ(match->paragraph.substr(match->start, 4), U"rain");
  // The tab sits at 19 and "rain" at [27, 31), so context 10 gives [17, 41): "lk", the tab shown
  // as a blank, then up to "ri". Both ends are cut, so both get "...".
  EXPECT_EQ(excerpt(*match, 10), "...lk in the rain by the ri...");
  // A context of 100 reaches both ends of the paragraph, so no "..." is added; the tab still shows
  // as a blank.
  EXPECT_EQ(excerpt(*match, 100),
            "A long morning walk in the rain by the river, then tea at home while the rain went on "
            "and on and on");
}

TEST(FindInEntry, ExcerptsCountCharactersAndKeepEveryScript) {
  EntryMatch match;
  match.paragraph = U"Łódź Dvořák Ελλάδα\tМосква 東京 😀";
  // Offsets count code points: "Łódź Dvořák " takes 0 to 11, so [12, 18) is the Greek word.
  match.start = 12;
  match.end = 18;
  // Context 3 gives [9, 21): "ák " before the match, then the tab as a blank and "Мо" after it.
  EXPECT_EQ(excerpt(match, 3), "...ák Ελλάδα Мо...");
  // A context of 20 covers the whole paragraph. The emoji at its end is a single code point, so it
  // is counted and kept whole.
  EXPECT_EQ(excerpt(match, 20), "Łódź Dvořák Ελλάδα Москва 東京 😀");
}

// The paragraphs of bytes read into a document of the given memory format.
std::vector<std::string> paragraphs(const std::string& bytes, richtext::TWPMemoryFormat format) {
  richtext::TWPRTFText doc;
  doc.setMemoryFormat(format);
  rtf::TWPRTFTextIo().load(bytes, doc);
  std::vector<std::string> texts;
  // Walks the paragraph chain through its next links, from the first paragraph to the last.
  for (const richtext::TParagraph* p = doc.firstParagraph(); p; p = p->next.get())
    texts.push_back(base::codePointsToCp1252(richtext::TWPRTFText::paragraphText(*p)));
  return texts;
}

// The search reads entries without attributes; the editor keeps them. Both
// must hold the same characters in the same paragraphs.
TEST(FindInEntry, ReadsTheSameTextAsTheEditorsRichDocument) {
  int files = 0;
  for (const char* folder : {"fuzz/corpus/rtf", "richtext/rtf/testdata/corpus", "richtext/rtf/testdata/golden"}) {
    for (const auto& file :
         std::filesystem::recursive_directory_iterator(std::string(VELMORA_SOURCE_DIR) + "/" + folder)) {
      if (!file.is_regular_file()) continue;
      std::ifstream in(file.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(paragraphs(bytes, richtext::TWPMemoryFormat::fmPlainText),
                paragraphs(bytes, richtext::TWPMemoryFormat::fmRichText))
          << file.path();
      ++files;
    }
  }
  // The corpus folders must yield at least 20 files, so a corpus that is moved or empty cannot
  // pass without comparing anything.
  EXPECT_GE(files, 20);
  // A footnote, a picture, and hidden text each hold or hide characters; both memory formats must
  // treat them alike.
  const std::string footnoteAndPicture =
      "{\\rtf1\\ansi a rain{\\footnote\\pard note rain} b {\\pict\\wmetafile8 0102} {\\v hidden} c\\par}";
  EXPECT_EQ(paragraphs(footnoteAndPicture, richtext::TWPMemoryFormat::fmPlainText),
            paragraphs(footnoteAndPicture, richtext::TWPMemoryFormat::fmRichText));
}

class DiaryFolder : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_OK(fs.createFolders("/diary/Entries")); }
  void put(store::Date day, const std::string& rtf) {
    // With no password the RTF is stored as it is. With one, it is enciphered the same way the
    // store deciphers on reading.
    fs.putFile("/diary/Entries/" + store::DateKey(day) + ".VME",
               password.empty() ? rtf : store::encipherBytes(rtf, password));
  }
  store::EntryStore entries() {
    store::EntryStore store(fs, "/diary", store::fixedToday(d(2003, 3, 1)));
    store.setPassword(password);
    return store;
  }

  fs::MemoryFileSystem fs;
  std::string password;
};

TEST_F(DiaryFolder, DaysComeFromOneListingInDateOrderWithinTheRange) {
  // Days are written out of order; 2002-12-31 and 2004-01-01 fall outside the range asked for.
  for (auto day : {d(2003, 2, 10), d(2002, 12, 31), d(2003, 1, 5), d(2004, 1, 1)}) put(day, "x");
  // Files that are not a date key with the .VME ending are not entry days.
  fs.putFile("/diary/Entries/notes.VME", "x");
  fs.putFile("/diary/Entries/20030106.TXT", "x");
  auto days = daysWithEntries(entries().files(), d(2003, 1, 1), d(2003, 12, 31));
  ASSERT_TRUE(days);
  EXPECT_EQ(*days, (std::vector<store::Date>{d(2003, 1, 5), d(2003, 2, 10)}));

  fs::MemoryFileSystem empty;
  // A missing entry folder lists as NotFound, which daysWithEntries turns into an empty list
  // rather than an error.
  auto none = daysWithEntries(store::EntryFiles(empty, "/nowhere"), d(2003, 1, 1), d(2003, 12, 31));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

TEST_F(DiaryFolder, EncipheredEntriesAreSearchedInMemory) {
  password = "Secret";
  put(d(2003, 1, 5), "{\\rtf1\\ansi It was rain\\par}");
  put(d(2003, 1, 6), "{\\rtf1\\ansi dry\\par}");
  auto store = entries();
  auto hit = searchDay(store, d(2003, 1, 5), "RAIN");
  ASSERT_TRUE(hit);
  ASSERT_TRUE(*hit);
  EXPECT_EQ(store::DateKey((*hit)->day), "20030105");
  auto miss = searchDay(store, d(2003, 1, 6), "rain");
  ASSERT_TRUE(miss);
  EXPECT_FALSE(*miss);
  // Only the two enciphered entry files exist after the search.
  EXPECT_EQ(fs.files().size(), 2u);  // no plain copy was written anywhere
}

TEST_F(DiaryFolder, AnEntryTheStoreCannotShowIsPassedOver) {
  password = "pw";
  put(d(2003, 1, 5), "{\\rtf1\\ansi rain\\par}");
  // These bytes are no entry enciphered under "pw", so the store refuses them. The day counts as
  // holding no match, and the status stays OK.
  fs.putFile("/diary/Entries/20030106.VME", std::string("\x9c\x01\xfe\x7f\x00\x13 no entry text", 21));
  put(d(2003, 1, 7), "{\\rtf1\\ansi more rain\\par}");
  const SearchResult result = searchDays(entries(), {d(2003, 1, 5), d(2003, 1, 6), d(2003, 1, 7)}, "rain", 2);
  EXPECT_OK(result.status);
  ASSERT_EQ(result.matches.size(), 2u);
  EXPECT_EQ(store::DateKey(result.matches[1].day), "20030107");
}

TEST_F(DiaryFolder, ManyThreadsFindWhatOneFindsInTheSameOrder) {
  password = "pw";
  std::vector<store::Date> days;
  // Every day of 2002 gets an entry. A day whose count of days since the epoch divides by 7 holds
  // "rain" in italics, which gives 52 of the 365 days.
  for (store::Date day = d(2002, 1, 1); day < d(2003, 1, 1); day = store::nextDay(day)) {
    const unsigned n = static_cast<unsigned>(sys_days(day).time_since_epoch().count());
    put(day, n % 7 == 0 ? "{\\rtf1\\ansi the {\\i rain} fell\\par}" : "{\\rtf1\\ansi sunny\\par}");
    days.push_back(day);
  }
  auto store = entries();
  const SearchResult one = searchDays(store, days, "rain", 1);
  ASSERT_OK(one.status);
  ASSERT_EQ(one.matches.size(), 52u);
  // Each thread count must find the same days in the same order as one thread.
  for (unsigned threads : {2u, 4u, 16u}) {
    const SearchResult many = searchDays(store, days, "rain", threads);
    ASSERT_EQ(many.matches.size(), one.matches.size()) << threads;
    for (size_t i = 0; i < one.matches.size(); ++i) EXPECT_EQ(many.matches[i].day, one.matches[i].day);
  }
}

TEST(UnreadableEntry, EndsTheWalkAfterTheDaysBeforeIt) {
  fs::TestFolder folder;
  fs::RealFileSystem disk;
  const std::string entries = folder.path() + "/Entries/";
  ASSERT_OK(disk.createFolders(entries));
  std::vector<store::Date> days;
  // Day 10 gets no written file; the symlink below stands in its place.
  for (unsigned day = 1; day <= 28; ++day) {
    days.push_back(d(2003, 2, day));
    if (day != 10) {
      ASSERT_OK(fs::replaceFile(disk, entries + store::DateKey(days.back()) + ".VME", "rain"));
    }
  }
  // Lists as a regular file, but every read of it fails, even for root.
  std::filesystem::create_symlink("/proc/self/mem", entries + "20030210.VME");
  store::EntryStore store(disk, folder.path());
  for (unsigned threads : {1u, 2u, 8u}) {
    const SearchResult result = searchDays(store, days, "rain", threads);
    // Only days 1 to 9 come before the unreadable day 10, whatever the thread count. The error
    // from searchDay names that day by its date key.
    EXPECT_EQ(result.matches.size(), 9u) << threads;
    EXPECT_FALSE(result.status.isOk());
    EXPECT_NE(result.status.message().find("20030210"), std::string::npos) << result.status.message();
  }
}

}  // namespace
}  // namespace velmora::search
