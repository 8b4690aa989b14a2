// Printing days into a PDF file, read back with pdfinfo and pdftotext.
#include "print/ui/entry_printing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>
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

using ::testing::HasSubstr;
using ::testing::Not;

std::string run(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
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

// Thirty short days share pages, each under its heading; the merged run is
// one job.
TEST_F(EntryPrintingTest, MergedModePacksShortEntriesOntoFewPages) {
  for (int d = 1; d <= 30; ++d) {
    entries[QDate(2003, 4, d)] = "{\\rtf1\\ansi A short day, number " + std::to_string(d) + ".\\par }";
  }
  richtext::TWPRichText loader;
  QPrinterTarget target(printer);
  EXPECT_EQ(PrintEntriesMerged(target, document, loader, days(QDate(2003, 4, 1), QDate(2003, 4, 30))),
            PrintOutcome::Completed);
  ASSERT_TRUE(target.finish());
  EXPECT_EQ(target.jobCount(), 1);
  const int count = pages();
  EXPECT_GE(count, 2);
  EXPECT_LE(count, 6);
  std::string all;
  for (int page = 1; page <= count; ++page) {
    const std::string text = pageText(page);
    int onPage = 0;
    for (size_t at = text.find("A short day"); at != std::string::npos; at = text.find("A short day", at + 1)) ++onPage;
    EXPECT_GT(onPage, 1) << page;
    std::printf("page %d: %d entries\n", page, onPage);
    all += text;
  }
  EXPECT_THAT(pageText(1), HasSubstr("Tuesday, April 1, 2003"));
  size_t at = 0;
  for (int d = 1; d <= 30; ++d) {
    at = all.find("A short day, number " + std::to_string(d) + ".", at);
    ASSERT_NE(at, std::string::npos) << d;  // each entry once, in date order
  }
}

TEST_F(EntryPrintingTest, MergedModeContinuesALongEntryOnTheNextPage) {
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
