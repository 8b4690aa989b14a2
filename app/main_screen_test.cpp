/*
 * Tests the diary main window against a fresh temporary program folder. The fixture writes a
 * VM.INI with show=0 under [Opening Screen], fixes today at 3 March 2003, builds a TMainScreen and
 * requires FormCreate to succeed before any check runs. The tests compare the built menu bar with
 * mainMenuEntries, and measure the page layout inside the ring panel and the caret at several
 * window sizes. They also cover the smallest window, toolbar spacing, start-up focus and caption,
 * and the dialogs raised by Print Setup and About. A ModalAnswerer records those dialogs so that
 * no test blocks on one.
 */
#include "app/main_screen.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/about_box.h"
#include "app/date_bridge.h"
#include "app/menu_table.h"
#include "platform/widgets/modal_answerer.h"

namespace velmora::app {
namespace {

class MainScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // The US English locale makes the long date in the caption read "Monday, March 3, 2003" on any
    // machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QFile ini(folder.path() + "/VM.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Opening Screen]\nshow=0\n");
    ini.close();
    // The program folder ends with a slash because the window joins file names straight onto it,
    // as in programDir + "Velmora.pdf".
    window =
        std::make_unique<TMainScreen>(DiarySetting{folder.path() + "/", store::fixedToday(toDate(QDate(2003, 3, 3)))});
    ASSERT_TRUE(window->FormCreate());
  }

  // The folder is declared before window, so the window is destroyed first and the temporary
  // directory outlives everything the window holds open in it.
  QTemporaryDir folder;
  std::unique_ptr<TMainScreen> window;
};

TEST_F(MainScreenTest, MenuHasEveryCaptionShortcutAndSeparator) {
  struct Expected {
    const char* menu;
    std::vector<const char*> items;
  };
  // "-" stands for a separator.
  const Expected menus[] = {
      {"&File",
       {"Select or Change Password", "-", "Print Setup", "Print", "-", "Export to RTF (Rich Text Format)", "-",
        "E&xit"}},
      {"&Edit",
       {"Cut", "Copy", "Paste", "Delete Selection", "-", "Show Icon Tool", "-", "Select All", "Save Changes",
        "Delete Entry", "-", "&Spell Check", "Check Spelling as You Type", "Insert Today's &Date ",
        "Insert Current Time", "-", "&Wrap Text to fit Screen", "-", "Change Default Font"}},
      {"F&ind",
       {"&Find in Current Entry", "&Replace in Current Entry", "-", "Find Any Entry Containing...",
        "Find Next Entry Containing..."}},
      {"&Help",
       {"Contents", "About", "-", "Configuration Information", "Technical Support", "Frequently Asked Questions"}},
  };
  const auto bar = window->menuBar()->actions();
  ASSERT_EQ(bar.size(), 4);
  for (int m = 0; m < 4; ++m) {
    EXPECT_EQ(bar[m]->text(), menus[m].menu);
    std::vector<std::string> seen;
    // Separators become "-" so that one vector comparison checks captions and separator places
    // together.
    for (QAction* a : bar[m]->menu()->actions()) seen.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    std::vector<std::string> expected(menus[m].items.begin(), menus[m].items.end());
    // A trailing separator of a menu is never shown; Qt keeps it as an action.
    if (!seen.empty() && seen.back() == "-" && expected.back() != "-") seen.pop_back();
    EXPECT_EQ(seen, expected) << menus[m].menu;
  }
  const std::map<std::string, std::string> shortcuts = {{"PrintNowClick", "Ctrl+P"},
                                                        {"Cut1Click", "Ctrl+X"},
                                                        {"Copy1Click", "Ctrl+C"},
                                                        {"Paste1Click", "Ctrl+V"},
                                                        {"SelectAll1Click", "Ctrl+A"},
                                                        {"SaveChanges1Click", "Ctrl+S"},
                                                        {"DeleteEntry1Click", "Alt+D"},
                                                        {"SpellCheck1Click", "Alt+S"},
                                                        {"EnterDate1Click", "Ctrl+D"},
                                                        {"InsertTodaystime1Click", "Ctrl+T"},
                                                        {"mnuFindClick", "Ctrl+F"},
                                                        {"Replace1Click", "Ctrl+R"},
                                                        {"mnuFindentrycontainingClick", "Ctrl+F4"},
                                                        {"mnuFindNextBigClick", "Ctrl+F5"}};
  // The loop runs over the table rather than the built menu, so every handler must resolve through
  // menuAction. Any handler missing from the map must have an empty shortcut.
  for (const MenuEntry& e : mainMenuEntries()) {
    const auto it = shortcuts.find(e.handler);
    const QString expected = it == shortcuts.end() ? "" : QString::fromStdString(it->second);
    EXPECT_EQ(window->menuAction(e.handler)->shortcut().toString(), expected) << e.handler;
  }
  // Wrap Text is a check item that starts checked.
  EXPECT_TRUE(window->menuAction("mnuWrapTexttofitScreenClick")->isChecked());
}

TEST_F(MainScreenTest, CommandsNotYetAvailableAreDisabledAndTheNextSearchIsOffAtStart) {
  // Only showSearchOutcome enables Find Next, after a search has found its text, so the item
  // starts disabled.
  EXPECT_FALSE(window->menuAction("mnuFindNextBigClick")->isEnabled());
  EXPECT_TRUE(window->menuAction("exit1Click")->isEnabled());
  EXPECT_TRUE(window->menuAction("About1Click")->isEnabled());
  EXPECT_TRUE(window->menuAction("PrintSetup1Click")->isEnabled());
}

TEST_F(MainScreenTest, PageLayoutFollowsTheRingPanel) {
  window->resize(800, 600);
  window->show();
  // Showing the window and processing events lets the panel lay out its children before any
  // geometry is read.
  QApplication::processEvents();
  const auto* panel = window->RingPanel1;
  const int left = panel->LeftEdge + 15;
  EXPECT_EQ(window->DateLabel->geometry().left(), left);
  EXPECT_EQ(window->DateLabel->geometry().top(), 8);
  // The label runs from 15 pixels inside the left ring edge to 5 pixels inside the right edge.
  EXPECT_EQ(window->DateLabel->width(), panel->width() - left - (panel->RightEdge + 5));
  EXPECT_EQ(window->TopLine->geometry().top(), 28);
  EXPECT_EQ(window->Bottomline->geometry().top(), panel->height() - 20);
  EXPECT_EQ(window->WPRichText1->geometry().top(), 35);
  // The editor ends 22 pixels above the panel's bottom, whatever the size.
  for (QSize size : {QSize(800, 600), QSize(500, 350)}) {
    window->resize(size);
    QApplication::processEvents();
    // QRect::bottom() is top + height - 1, hence the + 1. With a panel 560 pixels high, the
    // editor's last row is 537 and 537 + 1 = 538 = 560 - 22.
    EXPECT_EQ(window->WPRichText1->geometry().bottom() + 1, panel->height() - 22);
    EXPECT_EQ(window->WPRichText1->width(), window->DateLabel->width());
  }
}

TEST_F(MainScreenTest, ResizingKeepsTheCaretAndTheLineBeingWritten) {
  window->resize(800, 600);
  window->show();
  QApplication::processEvents();
  auto* editor = window->WPRichText1;
  std::string text;
  // Eighty CRLF lines are more than the view shows, so the caret after the unfinished "here"
  // starts below the first screen and must stay visible through each resize.
  for (int i = 0; i < 80; ++i) text += "Line " + std::to_string(i) + " of a long entry written today\r\n";
  editor->InputString(QString::fromStdString(text + "here"));
  const int caret = editor->CPPosition();
  for (QSize size : {QSize(700, 500), QSize(900, 700), QSize(640, 480)}) {
    window->resize(size);
    QApplication::processEvents();
    EXPECT_EQ(editor->CPPosition(), caret) << size.width();
    // The caret's rectangle must lie vertically inside the viewport, so the editor has to scroll
    // with the resize and not just keep the offset.
    const QRect shown = editor->caretRect();
    EXPECT_GE(shown.top(), 0) << size.width();
    EXPECT_LE(shown.bottom(), editor->viewport()->height()) << size.width();
  }
}

// However small the user makes the window, the toolbar's boxes, some lines of
// the page and every button of the panel below stay usable.
TEST_F(MainScreenTest, TheWindowCannotBeShrunkPastItsControls) {
  window->show();
  // Save and Cancel are hidden at start, so they are shown here to check that they still fit in
  // the panel.
  window->SaveButton->show();
  window->CancelButton->show();
  // A 100 by 80 request is far below what the controls need. The window must hold its minimum and
  // not squeeze them.
  window->resize(100, 80);
  QApplication::processEvents();
  QApplication::processEvents();
  // The child's origin is mapped into the parent's coordinates, and its whole rectangle must fall
  // inside the parent's.
  auto inside = [](QWidget* child, QWidget* parent) {
    const QRect r(child->mapTo(parent, QPoint(0, 0)), child->size());
    return parent->rect().contains(r);
  };
  for (QWidget* button : {static_cast<QWidget*>(window->FirstButton), static_cast<QWidget*>(window->LastButton),
                          static_cast<QWidget*>(window->SaveButton), static_cast<QWidget*>(window->CancelButton)})
    EXPECT_TRUE(inside(button, window->ActionPanel)) << button->objectName().toStdString();
  // The last navigation button ends before Save begins, so the two cannot overlap at the smallest
  // size.
  EXPECT_LT(window->LastButton->geometry().right(), window->SaveButton->geometry().left());
  for (QWidget* box : {static_cast<QWidget*>(window->WPToolBar2->fontNameBox()),
                       static_cast<QWidget*>(window->WPToolBar2->backColourBox())})
    EXPECT_TRUE(inside(box, window->WPToolBar2));
  EXPECT_TRUE(inside(window->ShowHideIconTool, window->centralWidget()));
  EXPECT_GE(window->WPRichText1->height(), 3 * 16);  // a few lines of text
  EXPECT_GE(window->WPRuler1->width(), 100);
}

TEST_F(MainScreenTest, ToolbarGroupsStandTwoPixelsApart) {
  auto* bar = window->WPToolBar2;
  EXPECT_EQ(bar->widthBetweenGroups(), 2);
  // A width of 1000 keeps every group in one row, so the style group and the alignment group sit
  // side by side.
  bar->resize(1000, bar->height());  // one row
  const QToolButton* strikeOut = bar->button(richtext::kGroupStyle, 6);
  const QToolButton* left = bar->button(richtext::kGroupAlign, 1);
  ASSERT_TRUE(strikeOut && left);
  // right() is inclusive, so the gap is left - right - 1. For example, with strike-out ending at
  // 99 and the left-align button starting at 102, 102 - 99 - 1 = 2 free pixels.
  EXPECT_EQ(left->geometry().left() - strikeOut->geometry().right() - 1, 2);
}

TEST_F(MainScreenTest, TheEntryHasTheFocusOnceTheWindowShows) {
  window->show();
  QApplication::processEvents();
  EXPECT_EQ(window->focusWidget(), window->WPRichText1);
  EXPECT_TRUE(window->isActiveWindow());
}

TEST_F(MainScreenTest, ShowsTodaysCaptionAndCreatesTheEntryFolder) {
  // The caption comes from the fixed today and the US locale set in SetUp.
  EXPECT_EQ(window->DateLabel->text(), "Monday, March 3, 2003");
  EXPECT_TRUE(QDir(folder.path() + "/Entries").exists());
  EXPECT_FALSE(window->SaveButton->isVisible());
  EXPECT_FALSE(window->CancelButton->isVisible());
}

}  // namespace
}  // namespace velmora::app

namespace velmora::app {
namespace {

TEST_F(MainScreenTest, PrintSetupWithoutPrintersAndTheAboutBox) {
  platformui::ModalAnswerer answers;
  window->PrintSetup1Click();
  window->About1Click();
  // The test expects the printer message, so it assumes a machine without printers. The About box
  // follows, and both are recorded in the order they appear.
  EXPECT_EQ(answers.seen(), QStringList({"No printers installed", "About Velmora"}));
  TSplashform about;
  // The splash form is built on its own to read its labels, without a modal run.
  EXPECT_EQ(about.findChild<QLabel*>("VersionLabel")->text(), "Version 2.9k");
  EXPECT_EQ(about.findChild<QLabel*>("WidthLabel")->text(), "64-bit version");
}

}  // namespace
}  // namespace velmora::app
