// The icon palette in the diary window: showing and hiding it, its
// preferences, and icons dropped onto the entry.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/date_bridge.h"
#include "app/main_screen.h"
#include "platform/icons/icon_writer.h"
#include "tools/ui/floating_palette.h"
#include "tools/ui/icon_image_qt.h"

namespace velmora::app {
namespace {

// Each test gets a fresh temporary diary folder whose VM.INI turns the opening message off, plus
// five icon libraries of 24 icons each.
class IconPaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a valid temporary folder, every path built from dir() would point nowhere.
    ASSERT_TRUE(folder.isValid());
    // Fixes the locale, so anything formatted through it reads the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // With the opening message off, FormCreate does not stop in a modal dialog that nobody would
    // close.
    write("VM.INI", "[Opening Screen]\nshow=0\n");
    ASSERT_TRUE(QDir(dir()).mkpath("icons"));
    std::vector<icons::EncodedIcon> library;
    // Each icon gets its own colour from its index: green is 10 * i, so icon 7 is (200, 70, 0).
    for (int i = 0; i < 24; ++i) {
      QImage icon(32, 24, QImage::Format_ARGB32);  // not square, so width and height cannot be swapped unseen
      icon.fill(QColor(200, 10 * i, 0));
      library.push_back({icons::encodeIconImage(tools::fromQImage(icon))});
    }
    // The same bytes are written under all five names, so whichever library the palette opens
    // holds these 24 icons.
    const std::string bytes = icons::writeIconLibrary(library, "TEST");
    for (const char* name : {"activity", "events", "holiday", "misc1", "misc2"})
      write(QString("icons/%1.icl").arg(name), QByteArray::fromStdString(bytes));
  }

  // Names are relative to the diary folder; a failed open ends only this helper, not the test that
  // called it.
  void write(const QString& name, const QByteArray& bytes) {
    QFile f(dir() + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A missing file gives an empty array, so contains() checks on it simply come out false.
  QByteArray read(const QString& name) {
    QFile f(dir() + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Ends in '/', as DiarySetting::programDir expects, so file names are appended directly.
  QString dir() const { return folder.path() + "/"; }

  TMainScreen& open() {
    // The new window is built before the old one is destroyed by the assignment; the store's today
    // is fixed, so the entry file name is predictable.
    window = std::make_unique<TMainScreen>(DiarySetting{dir(), store::fixedToday(toDate(QDate(2003, 3, 3)))});
    EXPECT_TRUE(window->FormCreate());
    window->show();
    // Runs pending events, including the activation FormActivate queues, before the test looks at
    // the window.
    QApplication::processEvents();
    return *window;
  }
  // The Save button is hidden at creation, so its being visible is taken as "changes pending".
  bool pending() const { return !window->SaveButton->isHidden(); }
  // Joins the menu entry's and the tool button's text, so one comparison checks that both agree.
  QString captions() const {
    return window->menuAction("ShowHideIconToolClick")->text() + "|" + window->ShowHideIconTool->text();
  }

  // Declared before window, so the window is destroyed before the folder and its files are
  // removed.
  QTemporaryDir folder;
  std::unique_ptr<TMainScreen> window;
};

// The palette starts hidden; showing and hiding it must leave typed text pending, neither saved
// nor discarded.
TEST_F(IconPaletteTest, ShowAndHideFollowTheCaptionsAndKeepUnsavedChanges) {
  auto& w = open();
  ASSERT_NE(w.FloatingPalette, nullptr);
  EXPECT_FALSE(w.FloatingPalette->isVisible());
  EXPECT_EQ(captions(), "Show Icon Tool|Show Icon Tool");
  QTest::keyClicks(w.WPRichText1, "Rain");
  w.menuAction("ShowHideIconToolClick")->trigger();
  EXPECT_TRUE(w.FloatingPalette->isVisible());
  EXPECT_EQ(captions(), "Hide Icon Tool|Hide Icon Tool");
  EXPECT_TRUE(pending());
  // Hiding through the palette's own action must reset the main window's captions too.
  w.FloatingPalette->HideIconTool1->trigger();
  EXPECT_FALSE(w.FloatingPalette->isVisible());
  EXPECT_EQ(captions(), "Show Icon Tool|Show Icon Tool");
  EXPECT_TRUE(pending());
}

TEST_F(IconPaletteTest, LibraryVisibilityAndPlaceLastThroughARestart) {
  auto& w = open();
  // misc1.icl is the library a first start opens.
  EXPECT_EQ(w.FloatingPalette->IconListBox->FileName(), dir() + "icons/misc1.icl");
  w.ShowHideIconToolClick();
  w.FloatingPalette->mnuHolidaysICL->trigger();
  w.FloatingPalette->move(300, 200);
  // Closing writes the preferences while the palette still shows, so Visible=1 is what gets
  // stored.
  w.close();
  EXPECT_TRUE(read("VM.INI").contains("Visible=1"));
  EXPECT_TRUE(read("VM.INI").contains("icons/holiday.icl"));

  // The second window reads the VM.INI the first one wrote when it closed.
  auto& again = open();
  EXPECT_TRUE(again.FloatingPalette->isVisible());
  EXPECT_EQ(again.FloatingPalette->IconListBox->FileName(), dir() + "icons/holiday.icl");
  EXPECT_EQ(again.FloatingPalette->pos(), QPoint(300, 200));
  EXPECT_EQ(captions(), "Hide Icon Tool|Hide Icon Tool");
}

TEST_F(IconPaletteTest, OnlyThePalettesListMayBeDropped) {
  auto& w = open();
  // Only the palette's list is an accepted source; the editor itself and a null source are
  // refused.
  EXPECT_TRUE(w.WPRichText1DragOver(w.FloatingPalette->IconListBox));
  EXPECT_FALSE(w.WPRichText1DragOver(w.WPRichText1));
  EXPECT_FALSE(w.WPRichText1DragOver(nullptr));
  // A drop from a refused source inserts nothing and marks nothing changed.
  w.WPRichText1DragDrop(w.WPRichText1, QPoint(5, 5));
  EXPECT_TRUE(w.WPRichText1->Document().objects().empty());
  EXPECT_FALSE(pending());
}

TEST_F(IconPaletteTest, ADroppedIconIsAPictureOfItsSizeThatIsSavedAndReloaded) {
  auto& w = open();
  tools::TIconListBox* list = w.FloatingPalette->IconListBox;
  // All icons are 32 by 24, so any row gives the same size; the row is checked to survive the
  // drop.
  list->setCurrentRow(7);
  w.WPRichText1DragDrop(list, w.WPRichText1->caretRect().center());
  EXPECT_TRUE(pending());
  ASSERT_EQ(w.WPRichText1->Document().objects().size(), 1u);
  const richtext::TWPObject& picture = w.WPRichText1->Document().objects().front();
  ASSERT_TRUE(picture.picture.has_value());
  EXPECT_EQ(picture.picture->width, 32);
  EXPECT_EQ(picture.picture->height, 24);
  // The drop copies the icon: the list keeps all 24 entries and its selection.
  EXPECT_EQ(list->count(), 24);
  EXPECT_EQ(list->currentRow(), 7);
  ASSERT_TRUE(w.SaveButtonClick());
  // \pict is the RTF picture group, so the saved entry holds the picture itself.
  EXPECT_TRUE(read("Entries/20030303.VME").contains("\\pict"));

  // The old window is destroyed first, so the next one loads the entry only from the saved file.
  window.reset();
  auto& again = open();
  ASSERT_EQ(again.WPRichText1->Document().objects().size(), 1u);
  const richtext::TWPObject& reloaded = again.WPRichText1->Document().objects().front();
  ASSERT_TRUE(reloaded.picture.has_value());
  EXPECT_EQ(reloaded.picture->width, 32);
  EXPECT_EQ(reloaded.picture->height, 24);
}

}  // namespace
}  // namespace velmora::app
