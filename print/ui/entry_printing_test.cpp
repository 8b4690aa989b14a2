// Printing days into a PDF file, read back with pdfinfo and pdftotext.
#include "print/ui/entry_printing.h"
#include "platform/base/command_output_testing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "platform/fs/test_folder.h"
#include "print/ui/print_status_form.h"
#include "richtext/widgets/wp_rich_text.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace velmora::printui {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

std::string run(const std::string& command) { return base::testing::commandOutput(command); }

// A word of a PDF page with its box in points, from the paper's top-left corner.
struct Word {
  double xMin, yMin, xMax, yMax;
  std::string text;
};

double attribute(const std::string& tag, const std::string& name) {
  const auto at = tag.find(name + "=\"");
  return at == std::string::npos ? -1 : std::stod(tag.substr(at + name.size() + 2));
}

// The words of every page, as pdftotext -bbox finds them.
std::vector<std::vector<Word>> pageWords(const std::string& pdf) {
  const std::string html = run("pdftotext -bbox '" + pdf + "' -");
  std::vector<std::vector<Word>> pages;
  for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
    if (html.compare(at, 5, "<page") == 0) pages.emplace_back();
    if (html.compare(at, 5, "<word") != 0 || pages.empty()) continue;
    const size_t close = html.find('>', at), end = html.find("</word>", close);
    const std::string tag = html.substr(at, close - at);
    pages.back().push_back({attribute(tag, "xMin"), attribute(tag, "yMin"), attribute(tag, "xMax"),
                            attribute(tag, "yMax"), html.substr(close + 1, end - close - 1)});
  }
  return pages;
}

// The rows of a page, rendered at 72 dots per inch (a row is a point), in
// which the page is dark from x0 to x1 points without a break: ruled lines.
std::vector<int> ruledRows(const std::string& pdf, int page, int x0, int x1) {
  const std::string pgm = run("pdftoppm -gray -r 72 -aa no -aaVector no -f " + std::to_string(page) + " -l " +
                              std::to_string(page) + " '" + pdf + "'");
  int width = 0, height = 0, depth = 0, header = 0;
  if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &width, &height, &depth, &header) != 3) return {};
  const auto pixels = reinterpret_cast<const unsigned char*>(pgm.data() + header + 1);
  std::vector<int> rows;
  for (int y = 0; y < height; ++y) {
    bool dark = true;
    for (int x = x0; x <= x1 && dark; ++x) dark = pixels[y * width + x] < 128;
    if (dark) rows.push_back(y);
  }
  return rows;
}

std::vector<Word> wordsStarting(const std::vector<Word>& words, const std::string& text) {
  std::vector<Word> found;
  for (const Word& word : words) {
    if (word.text.starts_with(text)) found.push_back(word);
  }
  return found;
}

std::string longEntry(int paragraphs) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs24 ";
  for (int i = 1; i <= paragraphs; ++i) rtf += "Paragraph number " + std::to_string(i) + " of a long day.\\par ";
  return rtf + "}";
}

class EntryPrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf()));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setResolution(300);
  }
  std::string pdf() const { return folder.file("out.pdf"); }
  PrintDays days(QDate from, QDate to) {
    return {from, to,
            [this](QDate day) -> std::optional<std::string> {
              const auto it = entries.find(day);
              return it == entries.end() ? std::nullopt : std::optional<std::string>(it->second);
            },
            [this](QDate day) {
              printed.push_back(day);
              return printed.size() < cancelAfter;
            }};
  }
  int pages() {
    const std::string info = run("pdfinfo '" + pdf() + "'");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }
  std::string pageText(int page) {
    return run("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf() + "' -");
  }

  fs::TestFolder folder;
  QPrinter printer{QPrinter::HighResolution};
  richtext::TWPRichText document;
  std::map<QDate, std::string> entries;
  std::vector<QDate> printed;
  size_t cancelAfter = 1000;
};

TEST_F(EntryPrintingTest, SeparateModePrintsOneJobPerEntryWithTheDateOnEveryPage) {
  entries[QDate(2003, 3, 1)] = "{\\rtf1\\ansi A short first day.\\par }";
  entries[QDate(2003, 3, 3)] = "{\\rtf1\\ansi }";  // empty: not printed
  entries[QDate(2003, 3, 4)] = longEntry(120);
  QPrinterTarget target(printer);
  EXPECT_EQ(PrintEntriesSeperate(target, document, days(QDate(2003, 3, 1), QDate(2003, 3, 5))),
            PrintOutcome::Completed);
  ASSERT_TRUE(target.finish());
  EXPECT_EQ(target.jobCount(), 2);
  EXPECT_EQ(printed.size(), 5u);  // every day, printed or not
  const int count = pages();
  ASSERT_GE(count, 3);
  EXPECT_THAT(pageText(1), HasSubstr("Saturday, March 1, 2003"));
  EXPECT_THAT(pageText(1), HasSubstr("A short first day."));
  for (int page = 2; page <= count; ++page) {
    EXPECT_THAT(pageText(page), HasSubstr("Tuesday, March 4, 2003")) << page;
    EXPECT_THAT(pageText(page), Not(HasSubstr("March 1"))) << page;
  }
  EXPECT_THAT(pageText(2), HasSubstr("Paragraph number 1 of a long day."));
  EXPECT_THAT(pageText(count), HasSubstr("Paragraph number 120 of a long day."));
}

// Letter paper at 300 dpi, a quarter inch (75 px) out of the printer's reach
// on every side. The header area runs from the printable top down to the text
// area at 1.3125 in (393 px): the date's top at 75 + 318 / 2 = 234 px (56.16
// pt), its rule at 75 + 318 - 318 / 4 = 314 px (75.36 pt). The text area ends
// 1.25 in above the paper's foot (2924 px, 701.76 pt) and the footer rule lies
// a quarter inch below it (2999 px, 719.76 pt). Both rules span the text width,
// 1 in to 7.5 in (72 to 540 pt).
TEST_F(EntryPrintingTest, SeparateModeHeaderAndRulesStandAtTheirPlaceOnEveryPage) {
  printer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
  entries[QDate(2003, 3, 4)] = longEntry(120);
  QPrinterTarget target(printer);
  ASSERT_EQ(PrintEntriesSeperate(target, document, days(QDate(2003, 3, 4), QDate(2003, 3, 4))),
            PrintOutcome::Completed);
  ASSERT_TRUE(target.finish());
  const auto pages = pageWords(pdf());
  ASSERT_GE(pages.size(), 2u);
  for (size_t page = 0; page < pages.size(); ++page) {
    const auto date = wordsStarting(pages[page], "Tuesday,");
    ASSERT_EQ(date.size(), 1u) << page;
    EXPECT_NEAR(date[0].xMin, 72, 0.5) << page;
    EXPECT_NEAR(date[0].yMin, 56.16, 1.5) << page;
    const auto lines = wordsStarting(pages[page], "Paragraph");
    ASSERT_FALSE(lines.empty()) << page;
    EXPECT_NEAR(lines.front().yMin, 94.32, 1.5) << page;
    EXPECT_LE(lines.back().yMax, 701.76 + 1.5) << page;
    if (page + 1 < pages.size()) {
      EXPECT_GT(lines.back().yMax, 701.76 - 30) << page;  // a full page
    }
    EXPECT_THAT(ruledRows(pdf(), static_cast<int>(page) + 1, 73, 539), ElementsAre(75, 719)) << page;
  }
}

TEST_F(EntryPrintingTest, SeparateModeStopsAfterTheDayWhenCancelledAndPrintsNothingBackwards) {
  entries[QDate(2003, 3, 1)] = "{\\rtf1\\ansi one\\par }";
  entries[QDate(2003, 3, 2)] = "{\\rtf1\\ansi two\\par }";
  {
    QPrinterTarget target(printer);
    EXPECT_EQ(PrintEntriesSeperate(target, document, days(QDate(2003, 3, 2), QDate(2003, 3, 1))),
              PrintOutcome::Completed);
    EXPECT_EQ(target.jobCount(), 0);
  }
  cancelAfter = 1;
  QPrinterTarget target(printer);
  EXPECT_EQ(PrintEntriesSeperate(target, document, days(QDate(2003, 3, 1), QDate(2003, 3, 2))),
            PrintOutcome::Cancelled);
  EXPECT_EQ(target.jobCount(), 1);
  EXPECT_EQ(printed, std::vector<QDate>{QDate(2003, 3, 1)});
}

// Words that open a date heading ("Tuesday," of "Tuesday, April 1, 2003").
std::vector<Word> headings(const std::vector<Word>& words) {
  std::vector<Word> found;
  for (const Word& word : words) {
    if (word.text.size() > 4 && std::isupper(static_cast<unsigned char>(word.text[0])) && word.text.ends_with("day,")) {
      found.push_back(word);
    }
  }
  return found;
}

// Thirty short days merged into one job on Letter paper whose text area runs
// from 1 in (72 pt) to 10 in (720 pt) from the top. Each entry is its heading,
// a line and the empty paragraph after the line's \par: more than half an
// inch and less than three quarters, so Fit ends its band three quarter-inch
// steps (counted up from 10 in) below its top and the next heading follows a
// quarter inch lower, a whole inch after the one before. After the ninth
// nothing is left of the page, so the tenth opens the next one.
TEST_F(EntryPrintingTest, MergedModePacksShortEntriesOnQuarterInchSteps) {
  printer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
  for (int d = 1; d <= 30; ++d) {
    entries[QDate(2003, 4, d)] = "{\\rtf1\\ansi A short day, number " + std::to_string(d) + ".\\par }";
  }
  richtext::TWPRichText loader;
  QPrinterTarget target(printer);
  EXPECT_EQ(PrintEntriesMerged(target, document, loader, days(QDate(2003, 4, 1), QDate(2003, 4, 30))),
            PrintOutcome::Completed);
  ASSERT_TRUE(target.finish());
  EXPECT_EQ(target.jobCount(), 1);
  const auto pages = pageWords(pdf());
  ASSERT_EQ(pages.size(), 4u);
  const size_t perPage[] = {9, 9, 9, 3};
  // Where pdftotext puts the top of a heading drawn at the top margin.
  const double top = headings(pages[0]).front().yMin;
  EXPECT_NEAR(top, 72, 2);
  for (size_t page = 0; page < pages.size(); ++page) {
    const auto heads = headings(pages[page]);
    ASSERT_EQ(heads.size(), perPage[page]) << page;
    for (size_t k = 0; k < heads.size(); ++k) {
      EXPECT_NEAR(heads[k].xMin, 72, 0.5) << page << " " << k;
      EXPECT_NEAR(heads[k].yMin, top + 72.0 * k, 0.3) << page << " " << k;
    }
  }
  std::string all;
  for (int page = 1; page <= 4; ++page) all += pageText(page);
  EXPECT_THAT(all, HasSubstr("Tuesday, April 1, 2003"));
  size_t at = 0;
  for (int d = 1; d <= 30; ++d) {
    at = all.find("A short day, number " + std::to_string(d) + ".", at);
    ASSERT_NE(at, std::string::npos) << d;  // each entry once, in date order
  }
}

// An entry starts on the page only when at least half an inch would remain
// above the area's end (720 pt). The first entry is two or four lines high;
// the ones after it are a heading and a line, less than half an inch, each
// 0.75 in (54 pt) below the one before. After two lines (an inch from the
// first heading to the second) the eleventh short one starts with exactly half
// an inch left, at 684 pt, and is printed there; after four lines (1.25 in)
// the tenth ends with a quarter inch left, and the next opens a new page.
TEST_F(EntryPrintingTest, MergedModeStartsAnEntryOnANewPageWhenLessThanHalfAnInchWouldRemain) {
  printer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
  const struct {
    std::string first;
    double secondHeading;
    size_t onFirstPage;
  } cases[] = {
      {"{\\rtf1\\ansi Line one.\\par Line two.}", 72 + 72, 12},
      {"{\\rtf1\\ansi Line one.\\par Line two.\\par Line three.\\par Line four.}", 72 + 90, 11},
  };
  for (const auto& c : cases) {
    entries.clear();
    entries[QDate(2003, 5, 1)] = c.first;
    for (int d = 2; d <= 20; ++d) entries[QDate(2003, 5, d)] = "{\\rtf1\\ansi A short day.}";
    richtext::TWPRichText loader;
    QPrinterTarget target(printer);
    ASSERT_EQ(PrintEntriesMerged(target, document, loader, days(QDate(2003, 5, 1), QDate(2003, 5, 20))),
              PrintOutcome::Completed);
    ASSERT_TRUE(target.finish());
    const auto pages = pageWords(pdf());
    ASSERT_EQ(pages.size(), 2u) << c.first;
    const auto heads = headings(pages[0]);
    ASSERT_EQ(heads.size(), c.onFirstPage) << c.first;
    const double shift = heads[0].yMin - 72;  // pdftotext's top of a line drawn at y
    EXPECT_NEAR(heads[1].yMin - shift, c.secondHeading, 0.3) << c.first;
    EXPECT_NEAR(heads.back().yMin - shift, c.secondHeading + 54.0 * (heads.size() - 2), 0.3) << c.first;
    EXPECT_GE(720 - (heads.back().yMin - shift), 36 - 0.3) << c.first;
    EXPECT_NEAR(headings(pages[1]).front().yMin - shift, 72, 0.3) << c.first;
  }
}

// Nothing to print, merged: no job at all (a job begun and ended empty would
// put a blank page on the printer).
TEST_F(EntryPrintingTest, MergedModeWithNothingToPrintStartsNoJob) {
  entries[QDate(2003, 3, 2)] = "{\\rtf1\\ansi }";  // empty: not printed
  richtext::TWPRichText loader;
  for (const auto& [from, to] :
       {std::pair{QDate(2003, 3, 1), QDate(2003, 3, 3)}, std::pair{QDate(2003, 3, 3), QDate(2003, 3, 1)}}) {
    QPrinterTarget target(printer);
    EXPECT_EQ(PrintEntriesMerged(target, document, loader, days(from, to)), PrintOutcome::Completed);
    EXPECT_TRUE(target.finish());
    EXPECT_EQ(target.jobCount(), 0);
  }
  EXPECT_EQ(pages(), -1);  // no file
}

// The long entry's rest does not fit above the area's end less a quarter
// inch, so its band keeps the whole area: its lines run down to 10 in (720
// pt) and go on at the top margin (72 pt) of the next page.
TEST_F(EntryPrintingTest, MergedModeContinuesALongEntryOnTheNextPage) {
  printer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
  entries[QDate(2003, 3, 1)] = "{\\rtf1\\ansi A short first day.\\par }";
  entries[QDate(2003, 3, 2)] = longEntry(120);
  richtext::TWPRichText loader;
  QPrinterTarget target(printer);
  EXPECT_EQ(PrintEntriesMerged(target, document, loader, days(QDate(2003, 3, 1), QDate(2003, 3, 2))),
            PrintOutcome::Completed);
  ASSERT_TRUE(target.finish());
  const int count = pages();
  ASSERT_GE(count, 2);
  EXPECT_THAT(pageText(1), HasSubstr("A short first day."));
  EXPECT_THAT(pageText(1), HasSubstr("Sunday, March 2, 2003"));
  EXPECT_THAT(pageText(1), HasSubstr("Paragraph number 1 of a long day."));
  EXPECT_THAT(pageText(count), HasSubstr("Paragraph number 120 of a long day."));
  EXPECT_THAT(pageText(count), Not(HasSubstr("March 2, 2003")));  // no heading again on later pages
  const auto words = pageWords(pdf());
  const double shift = headings(words[0]).front().yMin - 72;  // pdftotext's top of a line drawn at y
  const auto first = wordsStarting(words[0], "Paragraph"), next = wordsStarting(words[1], "Paragraph");
  const double pitch = first[1].yMin - first[0].yMin;
  EXPECT_LE(first.back().yMin - shift + pitch, 720 + 0.3);
  EXPECT_GT(first.back().yMin - shift + pitch, 720 - pitch);
  EXPECT_NEAR(next.front().yMin - shift, 72, 0.3);
}

// The status window prints when it is shown, says "Printed " with every day
// and "Completed" at the end; its button then reads "OK" and closes it.
TEST_F(EntryPrintingTest, TheStatusWindowPrintsAndCompletes) {
  entries[QDate(2003, 3, 1)] = "{\\rtf1\\ansi one\\par }";
  QPrinterTarget target(printer);
  TPrintStatusForm form(target, days(QDate(2003, 3, 1), QDate(2003, 3, 2)), false, "M/d/yyyy");
  EXPECT_EQ(form.windowTitle(), "Print Status");
  EXPECT_EQ(form.printerstatus->text(), "Printing");
  QStringList seen;
  QTimer poll;  // the user presses the button once the run has ended
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (form.CancelButton->text() != "OK") return;
    poll.stop();
    seen << form.printerstatus->text() << form.CancelButton->text();
    form.CancelButton->click();
  });
  poll.start(5);
  form.exec();
  EXPECT_EQ(seen, (QStringList{"Completed", "OK"}));
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(target.jobCount(), 1);
}

// Cancel pressed while a day prints stops the run after that day.
TEST_F(EntryPrintingTest, CancelInTheStatusWindowStopsAfterTheCurrentDay) {
  for (int d = 1; d <= 5; ++d) entries[QDate(2003, 3, d)] = "{\\rtf1\\ansi a day\\par }";
  QPrinterTarget target(printer);
  PrintDays range = days(QDate(2003, 3, 1), QDate(2003, 3, 5));
  TPrintStatusForm* shown = nullptr;
  range.readEntry = [&](QDate day) -> std::optional<std::string> {
    // The user's click, handled while the window catches up after the day.
    if (day == QDate(2003, 3, 2)) QTimer::singleShot(0, shown, [&] { shown->CancelButton->click(); });
    return entries[day];
  };
  TPrintStatusForm form(target, range, false, "M/d/yyyy");
  shown = &form;
  EXPECT_EQ(form.exec(), QDialog::Rejected);
  EXPECT_EQ(form.printerstatus->text(), "Cancelled");
  EXPECT_EQ(target.jobCount(), 2);
  EXPECT_TRUE(form.cancelled());
}

}  // namespace
}  // namespace velmora::printui
