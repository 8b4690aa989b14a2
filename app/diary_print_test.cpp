// File > Print in the diary window, on a machine without printers: the
// entries go into a PDF file the user names.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>

#include "app/diary_test_support.h"
#include "platform/base/command_output_testing.h"
#include "platform/qt/printers.h"
#include "platform/widgets/modal_answerer.h"
#include "print/ui/print_options.h"
#include "print/ui/print_status_form.h"
#include "store/core/entry_cipher.h"

namespace velmora::app {
namespace {

using platformui::ModalAnswerer;

// Returns the text that the pdftotext command extracts from the PDF, in layout mode, written to
// standard output ("-"); the command must be installed for the test to pass.
std::string pdfText(const QString& pdf) {
  return base::testing::commandOutput("pdftotext -layout '" + pdf.toStdString() + "' -");
}

using PrintTest = DiaryWindowTest;

TEST_F(PrintTest, WithoutPrintersAProtectedRangeIsPrintedMergedIntoAPdfFile) {
  // With the program's printer list empty, Print takes the "No printers installed" path and offers
  // a PDF file instead.
  platformqt::programPrinters().clear();
  setPassword("Secret");
  writeFile("Entries/20030301.VME",
            QByteArray::fromStdString(store::encipherBytes("{\\rtf1\\ansi first of March\\par}", "Secret")));
  writeFile("Entries/20030302.VME",
            QByteArray::fromStdString(store::encipherBytes("{\\rtf1\\ansi second of March\\par}", "Secret")));
  auto& w = open(QDate(2003, 3, 3));
  const QString pdf = dir() + "Velmora.pdf";  // the name offered
  QString finalStatus;
  ModalAnswerer answers;
  answers.then(ModalAnswerer::accept());  // "No printers installed"
  answers.then(ModalAnswerer::accept());  // print to a PDF file instead: Yes
  answers.then([&](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_TRUE(files);
    // The file dialog opens with the offered name already selected, and the answer accepts it
    // unchanged.
    EXPECT_EQ(files->selectedFiles(), QStringList{pdf});
    static_cast<QDialog*>(files)->accept();
  });
  answers.then([](QWidget* dialog) {
    auto* options = qobject_cast<printui::TPrintOptions*>(dialog);
    ASSERT_TRUE(options);
    // From is set to 3/1/2003. The To date is left as the dialog gives it, and the days are merged
    // into one document.
    options->PrintRangeOfDates->click();
    options->DateEditFrom->setText("3/1/2003");
    options->MergePages->click();
    options->OKButton->click();
  });
  answers.then([&](QWidget* dialog) {
    auto* status = qobject_cast<printui::TPrintStatusForm*>(dialog);
    ASSERT_TRUE(status);
    // The status form is shown while printing runs. A 5 ms timer, owned by the form so it goes
    // when the form is deleted, polls until the Cancel button's caption turns to "OK". It then
    // records the status text and closes the form.
    auto* poll = new QTimer(status);
    QObject::connect(poll, &QTimer::timeout, status, [status, poll, &finalStatus] {
      if (status->CancelButton->text() != "OK") return;
      poll->stop();
      finalStatus = status->printerstatus->text();
      status->CancelButton->click();
    });
    poll->start(5);
  });
  ASSERT_TRUE(w.menuAction("PrintNowClick")->isEnabled());
  w.menuAction("PrintNowClick")->trigger();
  // seen() indices: 0 the no-printers notice, 1 the PDF question, 2 the file dialog, 3 Print
  // Options, 4 Print Status.
  EXPECT_EQ(answers.seen().value(0), "No printers installed");
  EXPECT_EQ(answers.seen().value(3), "Print Options");
  EXPECT_EQ(answers.seen().value(4), "Print Status");
  EXPECT_EQ(finalStatus, "Completed");
  const std::string text = pdfText(pdf);
  // 1 March 2003 is a Saturday. On failure the whole extracted text is printed, so a missing
  // heading can be diagnosed.
  EXPECT_NE(text.find("Saturday, March 1, 2003"), std::string::npos) << text;
  EXPECT_NE(text.find("first of March"), std::string::npos);
  EXPECT_NE(text.find("second of March"), std::string::npos);
  EXPECT_FALSE(exists("Eraseme.rtf"));
}

}  // namespace
}  // namespace velmora::app
