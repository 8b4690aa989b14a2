// The diary window end to end, with a fixed "today" and a temporary diary.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/date_bridge.h"
#include "app/main_screen.h"
#include "platform/fs/real_file_system.h"
#include "platform/widgets/modal_answerer.h"
#include "store/core/entry_cipher.h"
#include "store/core/password_scramble.h"

namespace velmora::app {
namespace {

using platformui::ModalAnswerer;

std::string firstParagraph(TMainScreen& w) {
  return richtext::TWPRTFText::paragraphText(*w.WPRichText1->Document().paragraphAt(0));
}

class DiaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    writeFile("VM.INI", "[Opening Screen]\nshow=0\n");
  }

  void writeFile(const QString& name, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(dir() + name).path());
    QFile f(dir() + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray readFile(const QString& name) {
    QFile f(dir() + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool exists(const QString& name) { return QFile::exists(dir() + name); }
  QString dir() const { return folder.path() + "/"; }

  void setPassword(const std::string& password) {
    fs::RealFileSystem real;
    ASSERT_TRUE(store::writeStoredPassword(real, dir().toStdString(), password));
  }

  TMainScreen& open(QDate today) {
    window = std::make_unique<TMainScreen>(DiarySetting{dir(), store::fixedToday(toDate(today))});
    EXPECT_TRUE(window->FormCreate());
    window->show();
    QApplication::processEvents();
    return *window;
  }

  void type(const char* text) { QTest::keyClicks(window->WPRichText1, text); }
  bool pending() const { return !window->SaveButton->isHidden() && !window->CancelButton->isHidden(); }

  QTemporaryDir folder;
  std::unique_ptr<TMainScreen> window;
};

TEST_F(DiaryTest, TypingThenNextWritesTheDayAndShowsTheNext) {
  auto& w = open(QDate(2003, 3, 3));
  EXPECT_FALSE(pending());
  type("Dear diary");
  EXPECT_TRUE(pending());
  w.NextButtonClick();
  EXPECT_TRUE(readFile("Entries/20030303.VME").startsWith("{\\rtf1"));
  EXPECT_TRUE(readFile("Entries/20030303.VME").contains("Dear diary"));
  EXPECT_EQ(w.DateLabel->text(), "Tuesday, March 4, 2003");
  EXPECT_FALSE(pending());
  w.PriorButtonClick();
  EXPECT_TRUE(w.EntryExists);
  EXPECT_EQ(firstParagraph(w), "Dear diary");
  EXPECT_FALSE(pending());  // loading never shows Save and Cancel
}

TEST_F(DiaryTest, WithAPasswordTheEntryIsEncipheredAndNoPlainFileRemains) {
  setPassword("Secret");
  auto& w = open(QDate(2003, 3, 3));
  EXPECT_EQ(w.CurrentPassword, "Secret");
  type("private words");
  w.NextButtonClick();
  const QByteArray stored = readFile("Entries/20030303.VME");
  EXPECT_FALSE(stored.contains("private"));
  const std::string plain = store::decipherBytes(stored.toStdString(), "Secret");
  EXPECT_NE(plain.find("private words"), std::string::npos);
  EXPECT_FALSE(exists("Eraseme.rtf"));
  w.PriorButtonClick();
  EXPECT_EQ(firstParagraph(w), "private words");
}

TEST_F(DiaryTest, SavingAnEmptiedEntryDeletesItsFile) {
  writeFile("Entries/20030301.VME", "{\\rtf1\\ansi old text\\par}");
  auto& w = open(QDate(2003, 3, 1));
  ASSERT_TRUE(w.EntryExists);
  w.WPRichText1->SelectAll();
  QTest::keyClick(w.WPRichText1, Qt::Key_Delete);
  ASSERT_TRUE(pending());
  w.SaveButtonClick();
  EXPECT_FALSE(exists("Entries/20030301.VME"));
  EXPECT_FALSE(w.EntryExists);
  w.FirstButtonClick();
  EXPECT_EQ(w.CurrentDate, QDate(2003, 3, 1));  // today: no entry before it any more
}

TEST_F(DiaryTest, TypingAndDeletingEverythingOnANewDayWritesNothing) {
  auto& w = open(QDate(2003, 3, 3));
  type("abc");
  for (int i = 0; i < 3; ++i) QTest::keyClick(w.WPRichText1, Qt::Key_Backspace);
  ASSERT_TRUE(pending());
  w.SaveButtonClick();
  EXPECT_FALSE(exists("Entries/20030303.VME"));
  EXPECT_FALSE(pending());
}

TEST_F(DiaryTest, DeleteEntryAsksAndCancelBringsTheEntryBack) {
  writeFile("Entries/20030303.VME", "{\\rtf1\\ansi kept\\par}");
  auto& w = open(QDate(2003, 3, 3));
  {
    ModalAnswerer answers;
    answers.then(ModalAnswerer::reject());
    w.DeleteEntry1Click();
    EXPECT_EQ(answers.seen(), QStringList({"Delete this entry?"}));
  }
  EXPECT_FALSE(pending());
  EXPECT_FALSE(w.WPRichText1->IsEmpty());
  {
    ModalAnswerer answers;
    w.DeleteEntry1Click();
  }
  EXPECT_TRUE(w.WPRichText1->IsEmpty());
  EXPECT_TRUE(pending());
  w.CancelButtonClick();
  EXPECT_EQ(firstParagraph(w), "kept");
  EXPECT_FALSE(pending());
  EXPECT_TRUE(exists("Entries/20030303.VME"));
}

TEST_F(DiaryTest, MovingBetweenDays) {
  writeFile("Entries/20040105.VME", "{\\rtf1 a\\par}");
  writeFile("Entries/20040310.VME", "{\\rtf1 b\\par}");
  auto& w = open(QDate(2004, 3, 1));
  w.PriorButtonClick();
  EXPECT_EQ(w.CurrentDate, QDate(2004, 2, 29));
  w.FirstButtonClick();
  EXPECT_EQ(w.CurrentDate, QDate(2004, 1, 5));
  w.LastButtonClick();
  EXPECT_EQ(w.CurrentDate, QDate(2004, 3, 10));
  w.BitBtn1Click();
  EXPECT_EQ(w.CurrentDate, QDate(2004, 3, 1));
  w.WPRichText1->setFocus();
  QTest::keyClick(w.WPRichText1, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(w.CurrentDate, QDate(2004, 3, 2));
  QTest::keyClick(w.WPRichText1, Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(w.CurrentDate, QDate(2004, 3, 2));
  QTest::keyClick(w.WPRichText1, Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(w.CurrentDate, QDate(2004, 3, 1));
}

TEST_F(DiaryTest, TabDeleteAndPasteAlwaysShowSaveAndCancel) {
  auto& w = open(QDate(2003, 3, 3));
  struct Key { Qt::Key key; Qt::KeyboardModifiers mods; };
  QApplication::clipboard()->clear();
  for (const Key k : {Key{Qt::Key_Tab, Qt::NoModifier}, Key{Qt::Key_Delete, Qt::NoModifier},
                      Key{Qt::Key_V, Qt::ControlModifier}}) {
    w.CancelButtonClick();
    ASSERT_FALSE(pending());
    QTest::keyClick(w.WPRichText1, k.key, k.mods);
    EXPECT_TRUE(pending()) << k.key;
  }
}

TEST_F(DiaryTest, CtrlSInTheEditorSavesOnce) {
  auto& w = open(QDate(2003, 3, 3));
  type("x");
  w.WPRichText1->setFocus();
  QTest::keyClick(w.WPRichText1, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(exists("Entries/20030303.VME"));
  EXPECT_FALSE(pending());
}

TEST_F(DiaryTest, DefaultFontColourMapsToTheHighestMatchingIndex) {
  auto& w = open(QDate(2003, 3, 3));
  EXPECT_EQ(w.ColourIndexOf(0x030201), 0);  // RGB(1,2,3): not a standard colour
  EXPECT_EQ(w.ColourIndexOf(0), 15);         // black is entry 0 and entry 15
  EXPECT_EQ(w.ColourIndexOf(0x0000FF), 1);   // red
}

}  // namespace
}  // namespace velmora::app
