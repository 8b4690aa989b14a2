/*
 * A gtest fixture that opens the diary window on a temporary folder, with a fixed date as "today".
 * SetUp pins the locale to US English and writes an initial VM.INI. Tests may overwrite files such
 * as VM.INI or the password before calling create or open, which build the TMainScreen that reads
 * them. The editor helpers type, pending, shownText and selectedText work on that window, so they
 * need create or open first.
 */
#pragma once
// A diary window on a temporary program folder with a fixed "today", for the
// window's tests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/date_bridge.h"
#include "app/main_screen.h"
#include "platform/base/cp1252.h"
#include "platform/base/status_testing.h"
#include "platform/fs/real_file_system.h"
#include "store/core/password_scramble.h"

namespace velmora::app {

class DiaryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests compare dates as "3/3/2003" and "Monday, March 3, 2003", which depend on this locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    writeFile("VM.INI", "[Opening Screen]\nshow=0\n");
  }

  void writeFile(const QString& name, const QByteArray& bytes) {
    // Makes any subfolder in the name, such as "Entries/", before the file is opened.
    QDir().mkpath(QFileInfo(dir() + name).path());
    QFile f(dir() + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray readFile(const QString& name) {
    QFile f(dir() + name);
    // A missing or unreadable file gives an empty array, not a failure.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool exists(const QString& name) { return QFile::exists(dir() + name); }
  // The path ends in '/', so callers append file names directly.
  QString dir() const { return folder.path() + "/"; }

  void setPassword(const std::string& password) {
    fs::RealFileSystem real;
    // As with any gtest ASSERT in a helper, a failure here ends only this helper, not the test.
    ASSERT_OK(store::writeStoredPassword(real, dir().toStdString(), password));
  }

  // The window on the folder, created but not shown.
  TMainScreen& create(QDate today) {
    // fixedToday pins the window's "today" to the given date, so results do not depend on the real
    // clock.
    window = std::make_unique<TMainScreen>(DiarySetting{dir(), store::fixedToday(toDate(today))});
    EXPECT_TRUE(window->FormCreate());
    return *window;
  }
  TMainScreen& open(QDate today) {
    create(today);
    window->show();
    // Lets the show events be handled before the test drives the window.
    QApplication::processEvents();
    return *window;
  }

  void type(const char* text) { QTest::keyClicks(window->WPRichText1, text); }
  // Counts as pending only while both the Save and Cancel buttons are visible.
  bool pending() const { return !window->SaveButton->isHidden() && !window->CancelButton->isHidden(); }
  // The paragraphs of the entry shown, joined by '\n'.
  std::string shownText() {
    std::string text;
    // Walks the paragraph list in order, adding '\n' before every paragraph but the first. It
    // converts each paragraph's code points to Windows-1252 bytes.
    for (auto* p = window->WPRichText1->Document().firstParagraph(); p; p = p->next.get())
      text += (p->prev ? "\n" : "") + base::codePointsToCp1252(richtext::TWPRTFText::paragraphText(*p));
    return text;
  }
  std::string selectedText() const { return window->WPRichText1->selectedText().toStdString(); }

  // Members are destroyed in reverse order, so the window goes before the temporary folder is
  // removed.
  QTemporaryDir folder;
  std::unique_ptr<TMainScreen> window;
};

}  // namespace velmora::app
