/*
 * Tests the floating icon palette against an in-memory file system that SetUp fills with five icon
 * libraries under /p/icons. Each test builds a palette with /p/ as its root and drives it through
 * its menu actions, ShowIconFile or its callbacks. It then checks which library the embedded
 * TIconListBox holds and which menu captions are ticked. Bonus sets and other files are written
 * into the same file system before the palette is built.
 */
#include "tools/ui/floating_palette.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "platform/base/status_testing.h"
#include "platform/fs/memory_file_system.h"
#include "platform/icons/icon_writer.h"
#include "platform/widgets/modal_answerer.h"
#include "tools/ui/icon_image_qt.h"

namespace velmora::tools {
namespace {

// Returns the bytes of an icon library of count square images, side pixels wide. Each image is one
// solid colour whose red channel is 10 * i, so icon 2 is (20, 0, 200) and every icon has its own
// pixels.
std::string library(int count, int side = 32) {
  std::vector<icons::EncodedIcon> icons;
  for (int i = 0; i < count; ++i) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(QColor(10 * i, 0, 200));
    icons.push_back({icons::encodeIconImage(fromQImage(image))});
  }
  return icons::writeIconLibrary(icons, "TEST");
}

class PaletteTest : public ::testing::Test {
 protected:
  // The five libraries hold 24 to 28 icons, so NumberOfIcons alone tells which library is shown.
  void SetUp() override {
    write("/p/icons/activity.icl", library(24));
    write("/p/icons/events.icl", library(25));
    write("/p/icons/holiday.icl", library(26));
    write("/p/icons/misc1.icl", library(27));
    write("/p/icons/misc2.icl", library(28));
  }
  // Replaces whatever is at path. Parent folders are created first, and an existing file is
  // removed before createFile. A failing ASSERT_OK ends only this helper, not the calling test.
  void write(const std::string& path, const std::string& bytes) {
    ASSERT_OK(files.createFolders(fs::parentFolder(path)));
    if (files.exists(path)) {
      ASSERT_OK(files.removeFile(path));
    }
    auto out = files.createFile(path, 0600);
    ASSERT_OK(out);
    ASSERT_OK((*out)->append(bytes));
    ASSERT_OK((*out)->close());
  }
  // Collects the captions of the checked actions in the File menu and, when the bonus item has a
  // submenu, in that submenu too. Tests compare the result with a one-item list, so exactly one
  // tick is expected.
  QStringList ticked(const TFloatingPalette& palette) {
    QStringList captions;
    QList<QAction*> items = palette.FileMenu->actions();
    if (QMenu* bonus = palette.mnuBonusIconSets->menu()) items += bonus->actions();
    for (QAction* item : items)
      if (item->isChecked()) captions << item->text();
    return captions;
  }

  fs::MemoryFileSystem files;
};

// A new palette shows the activities library at 160 x 200 pixels, with the first of its 24 icons
// selected and each item's text its index.
TEST_F(PaletteTest, StartsWithTheActivitiesAndTheListBoxDefaults) {
  TFloatingPalette palette(files, "/p/");
  EXPECT_EQ(palette.windowTitle(), "Icons");
  EXPECT_EQ(palette.size(), QSize(160, 200));
  EXPECT_EQ(palette.IconListBox->FileName(), "/p/icons/activity.icl");
  EXPECT_EQ(palette.IconListBox->NumberOfIcons(), 24);
  EXPECT_EQ(palette.IconListBox->item(23)->text(), "23");
  EXPECT_EQ(palette.IconListBox->currentRow(), 0);
  EXPECT_EQ(ticked(palette), QStringList{"Activities"});
  EXPECT_EQ(palette.IconListBox->Version(), "TIconListBox v1.10");
  EXPECT_EQ(palette.IconListBox->selectedIcon().size(), QSize(32, 32));
  palette.show();
  const QListWidget& list = *palette.IconListBox;
  // A row is one cell high: kSystemIconSide 32 plus 6 gives 38.
  EXPECT_EQ(list.visualItemRect(list.item(0)).height(), 38);
  EXPECT_EQ(list.gridSize().width(), list.viewport()->width() / 3);  // three columns share the width

  // A list box without a file name keeps NumberOfIcons at -1 and, with AutoDisable on by default,
  // stays disabled. setXIcons(0) is ignored because values below 1 are refused, and turning
  // AutoDisable off enables the list whatever its file.
  TIconListBox fresh(files);
  EXPECT_EQ(fresh.NumberOfIcons(), -1);
  EXPECT_FALSE(fresh.isEnabled());
  EXPECT_EQ(fresh.XIcons(), 4);
  fresh.setXIcons(0);
  EXPECT_EQ(fresh.XIcons(), 4);
  fresh.setAutoDisable(false);
  EXPECT_TRUE(fresh.isEnabled());
}

// A menu choice loads and ticks its library. ShowIconFile also finds the matching item when the
// path differs in case: /p/ICONS/Events.ICL shows 25 icons and ticks Events.
TEST_F(PaletteTest, MenuChoicesLoadAndTickTheirLibrary) {
  TFloatingPalette palette(files, "/p/");
  palette.mnuMisc2ICL->trigger();
  EXPECT_EQ(palette.IconListBox->NumberOfIcons(), 28);
  EXPECT_EQ(ticked(palette), QStringList{"Miscellaneous #2"});
  palette.ShowIconFile("/p/ICONS/Events.ICL");
  EXPECT_EQ(palette.IconListBox->NumberOfIcons(), 25);
  EXPECT_EQ(ticked(palette), QStringList{"Events"});
}

// Asking for the library already shown, even spelled in another case, fires no OnFileChange and
// keeps row 5 selected. A different library fires it exactly once.
TEST_F(PaletteTest, TheLibraryShownIsNotReloaded) {
  TFloatingPalette palette(files, "/p/");
  int reloads = 0;
  palette.IconListBox->OnFileChange = [&] { ++reloads; };
  palette.IconListBox->setCurrentRow(5);
  palette.ShowIconFile("/p/icons/ACTIVITY.icl");
  EXPECT_EQ(reloads, 0);
  EXPECT_EQ(palette.IconListBox->currentRow(), 5);
  palette.mnuHolidaysICL->trigger();
  EXPECT_EQ(reloads, 1);
}

// Bonus libraries come from /p/BonusIcons. Holiday ticks the built-in Holidays caption rather than
// its own entry, while Zoo ticks its own submenu entry.
TEST_F(PaletteTest, ABonusHolidayLibraryTicksHolidays) {
  write("/p/BonusIcons/Holiday.icl", library(3));
  write("/p/BonusIcons/Zoo.icl", library(4));
  TFloatingPalette palette(files, "/p/");
  ASSERT_NE(palette.mnuBonusIconSets->menu(), nullptr);
  const QList<QAction*> sets = palette.mnuBonusIconSets->menu()->actions();
  ASSERT_EQ(sets.size(), 2);
  EXPECT_EQ(sets[0]->text(), "Holiday");
  sets[0]->trigger();
  EXPECT_EQ(palette.IconListBox->FileName(), "/p/BonusIcons/Holiday.icl");
  EXPECT_EQ(palette.IconListBox->NumberOfIcons(), 3);
  EXPECT_EQ(ticked(palette), QStringList{"Holidays"});
  sets[1]->trigger();
  EXPECT_EQ(ticked(palette), QStringList{"Zoo"});
}

// With no bonus folder the item has no submenu, and triggering it shows exactly one message, which
// starts with No Bonus Sets Found!.
TEST_F(PaletteTest, WithoutBonusSetsTheItemSaysSo) {
  TFloatingPalette palette(files, "/p/");
  EXPECT_EQ(palette.mnuBonusIconSets->menu(), nullptr);
  platformui::ModalAnswerer answerer;
  palette.mnuBonusIconSets->trigger();
  ASSERT_EQ(answerer.seen().size(), 1);
  EXPECT_TRUE(answerer.seen()[0].startsWith("No Bonus Sets Found!"));
}

// ChooseIconFile supplies the path that Other... opens. An .ico file with a 16 x 16 and a 32 x 32
// image is shown as one icon, the 32 x 32 one.
TEST_F(PaletteTest, AnIcoFileShowsOneIconAndTicksOther) {
  write("/x/face.ico",
        icons::writeIconFile({icons::encodeIconImage(fromQImage(QImage(16, 16, QImage::Format_ARGB32))),
                              icons::encodeIconImage(fromQImage(QImage(32, 32, QImage::Format_ARGB32)))}));
  TFloatingPalette palette(files, "/p/");
  palette.ChooseIconFile = [] { return QString("/x/face.ico"); };
  palette.mnuOtherIconFile->trigger();
  EXPECT_EQ(palette.IconListBox->NumberOfIcons(), 1);
  EXPECT_EQ(palette.IconListBox->Icon(0).size(), QSize(32, 32));
  EXPECT_EQ(ticked(palette), QStringList{"Other..."});
}

// An empty path from ChooseIconFile counts as cancelling, so the events library and its tick
// remain.
TEST_F(PaletteTest, CancellingOtherKeepsTheLibraryAndItsTick) {
  TFloatingPalette palette(files, "/p/");
  palette.mnuEventsICL->trigger();
  palette.ChooseIconFile = [] { return QString(); };
  palette.mnuOtherIconFile->trigger();
  EXPECT_EQ(palette.IconListBox->FileName(), "/p/icons/events.icl");
  EXPECT_EQ(ticked(palette), QStringList{"Events"});
}

// ChooseIconFile is asked again after each file without icons. The text file and the empty library
// are each reported by name, then the empty answer ends the asking and misc1 is shown.
TEST_F(PaletteTest, AFileWithoutIconsIsReportedThenMisc1IsShown) {
  write("/x/notes.txt", "no icons here");
  write("/x/empty.icl", icons::writeIconLibrary({}, "EMPTY"));
  TFloatingPalette palette(files, "/p/");
  QStringList choices = {"/x/notes.txt", "/x/empty.icl", ""};
  // takeFirst hands out the three answers in order, one per call.
  palette.ChooseIconFile = [&] { return choices.takeFirst(); };
  platformui::ModalAnswerer answerer;
  palette.mnuOtherIconFile->trigger();
  EXPECT_EQ(answerer.seen(), (QStringList{"No icons found in /x/notes.txt", "No icons found in /x/empty.icl"}));
  EXPECT_EQ(palette.IconListBox->FileName(), "/p/icons/misc1.icl");
  EXPECT_EQ(ticked(palette), QStringList{"Miscellaneous #1"});
  // Any menu choice of a file without icons falls back the same way, silently.
  palette.ShowIconFile("/x/empty.icl");
  EXPECT_EQ(palette.IconListBox->FileName(), "/p/icons/misc1.icl");
}

// A library path that does not exist leaves the list empty with NumberOfIcons -1, disabled through
// AutoDisable, and no caption ticked.
TEST_F(PaletteTest, AMissingLibraryLeavesTheListEmptyAndDisabled) {
  TFloatingPalette palette(files, "/p/");
  palette.ShowIconFile("/p/icons/gone.icl");
  EXPECT_EQ(palette.IconListBox->NumberOfIcons(), -1);
  EXPECT_EQ(palette.IconListBox->count(), 0);
  EXPECT_FALSE(palette.IconListBox->isEnabled());
  EXPECT_TRUE(ticked(palette).isEmpty());
}

// show and hide each call OnShowOrHide once. HideIconTool1 only calls OnHideIconTool: the update
// count stays 1 until hide() is called, so the item does not hide the palette itself.
TEST_F(PaletteTest, ShowingAndHidingAskTheDiaryWindowToUpdate) {
  TFloatingPalette palette(files, "/p/");
  int updates = 0, hideRequests = 0;
  palette.OnShowOrHide = [&] { ++updates; };
  palette.OnHideIconTool = [&] { ++hideRequests; };
  palette.show();
  EXPECT_EQ(updates, 1);
  palette.HideIconTool1->trigger();
  EXPECT_EQ(hideRequests, 1);
  palette.hide();
  EXPECT_EQ(updates, 2);
}

}  // namespace
}  // namespace velmora::tools
