// The editing commands of the diary window, and which controls are enabled.
#include <QAction>
#include <QClipboard>
#include <QMimeData>

#include "app/diary_test_support.h"
#include "platform/widgets/modal_answerer.h"
#include "richtext/widgets/toolbar_buttons.h"

namespace velmora::app {
namespace {

using CommandsTest = DiaryWindowTest;

TEST_F(CommandsTest, CtrlDInsertsTodaysShortDateWithAFourDigitYearAndABlank) {
  auto& w = open(QDate(2003, 3, 3));
  type("On ");
  QTest::keyClick(w.WPRichText1, Qt::Key_D, Qt::ControlModifier);
  type("it rained");
  // The date uses the widened short format, and the inserted blank keeps it apart from the text
  // typed next.
  EXPECT_EQ(shownText(), "On 3/3/2003 it rained");
  EXPECT_TRUE(pending());
}

TEST_F(CommandsTest, CtrlTInsertsTheCurrentShortTimeAndABlank) {
  auto& w = open(QDate(2003, 3, 3));
  QTest::keyClick(w.WPRichText1, Qt::Key_T, Qt::ControlModifier);
  const QString text = QString::fromStdString(shownText());
  ASSERT_TRUE(text.endsWith(' '));
  // Parsing the text back with the locale's short time format checks the insertion without
  // depending on the clock.
  EXPECT_TRUE(QLocale().toTime(text.trimmed(), QLocale::ShortFormat).isValid()) << text.toStdString();
  EXPECT_TRUE(pending());
}

TEST_F(CommandsTest, ClipboardCommandsNeedASelectionAndMarkTheEntryChanged) {
  writeFile("Entries/20030303.VME", "{\\rtf1\\ansi rain and sun}");
  auto& w = open(QDate(2003, 3, 3));
  w.Copy1Click();
  w.Cut1Click();
  w.DeleteSelection1Click();
  EXPECT_FALSE(pending());  // nothing selected: nothing done, nothing changed

  w.WPRichText1->SetSelection(0, 4);
  w.Copy1Click();
  EXPECT_EQ(QApplication::clipboard()->text(), "rain");
  EXPECT_TRUE(pending());  // even a copy offers to save, as the menu always did
  w.SaveButtonClick();

  // The text is now "rain and sun". Four characters from offset 4 are " and", so cutting them
  // leaves "rain sun".
  w.WPRichText1->SetSelection(4, 4);
  w.Cut1Click();
  EXPECT_EQ(shownText(), "rain sun");
  w.WPRichText1->SetCPPosition(0);
  w.Paste1Click();
  // The cut " and" is pasted at offset 0, in front of "rain".
  EXPECT_EQ(shownText(), " andrain sun");
  w.SelectAll1Click();
  w.DeleteSelection1Click();
  EXPECT_TRUE(w.WPRichText1->IsEmpty());
  w.SaveButtonClick();
  // Saving an entry emptied by select-all and delete removes its file instead of writing an empty
  // one.
  EXPECT_FALSE(exists("Entries/20030303.VME"));

  QApplication::clipboard()->clear();
  w.Paste1Click();  // an empty clipboard inserts nothing but still marks the entry changed
  EXPECT_TRUE(pending());
}

TEST_F(CommandsTest, LoadingNeverMarksChangesButPastingAndTheRulerDo) {
  writeFile("Entries/20030303.VME", "{\\rtf1\\ansi old\\par}");
  auto& w = open(QDate(2003, 3, 3));
  EXPECT_FALSE(pending());
  QMimeData* rtf = new QMimeData;
  rtf->setData("Rich Text Format", "{\\rtf1\\ansi {\\b bold}\\par}");
  QApplication::clipboard()->setMimeData(rtf);
  w.WPRichText1->PasteFromClipboard();  // straight to the editor: its paste event marks the change
  EXPECT_TRUE(pending());
  // Cancel drops the pasted change, so pending is false again before the ruler click is tried.
  w.CancelButtonClick();
  EXPECT_FALSE(pending());
  QTest::mouseClick(w.WPRuler1, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(pending());
}

TEST_F(CommandsTest, PageBreakStartsANewEmptyParagraphOnANewPage) {
  auto& w = open(QDate(2003, 3, 3));
  type("before");
  w.DocPageBreakButton->click();
  type("after");
  auto& doc = w.WPRichText1->Document();
  ASSERT_NE(doc.paragraphAt(1), nullptr);
  EXPECT_EQ(richtext::TWPRTFText::paragraphText(*doc.paragraphAt(0)), U"before");
  EXPECT_EQ(richtext::TWPRTFText::paragraphText(*doc.paragraphAt(1)), U"after");
  // The break opens paragraph 1 with kParPageBreak set, and the text typed afterwards lands there
  // while "before" stays in paragraph 0.
  EXPECT_TRUE(doc.paragraphAt(1)->flags & richtext::kParPageBreak);
  EXPECT_TRUE(pending());
}

TEST_F(CommandsTest, WordWrapToggledTwiceReturnsToItsFirstState) {
  auto& w = open(QDate(2003, 3, 3));
  QAction* menu = w.menuAction("mnuWrapTexttofitScreenClick");
  const auto state = [&] {
    return std::tuple{menu->isChecked(), w.WPRichText1->WordWrap(), w.DocWordWrapButton->toolTip()};
  };
  const auto first = state();
  // Wrap starts on, and the tooltip names what the next click would do.
  EXPECT_EQ(first, std::tuple(true, true, QString("Toggle word wrap off")));
  w.DocWordWrapButton->click();
  EXPECT_EQ(state(), std::tuple(false, false, QString("Toggle word wrap on")));
  menu->trigger();  // the menu entry does the same
  EXPECT_EQ(state(), first);
  // Calling the two handlers directly toggles twice more, ending where it began.
  w.mnuWrapTexttofitScreenClick();
  w.DocWordWrapButtonClick();
  EXPECT_EQ(state(), first);
  // Four toggles of word wrap never marked the entry changed.
  EXPECT_FALSE(pending());
}

TEST_F(CommandsTest, FindAndReplaceInTheEntryOpenTheEditorsDialogs) {
  auto& w = open(QDate(2003, 3, 3));
  for (const char* handler : {"mnuFindClick", "Replace1Click"}) {
    QAction* entry = w.menuAction(handler);
    ASSERT_TRUE(entry->isEnabled()) << handler;
    entry->trigger();
    // The trigger returns with the dialog still open, so processing events lets it become the
    // active window.
    QApplication::processEvents();
    QWidget* dialog = QApplication::activeWindow();
    ASSERT_TRUE(dialog && dialog != &w) << handler;
    EXPECT_EQ(dialog->windowTitle(), QString(handler) == "mnuFindClick" ? "Find" : "Replace");
    dialog->close();
  }
  EXPECT_TRUE(pending());  // the replace dialog marks the entry changed as it opens
}

TEST_F(CommandsTest, AControlIsEnabledExactlyWhenItDoesSomething) {
  auto& w = open(QDate(2003, 3, 3));
  w.setFont(QFont("DejaVu Sans"));  // a font change rebuilds the toolbar
  QApplication::processEvents();
  // The button is looked up after the rebuild, so the one checked is the button now on the
  // toolbar.
  QToolButton* spell = w.WPToolBar2->button(richtext::kGroupEdit, 8);
  ASSERT_TRUE(spell);
  EXPECT_TRUE(spell->isEnabled());
  EXPECT_TRUE(w.menuAction("SpellCheck1Click")->isEnabled());
  for (QToolButton* b : {w.CalendarButton, w.DocPageBreakButton, w.DocWordWrapButton, w.ParagraphSetupButton,
                         w.PasteGraphicButton, w.SymbolSelectorButton, w.ShowHideIconTool}) {
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);  // else a blank typed after a click presses it
  }
  for (const char* handler :
       {"Cut1Click", "Copy1Click", "Paste1Click", "DeleteSelection1Click", "SelectAll1Click", "EnterDate1Click",
        "InsertTodaystime1Click", "mnuWrapTexttofitScreenClick", "mnuFindClick", "Replace1Click"})
    EXPECT_TRUE(w.menuAction(handler)->isEnabled()) << handler;
}

}  // namespace
}  // namespace velmora::app
