// The diary window end to end, with a fixed "today" and a temporary diary.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/default_font_dialog.h"
#include "app/diary_test_support.h"
#include "platform/base/cp1252.h"
#include "platform/fs/real_file_system.h"
#include "platform/widgets/modal_answerer.h"
#include "store/core/diary_protection.h"
#include "store/core/entry_cipher.h"
#include "store/core/password_scramble.h"
#include "store/core/sealed_entry.h"

namespace velmora::app {
namespace {

using platformui::ModalAnswerer;

// Converts paragraph 0's code points to CP-1252 so tests can compare with plain literals. It
// dereferences paragraphAt(0) unchecked, so the document must have a first paragraph.
std::string firstParagraph(TMainScreen& w) {
  return base::codePointsToCp1252(richtext::TWPRTFText::paragraphText(*w.WPRichText1->Document().paragraphAt(0)));
}

using DiaryTest = DiaryWindowTest;

TEST_F(DiaryTest, TypingThenNextWritesTheDayAndShowsTheNext) {
  auto& w = open(QDate(2003, 3, 3));
  EXPECT_FALSE(pending());
  type("Dear diary");
  EXPECT_TRUE(pending());
  // Next saves the pending text before it moves, so the file exists once the next day is shown.
  w.NextButtonClick();
  // No password is set, so the entry is stored as plain RTF.
  EXPECT_TRUE(readFile("Entries/20030303.VME").startsWith("{\\rtf1"));
  EXPECT_TRUE(readFile("Entries/20030303.VME").contains("Dear diary"));
  EXPECT_EQ(w.DateLabel->text(), "Tuesday, March 4, 2003");
  EXPECT_FALSE(pending());
  // Prior loads the saved file again, so the paragraph check reads what was written, not what was
  // typed.
  w.PriorButtonClick();
  EXPECT_TRUE(w.EntryExists);
  EXPECT_EQ(firstParagraph(w), "Dear diary");
  EXPECT_FALSE(pending());  // loading never shows Save and Cancel
}

TEST_F(DiaryTest, WithAPasswordTheEntryIsEncipheredAndNoPlainFileRemains) {
  // The password is put in place before the window opens, so the window starts with it as
  // CurrentPassword.
  setPassword("Secret");
  auto& w = open(QDate(2003, 3, 3));
  EXPECT_EQ(w.preferences.CurrentPassword, "Secret");
  type("private words");
  w.NextButtonClick();
  const QByteArray stored = readFile("Entries/20030303.VME");
  EXPECT_FALSE(stored.contains("private"));
  // Deciphering with the same password recovers the RTF, so the words are in the file only in
  // enciphered form.
  const std::string plain = store::decipherBytes(stored.toStdString(), "Secret");
  EXPECT_NE(plain.find("private words"), std::string::npos);
  EXPECT_FALSE(exists("Eraseme.rtf"));
  w.PriorButtonClick();
  EXPECT_EQ(firstParagraph(w), "private words");
}

TEST_F(DiaryTest, TheDaysEntryIsLaidOutAtThePagesWidthBeforeTheWindowIsShown) {
  // Laid out in a sliver of the page first, a long entry took many times the
  // memory of its text. Showing the window may still move the page's edge by
  // a few pixels (a scroll bar at most).
  writeFile("Entries/20030303.VME", "{\\rtf1 Dear diary, a short day.\\par}");
  // The window is shown only afterwards, so layoutWidth here is the width set before the first
  // show.
  auto& w = create(QDate(2003, 3, 3));
  const int laidOut = w.WPRichText1->Layout().layoutWidth();
  w.show();
  QApplication::processEvents();
  // 20 pixels leaves room for a scroll bar that may appear when the window is shown.
  EXPECT_NEAR(laidOut, w.WPRichText1->Layout().layoutWidth(), 20);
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
  // EntryExists follows the file, so it turns false once the emptied entry is saved.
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
  // Text that ends up empty counts as no entry, so no file is written for the new day.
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
    // Rejecting the question leaves the entry and its text as they were.
    EXPECT_EQ(answers.seen(), QStringList({"Delete this entry?"}));
  }
  EXPECT_FALSE(pending());
  EXPECT_FALSE(w.WPRichText1->IsEmpty());
  {
    ModalAnswerer answers;
    // This time the question is answered so that the delete goes ahead. The editor empties and a
    // change is pending, but the file is not touched yet.
    w.DeleteEntry1Click();
  }
  EXPECT_TRUE(w.WPRichText1->IsEmpty());
  EXPECT_TRUE(pending());
  // Cancel reloads the entry from its untouched file, undoing the delete.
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
  // 2004 is a leap year, so the day before March 1 is February 29.
  EXPECT_EQ(w.CurrentDate, QDate(2004, 2, 29));
  w.FirstButtonClick();
  // First and Last jump to the earliest and latest entry files, passing over days without entries.
  EXPECT_EQ(w.CurrentDate, QDate(2004, 1, 5));
  w.LastButtonClick();
  EXPECT_EQ(w.CurrentDate, QDate(2004, 3, 10));
  w.BitBtn1Click();
  // BitBtn1 brings the diary back to the fixed today, March 1.
  EXPECT_EQ(w.CurrentDate, QDate(2004, 3, 1));
  w.WPRichText1->setFocus();
  QTest::keyClick(w.WPRichText1, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(w.CurrentDate, QDate(2004, 3, 2));
  QTest::keyClick(w.WPRichText1, Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
  // With Shift added, Ctrl+PageDown does not change the day.
  EXPECT_EQ(w.CurrentDate, QDate(2004, 3, 2));
  QTest::keyClick(w.WPRichText1, Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(w.CurrentDate, QDate(2004, 3, 1));
}

TEST_F(DiaryTest, TabDeleteAndPasteAlwaysShowSaveAndCancel) {
  auto& w = open(QDate(2003, 3, 3));
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  };
  // The clipboard is emptied, so Ctrl+V inserts nothing; it must still mark the entry changed.
  QApplication::clipboard()->clear();
  for (const Key k :
       {Key{Qt::Key_Tab, Qt::NoModifier}, Key{Qt::Key_Delete, Qt::NoModifier}, Key{Qt::Key_V, Qt::ControlModifier}}) {
    // Cancel before each key clears the previous key's change, so each key is judged on its own.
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
  // One Ctrl+S leaves the file written and nothing pending.
  EXPECT_TRUE(exists("Entries/20030303.VME"));
  EXPECT_FALSE(pending());
}

TEST_F(DiaryTest, DefaultFontColourMapsToTheHighestMatchingIndex) {
  auto& w = open(QDate(2003, 3, 3));
  EXPECT_EQ(w.colourIndexOf(0x030201), 0);  // RGB(1,2,3): not a standard colour
  EXPECT_EQ(w.colourIndexOf(0), 15);        // black is entry 0 and entry 15
  EXPECT_EQ(w.colourIndexOf(0x0000FF), 1);  // red
}

}  // namespace
}  // namespace velmora::app

namespace velmora::app {
namespace {

class OldDiaryTest : public DiaryTest {
 protected:
  void copyOldTable(bool withMemo, const QString& table = "foxpro_three_days") {
    // VELMORA_XBASE_TESTDATA names the test data folder. Each table folder in it holds VELMORA.DBF
    // and, for some tests, VELMORA.FPT.
    const QString from = QString(VELMORA_XBASE_TESTDATA) + "/" + table + "/";
    ASSERT_TRUE(QFile::copy(from + "VELMORA.DBF", dir() + "VELMORA.DBF"));
    if (withMemo) {
      ASSERT_TRUE(QFile::copy(from + "VELMORA.FPT", dir() + "VELMORA.FPT"));
    }
  }
  bool create() {
    // Assigning window destroys any earlier window first, so each start is fresh and on the fixed
    // day 2003-03-03.
    window = std::make_unique<TMainScreen>(DiarySetting{dir(), store::fixedToday(toDate(QDate(2003, 3, 3)))});
    // A false result means the start ended and the window must not be used.
    return window->FormCreate();
  }
};

TEST_F(OldDiaryTest, ConvertsOnConsentAndOpensNormallyAfterwards) {
  copyOldTable(true);
  {
    ModalAnswerer answers;
    ASSERT_TRUE(create());
    // Exactly one question comes up, the conversion offer, and answering it lets the conversion
    // run.
    ASSERT_EQ(answers.seen().size(), 1);
    EXPECT_TRUE(answers.seen().front().startsWith("Old file format detected."));
  }
  EXPECT_FALSE(QDir(dir() + "Entries").entryList(QDir::Files).isEmpty());
  ModalAnswerer again;
  ASSERT_TRUE(create());
  // A second start finds the converted diary and asks nothing.
  EXPECT_TRUE(again.seen().isEmpty());
}

TEST_F(OldDiaryTest, RecordsLeftUnconvertedAreReportedAtTheEnd) {
  copyOldTable(true, "foxpro_mixed");
  ModalAnswerer answers;
  ASSERT_TRUE(create());
  // Two messages come up: the offer, then the report of the record whose date cannot name an entry
  // file.
  ASSERT_EQ(answers.seen().size(), 2);
  EXPECT_EQ(answers.seen().back(),
            "1 record of VELMORA.DBF was not converted because its date cannot name an entry file: "
            "record 8 \"../../ab\". VELMORA.DBF still holds it unchanged.");
  // The record with a usable date is converted even though another record is left behind.
  EXPECT_TRUE(exists("Entries/20040102.VME"));
}

TEST_F(OldDiaryTest, DecliningEndsTheProgramAndKeepsTheOldFiles) {
  copyOldTable(true);
  ModalAnswerer answers;
  answers.then(ModalAnswerer::reject());
  EXPECT_FALSE(create());
  // Declining is followed by a second message announcing the end.
  ASSERT_EQ(answers.seen().size(), 2);
  EXPECT_EQ(answers.seen().back(), "Terminating Velmora!");
  EXPECT_FALSE(exists("Entries"));
  // Nothing is converted and both old files stay in place.
  EXPECT_TRUE(exists("VELMORA.DBF") && exists("VELMORA.FPT"));
}

TEST_F(OldDiaryTest, ATableWithoutItsMemoFileIsNotOffered) {
  copyOldTable(false);
  ModalAnswerer answers;
  // Without VELMORA.FPT no offer is made, the start goes on, and nothing is converted.
  EXPECT_TRUE(create());
  EXPECT_TRUE(answers.seen().isEmpty());
  EXPECT_TRUE(QDir(dir() + "Entries").isEmpty());
}

}  // namespace
}  // namespace velmora::app

namespace velmora::app {
namespace {

TEST_F(DiaryTest, ChangingTheDefaultFontWritesOnlyOnOk) {
  auto& w = open(QDate(2003, 3, 3));
  // The file is read after the window opened, so the comparison covers only what the font dialog
  // writes.
  const QByteArray before = readFile("VM.INI");
  {
    ModalAnswerer answers;
    answers.then(ModalAnswerer::reject());
    w.mnuDefaultFontClick();
    EXPECT_EQ(answers.seen(), QStringList({"Change Default Font"}));
  }
  // Cancel leaves VM.INI byte for byte as it was.
  EXPECT_EQ(readFile("VM.INI"), before);
  {
    ModalAnswerer answers;
    answers.then([](QWidget* dialog) {
      auto* fonts = qobject_cast<DefaultFontDialog*>(dialog);
      fonts->FontSize->setValue(14);
      fonts->Bold->setChecked(true);
      fonts->accept();
    });
    w.mnuDefaultFontClick();
  }
  // OK writes the new size and the bold flag under these keys.
  EXPECT_TRUE(readFile("VM.INI").contains("Size=14"));
  EXPECT_TRUE(readFile("VM.INI").contains("Bold=1"));
  // The next day without entry starts in the new font.
  w.NextButtonClick();
  // The day after has no entry, so its input attributes come from the new default font.
  EXPECT_EQ(w.WPRichText1->GetInputAttr().size, 14);
  EXPECT_TRUE(w.WPRichText1->GetInputAttr().style & richtext::kStyleBold);
}

// The colour is one of the 16 a document holds; Enter confirms the dialog.
TEST(DefaultFontDialogTest, OffersTheDocumentsColoursAndEnterConfirms) {
  struct Case {
    int stored;  // RGB colour value, 0x00BBGGRR
    int shown;   // entry of the colour box
  };
  // Orange (0x0080FF) is not among the 16 colours, so it falls to entry 0.
  for (const Case c : {Case{0x0000FF, 1}, Case{0x000000, 15}, Case{0x0080FF, 0}}) {  // red, black, orange
    DefaultFontDialog dialog({"Arial", 10, false, false, false, c.stored});
    ASSERT_EQ(dialog.FontColour->count(), 16);
    EXPECT_EQ(dialog.FontColour->currentIndex(), c.shown) << std::hex << c.stored;
  }
  DefaultFontDialog dialog({"Arial", 10, false, false, false, 0});
  dialog.FontColour->setCurrentIndex(11);  // navy
  EXPECT_EQ(dialog.chosen().color, 0x800000);
  dialog.show();
  // Return pressed in the colour box and in the size box must both reach the default OK button.
  for (QWidget* focus : {static_cast<QWidget*>(dialog.FontColour), static_cast<QWidget*>(dialog.FontSize)}) {
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << focus->metaObject()->className();
    // Result and visibility are reset so the second key is judged on its own.
    dialog.setResult(0);
    dialog.show();
  }
}
}  // namespace
}  // namespace velmora::app

namespace velmora::app {
namespace {

TEST_F(DiaryTest, SettingAnOldCipherPasswordFromTheMenuEnciphersEveryEntry) {
  writeFile("Entries/20030301.VME", "{\\rtf1 first\\par}");
  writeFile("Entries/20030302.VME", "{\\rtf1 second\\par}");
  auto& w = open(QDate(2003, 3, 3));
  type("today");  // pending changes are saved before the password changes
  ModalAnswerer answers;
  answers.then(ModalAnswerer::accept());  // the warning
  answers.then([](QWidget* dialog) {
    auto* passwords = qobject_cast<storeui::TGetPassword*>(dialog);
    // CompatibleBox chooses the cipher that store::decipherBytes reads, which is checked below.
    passwords->CompatibleBox->setChecked(true);
    passwords->NewPassword->setText("Key 1");
    passwords->OkButton->click();
  });
  w.mnuSecurityClick();
  // The modals come up in this order: the warning, the password dialog, then two messages, the
  // last naming the new password.
  EXPECT_EQ(answers.seen(), QStringList({"Warning!", "Set Up Password", "Password Protection",
                                         "Be sure to write down your new password: Key 1"}));
  EXPECT_EQ(w.preferences.CurrentPassword, "Key 1");
  fs::RealFileSystem real;
  // The password stored in the diary folder is the new one, not only the window's copy.
  EXPECT_EQ(store::readStoredPassword(real, dir().toStdString()), "Key 1");
  for (const char* name : {"20030301", "20030302", "20030303"}) {
    const std::string bytes = readFile(QString("Entries/") + name + ".VME").toStdString();
    // Every entry, including today's just-saved one, now deciphers to RTF under the new password.
    EXPECT_TRUE(store::decipherBytes(bytes, "Key 1").starts_with("{\\rtf1")) << name;
  }
  EXPECT_FALSE(exists("Password.journal"));
  // The day shown keeps working under the new password.
  w.PriorButtonClick();
  EXPECT_EQ(firstParagraph(w), "second");
}

// A new password protects strongly by default: every entry sealed, no plain
// text left, and a window opened with the key reads and writes them.
TEST_F(DiaryTest, SettingAPasswordFromTheMenuSealsEveryEntry) {
  writeFile("Entries/20030301.VME", "{\\rtf1 first\\par}");
  window = std::make_unique<TMainScreen>(
      DiarySetting{dir(), store::fixedToday(toDate(QDate(2003, 3, 3))), {}, store::kFastestKeyLimits});
  ASSERT_TRUE(window->FormCreate());
  type("today");
  ModalAnswerer answers;
  answers.then(ModalAnswerer::accept());  // the warning
  answers.then([](QWidget* dialog) {
    auto* passwords = qobject_cast<storeui::TGetPassword*>(dialog);
    passwords->NewPassword->setText(QString::fromUtf8("Schlüssel 1"));
    passwords->OkButton->click();
  });
  window->mnuSecurityClick();
  fs::RealFileSystem real;
  auto stored = store::loadStoredProtection(real, dir().toStdString());
  ASSERT_TRUE(stored);
  // Without CompatibleBox checked, the stored protection is Strong.
  EXPECT_EQ(stored->protection, store::Protection::Strong);
  for (const char* name : {"20030301", "20030303"}) {
    // Both the old entry and today's saved text are sealed.
    EXPECT_TRUE(store::isSealedEntry(readFile(QString("Entries/") + name + ".VME").toStdString())) << name;
  }
  EXPECT_FALSE(exists("Password.journal"));
  window->PriorButtonClick();  // the window reads under the new key at once
  // Two steps back from March 3 reach March 1, which is read under the new key.
  window->PriorButtonClick();
  EXPECT_EQ(firstParagraph(*window), "first");
  // The window is destroyed first, so the reopened window is the only one working on the diary.
  window.reset();

  // The key is case sensitive, so the lower-case s fails to unlock.
  EXPECT_FALSE(store::unlockDiary(*stored, "schlüssel 1"));
  auto scheme = store::unlockDiary(*stored, "Schlüssel 1");
  ASSERT_TRUE(scheme);
  // The unlocked scheme goes into DiarySetting, so the reopened window reads the sealed entries.
  TMainScreen reopened(DiarySetting{dir(), store::fixedToday(toDate(QDate(2003, 3, 3))), *scheme});
  ASSERT_TRUE(reopened.FormCreate());
  EXPECT_EQ(firstParagraph(reopened), "today");
}

}  // namespace
}  // namespace velmora::app

namespace velmora::app {
namespace {

// A day whose entry cannot be shown as it is stored says so, shows no noise,
// and nothing the user does writes over the file; only "Delete Entry" removes it.
class KeptEntryTest : public DiaryTest {
 protected:
  // Tries every way an edit could reach the file: typing, the keys that
  // always mark a change, Ctrl+S, moving away and back, closing the window.
  void tryToChange(TMainScreen& w) {
    w.WPRichText1->setFocus();
    type("typed over");
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Tab}) QTest::keyClick(w.WPRichText1, key);
    // Typing, Delete and Tab mark a change on a normal entry, but none of them does on a kept one.
    EXPECT_FALSE(pending());
    QTest::keyClick(w.WPRichText1, Qt::Key_S, Qt::ControlModifier);
    // Moving away and back reloads the day, which must still be kept afterwards.
    w.NextButtonClick();
    w.PriorButtonClick();
    EXPECT_TRUE(w.EntryKept);
    w.close();
  }
};

TEST_F(KeptEntryTest, AnEntryThatCannotBeReadIsShownReadOnlyAndNeverWrittenOver) {
  const QByteArray rtf = "{\\rtf1\\ansi Dear diary, a long day\\par}";
  const QByteArray badEscape = "{\\rtf1\\ansi Dear \\'zz diary\\par}";
  {  // the fixture must still stop the reader
    richtext::TWPRichText probe;
    ASSERT_FALSE(probe.loadFromString(badEscape.toStdString()));
  }
  struct Case {
    const char* what;
    QByteArray bytes;
    std::string password;  // in VM.INI
    const char* notice;
    const char* shown;  // the editor's first paragraph
  };
  const Case cases[] = {
      {"enciphered, VM.INI without password",
       QByteArray::fromStdString(store::encipherBytes(rtf.toStdString(), "Lost")), "",
       "This entry cannot be read with the current password.", ""},
      {"enciphered under another password", QByteArray::fromStdString(store::encipherBytes(rtf.toStdString(), "Lost")),
       "Secret", "This entry cannot be read with the current password.", ""},
      {"random bytes", QByteArray("\x8f\x03\xd1rtf\x00\x92\x1bq\xee\x07\xc4\x15\xfa", 15), "",
       "This entry cannot be read with the current password.", ""},
      {"RTF the reader stops on", badEscape, "", "This entry could not be read in full (", "Dear "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // When VM.INI has a password, the case bytes are enciphered once more under it. The outer
    // layer then opens, and what lies inside is what fails to read.
    setPassword(c.password);
    const QByteArray stored = c.password.empty()
                                  ? c.bytes
                                  : QByteArray::fromStdString(store::encipherBytes(c.bytes.toStdString(), c.password));
    writeFile("Entries/20030303.VME", stored);
    auto& w = open(QDate(2003, 3, 3));
    EXPECT_TRUE(w.EntryKept);
    EXPECT_TRUE(w.WPRichText1->ReadOnly());
    EXPECT_TRUE(w.EntryNotice->isVisible());
    EXPECT_TRUE(w.EntryNotice->text().startsWith(c.notice)) << w.EntryNotice->text().toStdString();
    // The reader stops at the bad escape after "Dear ", and that partial text is shown. The
    // unreadable cases show an empty editor.
    EXPECT_EQ(firstParagraph(w), c.shown);
    // The notice sits above the editor: the editor's top is at or below the notice's bottom.
    EXPECT_GE(w.WPRichText1->y(), w.EntryNotice->geometry().bottom());
    tryToChange(w);
    // Whatever tryToChange did, the file stays byte for byte as it was written.
    EXPECT_EQ(readFile("Entries/20030303.VME"), stored);
    // Next left the following day without a file, so no typed text was saved there either.
    EXPECT_FALSE(exists("Entries/20030304.VME"));
  }
}

TEST_F(KeptEntryTest, DeleteEntryRemovesAKeptEntryAtOnceAndTheDayIsWritableAgain) {
  writeFile("Entries/20030303.VME", QByteArray::fromStdString(store::encipherBytes("{\\rtf1 a\\par}", "Lost")));
  auto& w = open(QDate(2003, 3, 3));
  ASSERT_TRUE(w.EntryKept);
  {
    ModalAnswerer answers;
    answers.then(ModalAnswerer::reject());
    w.DeleteEntry1Click();
  }
  // Rejecting the question leaves the kept file in place.
  EXPECT_TRUE(exists("Entries/20030303.VME"));
  {
    ModalAnswerer answers;
    // A normal entry is only emptied by Delete Entry; a kept entry's file is removed at once once
    // the user confirms.
    w.DeleteEntry1Click();
    EXPECT_EQ(answers.seen(), QStringList({"Delete this entry?"}));
  }
  EXPECT_FALSE(exists("Entries/20030303.VME"));
  EXPECT_FALSE(w.EntryKept);
  EXPECT_FALSE(w.EntryNotice->isVisible());
  // With the file gone, the day is an ordinary empty day again and accepts typing.
  EXPECT_FALSE(w.WPRichText1->ReadOnly());
  type("a new start");
  w.NextButtonClick();
  EXPECT_TRUE(readFile("Entries/20030303.VME").contains("a new start"));
}

TEST_F(KeptEntryTest, AnEntryTooLargeToOpenIsRefusedAndLeftUntouched) {
  writeFile("Entries/20030303.VME", "{\\rtf1 ");
  QFile big(dir() + "Entries/20030303.VME");
  ASSERT_TRUE(big.resize(static_cast<qint64>(store::kMaxEntryBytes) + 1));  // sparse: no disk used
  auto& w = open(QDate(2003, 3, 3));
  EXPECT_TRUE(w.EntryKept);
  EXPECT_TRUE(w.EntryNotice->text().startsWith("This entry is too large to open"))
      << w.EntryNotice->text().toStdString();
  // The oversized file is not read at all, so the editor stays empty.
  EXPECT_TRUE(w.WPRichText1->IsEmpty());
  tryToChange(w);
  // The size is unchanged, so the window neither truncated nor rewrote the oversized file.
  EXPECT_EQ(QFileInfo(dir() + "Entries/20030303.VME").size(), static_cast<qint64>(store::kMaxEntryBytes) + 1);
}

// Preferences that cannot be read or are damaged end the start with a
// message; nothing is shown or written, VM.INI least of all.
TEST_F(DiaryTest, PreferencesThatCannotBeTrustedStopTheStart) {
  writeFile("Entries/20030303.VME", QByteArray::fromStdString(store::encipherBytes("{\\rtf1 a\\par}", "Key 1")));
  const QByteArray damaged(64, '\0');  // what a crash leaves of a file on some file systems
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* message;
    std::function<bool()> untouched;
  };
  const Case cases[] = {
      {"damaged", [&] { writeFile("VM.INI", damaged); }, "VM.INI is damaged",
       [&] { return readFile("VM.INI") == damaged; }},
      {"unreadable",
       [&] {
         // Replacing VM.INI with a folder makes reading it fail with the system's "Is a directory"
         // error.
         QFile::remove(dir() + "VM.INI");
         QDir().mkpath(dir() + "VM.INI");
       },
       "VM.INI: Is a directory", [&] { return QFileInfo(dir() + "VM.INI").isDir(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    TMainScreen w(DiarySetting{dir(), store::fixedToday(toDate(QDate(2003, 3, 3)))});
    ModalAnswerer answers;
    // FormCreate returns false after exactly one message, so the window never starts.
    EXPECT_FALSE(w.FormCreate());
    ASSERT_EQ(answers.seen().size(), 1);
    EXPECT_TRUE(answers.seen().front().contains(c.message)) << answers.seen().front().toStdString();
    EXPECT_TRUE(w.WPRichText1->IsEmpty());
    // Each case checks its own spoiled VM.INI, which must be exactly as the case left it.
    EXPECT_TRUE(c.untouched());
  }
}

}  // namespace
}  // namespace velmora::app
