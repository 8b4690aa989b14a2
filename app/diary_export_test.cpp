// File > Export to RTF in the diary window.
#include <QLineEdit>
#include <QRadioButton>

#include "app/diary_test_support.h"
#include "calendar/ui/date_selector.h"
#include "platform/widgets/modal_answerer.h"
#include "print/ui/save_options.h"
#include "store/core/entry_cipher.h"

namespace velmora::app {
namespace {

using platformui::ModalAnswerer;

using ExportTest = DiaryWindowTest;

// Pending changes are saved first; the range picked with the calendar button
// is exported deciphered; the summary names the count and the folder.
TEST_F(ExportTest, ARangeOfAProtectedDiaryIsExportedDecipheredWithASummary) {
  // setPassword stores "Secret" as the diary's password, so the entries written below with
  // encipherBytes under the same password open normally, and the export is expected to write their
  // plain RTF and not the enciphered bytes.
  setPassword("Secret");
  const std::string march1 = "{\\rtf1\\ansi first of March\\par}";
  writeFile("Entries/20030301.VME", QByteArray::fromStdString(store::encipherBytes(march1, "Secret")));
  // 1 April lies outside the range chosen below (1 to 31 March), so the check that 20030401.RTF
  // does not exist shows the To date is kept.
  writeFile("Entries/20030401.VME", QByteArray::fromStdString(store::encipherBytes("{\\rtf1 April}", "Secret")));
  auto& w = open(QDate(2003, 3, 3));
  // The typed text on 3 March is still unsaved when Export is chosen; the test expects it saved
  // first, both in the calendar marks and in 20030303.RTF.
  type("typed today");
  QTemporaryDir out;
  const QString outFolder = out.path() + "/";
  // Each then() answers the next modal dialog in the order it opens. The date selector opens from
  // inside the options dialog's CalendarFrom click, so it is the second answer.
  ModalAnswerer answers;
  answers.then([&](QWidget* dialog) {
    auto* options = qobject_cast<printui::TSaveOptions*>(dialog);
    ASSERT_TRUE(options);
    // The From date starts at the day shown, 3 March 2003, written in the US form that SetUp's
    // locale gives.
    EXPECT_EQ(options->DateEditFrom->text(), "3/3/2003");
    options->PrintRangeOfDates->click();
    options->CalendarFrom->click();  // answered below
    options->DateEditTo->setText("3/31/2003");
    options->setDirectory(out.path());
    options->OKButton->click();
  });
  answers.then([](QWidget* dialog) {
    auto* selector = qobject_cast<calendarui::TDateSelector*>(dialog);
    ASSERT_TRUE(selector);
    // Marked days are 1 (the file on disk) and 3. The 3 is there only if the typed entry was saved
    // before the dialogs opened.
    EXPECT_EQ(selector->marks().days(), (std::vector<std::string>{"1", "3"}));
    selector->Calendar->setSelectedDate(QDate(2003, 3, 1));
    selector->OKButton->click();
  });
  ASSERT_TRUE(w.menuAction("Export1Click")->isEnabled());
  w.menuAction("Export1Click")->trigger();
  // The summary counts 2 files, for 1 and 3 March. It ends with the chosen folder plus a trailing
  // '/'.
  EXPECT_EQ(answers.seen(), (QStringList{"Export Options (Export to RTF Format)", "Select Date",
                                         "Saved 2 file(s) as Rich Text Format (RTF)\nto directory: " + outFolder}));
  QFile first(outFolder + "20030301.RTF");
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  EXPECT_EQ(first.readAll().toStdString(), march1);
  QFile today(outFolder + "20030303.RTF");
  ASSERT_TRUE(today.open(QIODevice::ReadOnly));
  EXPECT_TRUE(today.readAll().contains("typed today"));
  EXPECT_FALSE(QFile::exists(outFolder + "20030401.RTF"));
  EXPECT_FALSE(exists("Eraseme.rtf"));
  // Exporting leaves the window on the same day, with the typed text still shown.
  EXPECT_EQ(w.CurrentDate, QDate(2003, 3, 3));
  EXPECT_NE(shownText().find("typed today"), std::string::npos);
}

// A first run cancels the options dialog, so only its title is seen and no summary follows. A
// second run accepts the defaults: the current entry only, into the program folder. No entry
// exists for 3 March, so 0 files are reported.
TEST_F(ExportTest, CurrentEntryOnlyIntoTheProgramFolderAndCancel) {
  auto& w = open(QDate(2003, 3, 3));
  {
    ModalAnswerer answers;
    answers.then(ModalAnswerer::reject());
    w.Export1Click();
    EXPECT_EQ(answers.seen(), QStringList{"Export Options (Export to RTF Format)"});
  }
  ModalAnswerer answers;  // the dialog opens on the program folder; OK as it stands
  w.Export1Click();
  EXPECT_EQ(answers.seen(), (QStringList{"Export Options (Export to RTF Format)",
                                         "Saved 0 file(s) as Rich Text Format (RTF)\nto directory: " + dir()}));
}

}  // namespace
}  // namespace velmora::app
