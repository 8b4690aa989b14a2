/*
 * Drives the configuration dialog without opening a file dialog. Each test clicks a button and
 * then checks the clipboard, the files of an in-memory FileSystem and the texts of the message
 * boxes that a ModalAnswerer takes over. SaveDialog1 is replaced in every save test. The last test
 * makes each file-system call of a save fail in turn and checks that the earlier report on disk
 * survives every failure.
 */
#include "sysinfo/ui/configuration_info.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "platform/base/status_testing.h"
#include "platform/fs/failing_file_system.h"
#include "platform/fs/memory_file_system.h"
#include "platform/widgets/modal_answerer.h"
#include "sysinfo/core/configuration_report.h"

namespace velmora::sysinfoui {
namespace {

// The report lines hold tabs and empty lines, so the tests can see that neither is altered on
// display or on save.
const std::vector<std::string> kReport = {"Saturday, December 12, 2026",
                                          "",
                                          "[Product]",
                                          "Program:     \tVelmora!",
                                          "Version:     \t2.9k",
                                          "",
                                          "[VM.INI]",
                                          "",
                                          "IconShowing :\t0"};

class ConfigurationInfoTest : public ::testing::Test {
 protected:
  // The save writes into /diary, so the folder is created before each test.
  void SetUp() override { ASSERT_OK(files.createFolders("/diary")); }
  fs::MemoryFileSystem files;
  // files is declared first and so built first, which keeps the dialog's reference to the file
  // system valid.
  TConfigurationInfo dialog{kReport, "/diary/", files};
};

TEST_F(ConfigurationInfoTest, ShowsTheReportUnwrappedWithItsTabs) {
  EXPECT_EQ(dialog.windowTitle(), "Configuration Information");
  // The lines are joined by '\n', with no newline after the last one.
  EXPECT_EQ(dialog.Memo1->toPlainText().toStdString(),
            "Saturday, December 12, 2026\n\n[Product]\n"
            "Program:     \tVelmora!\nVersion:     \t2.9k\n\n"
            "[VM.INI]\n\nIconShowing :\t0");
  EXPECT_EQ(dialog.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_FALSE(dialog.Memo1->tabChangesFocus());
  EXPECT_TRUE(dialog.Label1->text().contains("\"Copy to Clipboard\""));
  EXPECT_TRUE(dialog.Button2->isDefault());
}

TEST_F(ConfigurationInfoTest, CopyPutsTheReportOnTheClipboardAndSaysSo) {
  // The answerer is created before the click, so it answers the message box that the click opens.
  platformui::ModalAnswerer answerer;
  dialog.Button1->click();
  EXPECT_EQ(QApplication::clipboard()->text(), dialog.Memo1->toPlainText());
  EXPECT_EQ(answerer.seen(), QStringList{"Information copied to Windows clipboard"});
}

TEST_F(ConfigurationInfoTest, SaveAsWritesExactlyTheLinesShown) {
  QString proposed;
  // Records the proposed path and answers with another name, so the test sees both what is
  // proposed and that the answer is the path used.
  dialog.SaveDialog1 = [&](const QString& p) {
    proposed = p;
    return QString("/diary/report.TXT");
  };
  // What the user typed into the report is saved too: the file is what is shown.
  dialog.Memo1->moveCursor(QTextCursor::End);
  dialog.Memo1->insertPlainText("\nPrinter jams on page 2");
  platformui::ModalAnswerer answerer;
  dialog.Button3->click();
  EXPECT_EQ(proposed, "/diary/ConfigInfo.txt");
  std::vector<std::string> lines = kReport;
  lines.push_back("Printer jams on page 2");
  const auto saved = files.readFile("/diary/report.TXT");
  ASSERT_TRUE(saved.isOk()) << answerer.seen().join("|").toStdString();
  // reportText is the core's text for a list of lines; the saved file must equal it for the shown
  // lines plus the typed one.
  EXPECT_EQ(*saved, sysinfo::reportText(lines));
  EXPECT_EQ(answerer.seen(), QStringList{"Information was saved as: /diary/report.TXT"});
}

TEST_F(ConfigurationInfoTest, CancelledSaveWritesNothing) {
  files.putFile("/diary/ConfigInfo.txt", "old");
  // An empty answer stands for a cancelled dialog.
  dialog.SaveDialog1 = [](const QString&) { return QString(); };
  platformui::ModalAnswerer answerer;
  dialog.Button3->click();
  // The existing file is untouched, and no box appeared.
  EXPECT_EQ(*files.readFile("/diary/ConfigInfo.txt"), "old");
  EXPECT_TRUE(answerer.seen().isEmpty());
}

TEST(ConfigurationInfoSave, AFailedSaveIsReportedAndKeepsThePreviousFile) {
  fs::MemoryFileSystem disk;
  disk.putFile("/diary/ConfigInfo.txt", "previous report\n");
  int calls = 0;
  {
    // A first save against a scratch file system only counts the calls a full save makes; the
    // block ends the dialog before the file system it refers to.
    fs::MemoryFileSystem scratch;
    ASSERT_OK(scratch.createFolders("/diary"));
    fs::FailingFileSystem counting(scratch, 0);
    TConfigurationInfo dialog(kReport, "/diary/", counting);
    dialog.SaveDialog1 = [](const QString& proposed) { return proposed; };
    platformui::ModalAnswerer answerer;
    dialog.Button3->click();
    calls = counting.callCount();
  }
  // At least four calls are needed for the loop to exercise several steps of the save.
  ASSERT_GE(calls, 4);
  // Each call up to the rename fails in turn: creating, writing, flushing, closing, renaming.
  for (int call = 1; call < calls; ++call) {
    // call runs from 1 to calls - 1, so each counted call but the last is made to fail with a full
    // disk.
    fs::FailingFileSystem failing(disk, call, fs::Fault::NoSpace);
    TConfigurationInfo dialog(kReport, "/diary/", failing);
    dialog.SaveDialog1 = [](const QString& proposed) { return proposed; };
    platformui::ModalAnswerer answerer;
    dialog.Button3->click();
    ASSERT_EQ(answerer.seen().size(), 1) << call;
    EXPECT_TRUE(answerer.seen().front().startsWith("The information could not be saved: ")) << call;
    // The shared disk keeps its earlier report after every failed attempt.
    EXPECT_EQ(*disk.readFile("/diary/ConfigInfo.txt"), "previous report\n") << call;
  }
}

}  // namespace
}  // namespace velmora::sysinfoui
