/*
 * Tests the preferences and placement functions on a profile held in the in-memory file system,
 * and then the real diary window started in a temporary folder. PreferencesFile builds that
 * profile, optionally seeded with text. The tests load, save and reload through it to check
 * defaults, parsing, scrambling, the cp1252 conversion and that foreign sections survive. The
 * placement tests cover the sections per resolution and the cases of fitToScreen. The window tests
 * check what a first start writes on closing and that repeated starts keep the stored rectangle.
 */
#include "app/preferences.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "app/date_bridge.h"
#include "app/main_screen.h"
#include "platform/base/status_testing.h"
#include "platform/fs/memory_file_system.h"
#include "platform/widgets/modal_answerer.h"

namespace velmora::app {
namespace {

struct PreferencesFile {
  fs::MemoryFileSystem memory;
  ini::ProfileFile file{memory, "/d/VM.INI"};
  // Empty text leaves the file absent, so a load sees every default. The folder is created in
  // either case so that a save can create the file.
  PreferencesFile(const std::string& text = "") {
    EXPECT_OK(memory.createFolders("/d"));
    if (!text.empty()) memory.putFile("/d/VM.INI", text);
  }
};

TEST(Preferences, MissingFileGivesTheDefaults) {
  PreferencesFile f;
  // The bounds are chosen so that the two palette defaults come out distinct and checkable.
  const Preferences p = LoadPreferences(f.file, "/d/", QRect(100, 50, 600, 400));
  EXPECT_TRUE(p.CurrentPassword.isEmpty());
  EXPECT_EQ(p.DefaultFontName, "Arial");
  EXPECT_EQ(p.DefaultFontSize, 10);
  EXPECT_FALSE(p.DefaultFontBold || p.DefaultFontItalic || p.DefaultFontUnderline);
  EXPECT_EQ(p.DefaultFontColor, 0);
  EXPECT_TRUE(p.ShowOpeningScreen);
  EXPECT_EQ(p.IconFile, "/d/icons/misc1.icl");
  EXPECT_FALSE(p.IconsVisible);
  EXPECT_EQ(p.IconsTop, 150);   // window top + 100
  EXPECT_EQ(p.IconsLeft, 500);  // window left + width - 200
}

TEST(Preferences, ValuesAreReadInTheirForms) {
  PreferencesFile f(
      "[Default Font]\nName=Times New Roman\nSize=big\nBold=1\nColor=0xFF\n[Opening Screen]\nshow=0\n"
      "[Security]\nPassword=\xC2\xC9\xC4\n");
  // Empty bounds suffice because this test does not check the palette keys.
  const Preferences p = LoadPreferences(f.file, "/d/", {});
  EXPECT_EQ(p.DefaultFontName, "Times New Roman");
  EXPECT_EQ(p.DefaultFontSize, 10);  // not a number
  EXPECT_TRUE(p.DefaultFontBold);
  EXPECT_EQ(p.DefaultFontColor, 255);  // hexadecimal
  EXPECT_FALSE(p.ShowOpeningScreen);
  EXPECT_EQ(p.CurrentPassword, "abc");  // unscrambled
}

TEST(Preferences, SaveWritesEveryKeyAndTheScrambledPassword) {
  // The foreign [Other] section shows that a save touches only its own keys.
  PreferencesFile f("[Other]\nkeep=me\n");
  Preferences p;
  p.CurrentPassword = "abc";
  p.DefaultFontColor = 0x0000FF;
  ASSERT_OK(SavePreferences(f.file, p));
  EXPECT_EQ(f.file.readString("Security", "Password", ""), "\xC2\xC9\xC4");
  EXPECT_EQ(f.file.readString("Other", "keep", ""), "me");
  const Preferences back = LoadPreferences(f.file, "/d/", {});
  EXPECT_EQ(back.CurrentPassword, "abc");
  EXPECT_EQ(back.DefaultFontColor, 0xFF);
  // After the password is cleared, the key must be written empty rather than removed; a removed
  // key would return "unset".
  p.CurrentPassword.clear();
  ASSERT_OK(SavePreferences(f.file, p));
  EXPECT_EQ(f.file.readString("Security", "Password", "unset"), "");
}

TEST(Preferences, FontNamesAreStoredInTheDocumentsCodePage) {
  PreferencesFile f;
  Preferences p;
  p.DefaultFontName = QString::fromUtf8("\u0152uvre Caf\u00E9");  // Œ is 0x8C in cp1252, not in Latin-1
  ASSERT_OK(SavePreferences(f.file, p));
  EXPECT_EQ(f.file.readString("Default Font", "Name", ""),
            "\x8C"
            "uvre Caf\xE9");
  // Loading converts the name back, so it round-trips exactly.
  EXPECT_EQ(LoadPreferences(f.file, "/d/", {}).DefaultFontName, p.DefaultFontName);
}

TEST(Placement, EachResolutionKeepsItsOwnSection) {
  EXPECT_EQ(placementSection(96), "TMainScreen_Placement");
  EXPECT_EQ(placementSection(120), "TMainScreen_Placement120");
  // The 96 section is seeded first, so the test can see that writing the 120 section leaves it
  // alone.
  PreferencesFile f("[TMainScreen_Placement]\nLeft=1\nTop=2\nRight=3\nBottom=4\nMaximized=0\n");
  ASSERT_OK(writePlacement(f.file, 120, {QRect(10, 20, 300, 200), true}));
  const Placement at96 = readPlacement(f.file, 96, false);
  // The stored Right=3 and Bottom=4 are exclusive, so the inclusive corner is (2,3).
  EXPECT_EQ(at96.normal, QRect(QPoint(1, 2), QPoint(2, 3)));
  const Placement at120 = readPlacement(f.file, 120, false);
  // The rectangle round-trips exactly because the write and the read apply opposite adjustments of
  // one.
  EXPECT_EQ(at120.normal, QRect(10, 20, 300, 200));
  EXPECT_TRUE(at120.maximized);
}

TEST(Placement, FitsTheRectangleOntoTheScreen) {
  struct Case {
    QRect in;
    QRect out;
  };
  const QSize screen(1024, 768);
  const Case cases[] = {
      {{100, 100, 400, 300}, {100, 100, 400, 300}},  // inside: unchanged
      {{724, 100, 400, 300}, {624, 100, 400, 300}},  // 100 beyond the right edge
      {{-50, 600, 400, 300}, {1, 468, 400, 300}},    // off the left, beyond the bottom
      {{0, 0, 1400, 900}, {1, 1, 1400, 900}},        // larger than the screen
  };
  // The streamed input coordinates identify which case failed.
  for (const auto& c : cases) EXPECT_EQ(fitToScreen(c.in, screen), c.out) << c.in.x() << "," << c.in.y();
}

TEST(DiaryPreferences, FirstStartShowsTheNoticeAndClosingWritesFiveSections) {
  QTemporaryDir folder;
  const QString dir = folder.path() + "/";
  {
    TMainScreen window(DiarySetting{dir, store::fixedToday(toDate(QDate(2003, 3, 3)))});
    platformui::ModalAnswerer answers;
    ASSERT_TRUE(window.FormCreate());
    EXPECT_EQ(answers.seen(), QStringList({"Velmora!"}));
    EXPECT_EQ(window.preferences.DefaultFontName, "Arial");
    window.show();
    QApplication::processEvents();
    // Closing inside the scope writes the file, which is then read through the real file system.
    window.close();
  }
  fs::RealFileSystem real;
  ini::ProfileFile file(real, (dir + "VM.INI").toStdString());
  EXPECT_EQ(file.readString("Default Font", "Name", ""), "Arial");
  EXPECT_EQ(file.readString("Opening Screen", "show", ""), "1");
  EXPECT_EQ(file.readString("Icons", "Visible", ""), "0");
  // The Security key is written even with no password set, as an empty value.
  EXPECT_NE(file.readString("Security", "Password", "missing"), "missing");
  EXPECT_NE(file.readString(placementSection(96).toStdString(), "Bottom", "missing"), "missing");
}

// Starting and closing again and again leaves the window where it was and as
// large as it was: the stored rectangle includes the frame.
TEST(DiaryPreferences, RepeatedStartsKeepThePlacement) {
  QTemporaryDir folder;
  const QString dir = folder.path() + "/";
  QFile ini(dir + "VM.INI");
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // The notice is turned off so that no modal window waits during the loop. The placement is 600
  // by 450 at (100, 80).
  ini.write(
      "[Opening Screen]\nshow=0\n[TMainScreen_Placement]\nLeft=100\nTop=80\nRight=700\nBottom=530\nMaximized=0\n");
  ini.close();
  fs::RealFileSystem real;
  ini::ProfileFile file(real, (dir + "VM.INI").toStdString());
  for (int start = 1; start <= 3; ++start) {
    TMainScreen window(DiarySetting{dir, store::fixedToday(toDate(QDate(2003, 3, 3)))});
    ASSERT_TRUE(window.FormCreate());
    window.show();
    QApplication::processEvents();
    window.close();
    // The placement is read after each close, so drift in position or size would build up over the
    // three starts and show.
    const QRect stored = readPlacement(file, 96, false).normal;
    EXPECT_EQ(QString("%1,%2 %3x%4")
                  .arg(stored.left())
                  .arg(stored.top())
                  .arg(stored.width())
                  .arg(stored.height())
                  .toStdString(),
              "100,80 600x450")
        << "start " << start;
  }
}

}  // namespace
}  // namespace velmora::app
