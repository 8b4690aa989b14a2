/*
 * Drives TWPRichText as a user would. Each WidgetTest runs on a shown 400 by 300 editor, counts
 * its OnChange signals, and sends key, input-method and mouse events through QApplication so that
 * they reach the widget's own handlers. text() reads the whole document as UTF-8, with \r\n
 * between paragraphs, and most checks compare it, or the document's debugDump, before and after an
 * action. The tests cover editing keys, multilingual text and the caret over surrogate pairs, and
 * the clipboard as plain text, RTF and images. They also cover find and replace, undo and redo,
 * read-only mode, mouse selection and scrolling, files and error cases, layout options and
 * paragraph insertion.
 */
#include "richtext/widgets/wp_rich_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <random>
#include <stdexcept>

#include "platform/base/cp1252.h"
#include "platform/base/unicode_text.h"
#include "richtext/core/edit_ops.h"
#include "richtext/widgets/find_dialog.h"

namespace velmora::richtext {
namespace {

class WidgetTest : public ::testing::Test {
 protected:
  TWPRichText w;
  int changes = 0;

  void SetUp() override {
    w.resize(400, 300);
    w.show();
    QObject::connect(&w, &TWPRichText::OnChange, [this] { ++changes; });
  }
  // Key events go to the widget itself, while click sends mouse events to its viewport.
  void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(&w, &press);
  }
  // One key event per character, as a keyboard sends them (a character
  // beyond the first plane comes as a surrogate pair).
  void type(const QString& s) {
    for (char32_t c : s.toStdU32String()) key(0, Qt::NoModifier, QString::fromUcs4(&c, 1));
  }
  std::string text() {
    return base::codePointsToUtf8(rangeText(documentStart(w.Document()), documentEnd(w.Document())));
  }
  void click(const QPoint& p, Qt::KeyboardModifiers mods = Qt::NoModifier,
             QEvent::Type type = QEvent::MouseButtonPress) {
    // The global position is mapped from the viewport, and the type lets one helper press,
    // double-click, move or release.
    QMouseEvent e(type, p, w.viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, mods);
    QApplication::sendEvent(w.viewport(), &e);
  }
};

TEST_F(WidgetTest, TypingEnterBackspaceAndDeleteEditParagraphs) {
  type("Hello world");
  EXPECT_EQ(text(), "Hello world");
  // One OnChange is raised per typed character.
  EXPECT_EQ(changes, 11);
  for (int i = 0; i < 5; ++i) key(Qt::Key_Left);
  key(Qt::Key_Return);
  EXPECT_EQ(text(), "Hello \r\nworld");
  // Five steps left from 11 put the caret at 6; Enter adds a paragraph break that counts as one
  // position, so the caret ends at 7, at the start of "world".
  EXPECT_EQ(w.CPPosition(), 7);
  key(Qt::Key_Backspace);  // joins the paragraphs again
  EXPECT_EQ(text(), "Hello world");
  key(Qt::Key_Delete);
  EXPECT_EQ(text(), "Hello orld");
  key(Qt::Key_End);
  key(Qt::Key_Delete);  // nothing after the last paragraph
  key(Qt::Key_Home, Qt::ControlModifier);
  key(Qt::Key_Backspace);  // nothing before the text
  EXPECT_EQ(text(), "Hello orld");
}

constexpr const char* kSample = "Łódź Dvořák İstanbul Ελλάδα Москва 東京 😀";

TEST_F(WidgetTest, EveryCharacterIsTypedAndTheCaretStepsOverAnEmojiAsOne) {
  type(kSample);
  EXPECT_EQ(text(), kSample);
  // The length counts code points, so the emoji is a single caret position.
  const int length = static_cast<int>(QString(kSample).toStdU32String().size());
  EXPECT_EQ(w.CPPosition(), length);
  key(Qt::Key_Left, Qt::ShiftModifier);
  // Shift+Left selects the whole emoji, not half of its surrogate pair.
  EXPECT_EQ(w.selectedText(), "😀");
  EXPECT_EQ(w.CPPosition(), length - 1);
  key(Qt::Key_Right);
  // Right drops the selection and leaves the caret at the end, and Backspace deletes the emoji.
  key(Qt::Key_Backspace);
  EXPECT_EQ(text(), "Łódź Dvořák İstanbul Ελλάδα Москва 東京 ");
  // An input method commits composed text; it learns the text around the caret.
  QInputMethodEvent compose;
  compose.setCommitString("한글😀");
  QApplication::sendEvent(&w, &compose);
  EXPECT_EQ(text(), "Łódź Dvořák İstanbul Ελλάδα Москва 東京 한글😀");
  EXPECT_TRUE(w.testAttribute(Qt::WA_InputMethodEnabled));
  EXPECT_EQ(w.inputMethodQuery(Qt::ImSurroundingText).toString(), QString::fromUtf8(text().c_str()));
  // The input method's cursor position is in UTF-16 units, so here the final emoji counts as two,
  // unlike in CPPosition.
  EXPECT_EQ(w.inputMethodQuery(Qt::ImCursorPosition).toInt(), QString::fromUtf8(text().c_str()).size());
}

TEST_F(WidgetTest, MultilingualTextGoesThroughTheClipboardWhole) {
  QApplication::clipboard()->setText(QString(kSample) + "\nsecond");
  w.PasteFromClipboard();
  // A \n from the clipboard becomes a paragraph break.
  EXPECT_EQ(text(), std::string(kSample) + "\r\nsecond");
  // The selection starts at code point 5 and takes 6 characters.
  w.SetSelection(5, 6);
  EXPECT_EQ(w.selectedText(), "Dvořák");
  EXPECT_TRUE(w.FindText("ΕΛΛΆΔΑ"));  // finding ignores the case of every script
  EXPECT_EQ(w.selectedText(), "Ελλάδα");
  w.SelectAll();
  w.CopyToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), QString(kSample) + "\r\nsecond");
  // Pasting back goes through the RTF the copy put beside the plain text.
  ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat("text/rtf"));
  w.Clear();
  w.PasteFromClipboard();
  EXPECT_EQ(text(), std::string(kSample) + "\r\nsecond");
  // And the saved entry reads back with every character.
  TWPRichText reloaded;
  ASSERT_TRUE(reloaded.loadFromString(w.saveToString()));
  EXPECT_EQ(base::codePointsToUtf8(rangeText(documentStart(reloaded.Document()), documentEnd(reloaded.Document()))),
            std::string(kSample) + "\r\nsecond");
}

// What Enter does is the engine's; the keys only have to reach it.
TEST_F(WidgetTest, EnterKeysReachTheEngine) {
  w.InputString("abcd");
  w.SetCPPosition(2);
  // Ctrl+Return splits the text at offset 2 and marks the new paragraph with a page break.
  key(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_NE(w.Document().paragraphAt(1), nullptr);
  EXPECT_TRUE(w.Document().paragraphAt(1)->flags & kParPageBreak);
  key(Qt::Key_Return, Qt::ShiftModifier);
  // Shift+Return adds a \n inside the second paragraph instead of starting a new paragraph.
  EXPECT_EQ(text(), "ab\r\n\ncd");
}

TEST_F(WidgetTest, InsertKeyTogglesOverwrite) {
  w.InputString("abcd");
  w.SetCPPosition(1);
  key(Qt::Key_Insert);
  EXPECT_FALSE(w.Inserting());
  type("XYZW");  // overwrites up to the paragraph end, then appends
  EXPECT_EQ(text(), "aXYZW");
  key(Qt::Key_Insert);
  EXPECT_TRUE(w.Inserting());
}

TEST_F(WidgetTest, ClearTakesTheEditorFontAndColours) {
  QFont font("Times New Roman", 8);
  font.setBold(true);
  w.setEditorFont(font, QColor(0, 0, 255));
  w.setColor(QColor(255, 255, 0));
  w.InputString("old");
  w.Clear();
  EXPECT_TRUE(w.IsEmpty());
  // Clear makes the editor font font 0 and sets its size, bold style and colours as the input
  // attribute.
  EXPECT_EQ(w.Header().fonts[0].name, "Times New Roman");
  const TAttr a = w.GetInputAttr();
  EXPECT_EQ(a.size, 8);
  EXPECT_EQ(a.style, kStyleBold);
  EXPECT_EQ(a.textColour(), 3);  // blue
  EXPECT_EQ(a.backColour(), 4);  // yellow
  // Clear also forgets the file name.
  EXPECT_TRUE(w.FileName().isEmpty());
}

TEST_F(WidgetTest, SelectAllOnAnEmptyDocumentSelectsNothing) {
  w.SelectAll();
  // HasSelection returns the number of selected positions, which is 0 on an empty document.
  EXPECT_EQ(w.HasSelection(), 0);
  w.InputString("ab\rcd");
  w.SelectAll();
  // Four characters and one paragraph break make 5.
  EXPECT_EQ(w.HasSelection(), 5);
  // GetColor looks up the colour table: index 15 is black and index 1 is red.
  EXPECT_EQ(w.GetColor(15), QColor(Qt::black));
  EXPECT_EQ(w.GetColor(1), QColor(255, 0, 0));
}

TEST_F(WidgetTest, CopyAndPasteKeepAttributes) {
  w.InputString("plain ");
  TAttr bold = w.GetInputAttr();
  bold.style |= kStyleBold;
  w.SetInputAttr(bold);
  w.InputString("bold");
  w.SetSelection(3, 7);  // "in bold"
  w.CopyToClipboard();
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(mime->hasFormat("text/rtf"));
  // The RTF is offered under both format names, beside the plain text.
  ASSERT_TRUE(mime->hasFormat("Rich Text Format"));
  EXPECT_EQ(mime->text(), "in bold");
  w.SetCPPosition(0);
  w.PasteFromClipboard();
  // Pasted at offset 0, the RTF brings "in " unstyled and "bold" in bold.
  EXPECT_EQ(text(), "in boldplain bold");
  // bolds(pos) reads the attribute at position pos + 1; pos 0, 3 and 7 fall on the pasted "in",
  // the pasted "bold" and the original "plain".
  const auto bolds = [&](int pos) { return (attrAt(positionAt(w.Document(), pos + 1))->style & kStyleBold) != 0; };
  EXPECT_FALSE(bolds(0));
  EXPECT_TRUE(bolds(3));
  EXPECT_FALSE(bolds(7));
}

TEST_F(WidgetTest, PlainTextPastesWithTheInputAttributeOneParagraphPerLine) {
  TAttr italic = w.GetInputAttr();
  italic.style = kStyleItalic;
  italic.size = 14;
  w.SetInputAttr(italic);
  // Both \n and \r\n separate paragraphs.
  QApplication::clipboard()->setText("one\ntwo\r\nthree");
  w.PasteFromClipboard();
  EXPECT_EQ(text(), "one\r\ntwo\r\nthree");
  // Position 6 is inside "two", the second pasted paragraph, which took the italic 14-point input
  // attribute.
  const TAttr* a = attrAt(positionAt(w.Document(), 6));
  EXPECT_EQ(a->style & kStyleItalic, kStyleItalic);
  EXPECT_EQ(a->size, 14);
}

TEST_F(WidgetTest, FindWithWildcardAndReplaceAll) {
  w.InputString("concatenate the cat and a catalogue");
  // The wildcard extends the match to the end of the word, selecting "catenate" from offset 3.
  EXPECT_TRUE(w.FindText("cat*"));
  EXPECT_EQ(w.selectedText(), "catenate");
  FindReplaceDialog dialog(&w);
  dialog.findEdit()->setText("cat");
  dialog.wholeWordBox()->setChecked(true);
  w.SetCPPosition(0);
  ASSERT_TRUE(dialog.findNext());
  // Whole word skips the "cat" inside "concatenate" and stops at the standalone one at offset 16.
  EXPECT_EQ(w.selStart(), 16);
  dialog.wholeWordBox()->setChecked(false);
  dialog.replaceEdit()->setText("dog");
  w.SetCPPosition(0);
  // Without whole word, "concatenate", "cat" and "catalogue" all match.
  EXPECT_EQ(dialog.replaceAll(), 3);
  EXPECT_EQ(text(), "condogenate the dog and a dogalogue");
  EXPECT_EQ(w.CPPosition(), 29);  // after the last replacement
  EXPECT_FALSE(w.FindText("cat"));
  w.undo();  // one step for all of them
  EXPECT_EQ(text(), "concatenate the cat and a catalogue");
  // Replace All takes every occurrence whatever the direction and the caret.
  dialog.upButton()->setChecked(true);
  dialog.replaceEdit()->setText("lion");
  // From the middle, the start and the end, searching up still replaces all three.
  for (int caret : {19, 0, 35}) {
    SCOPED_TRACE(caret);
    w.SetCPPosition(caret);
    EXPECT_EQ(dialog.replaceAll(), 3);
    EXPECT_EQ(text(), "conlionenate the lion and a lionalogue");
    w.undo();
  }
  // The match found going up is highlighted, the caret at its start.
  w.SetCPPosition(35);
  dialog.findEdit()->setText("catalogue");
  ASSERT_TRUE(dialog.findNext());
  // Searching up from 35, findNext selects "catalogue"; replaceAll then replaces its single
  // occurrence with "lion", which is still the replacement.
  EXPECT_EQ(dialog.replaceAll(), 1);
  EXPECT_EQ(text(), "concatenate the cat and a lion");
}

TEST_F(WidgetTest, AltCombinationsTypeNothingAndGoToTheWindow) {
  w.InputString("ab");
  changes = 0;
  QKeyEvent altT(QEvent::KeyPress, Qt::Key_T, Qt::AltModifier, "t");
  QApplication::sendEvent(&w, &altT);
  EXPECT_FALSE(altT.isAccepted());  // left to the menu
  QKeyEvent altShiftT(QEvent::KeyPress, Qt::Key_T, Qt::AltModifier | Qt::ShiftModifier, "T");
  QApplication::sendEvent(&w, &altShiftT);
  // Alt+Shift+T types nothing either, and no change is reported.
  EXPECT_EQ(text(), "ab");
  EXPECT_EQ(changes, 0);
  type("c");
  // Plain typing still works afterwards.
  EXPECT_EQ(text(), "abc");
}

TEST_F(WidgetTest, UndoAndRedoEveryKindOfEdit) {
  struct Step {
    const char* name;
    std::function<void()> edit;
  };
  // All steps share one document, and each starts from the state the previous step left.
  const Step steps[] = {
      {"typing", [&] { type("xyz"); }},
      {"enter", [&] { key(Qt::Key_Return); }},
      {"backspace", [&] { key(Qt::Key_Backspace); }},
      {"delete selection",
       [&] {
         w.SetSelection(1, 6);
         key(Qt::Key_Delete);
       }},
      {"paste",
       [&] {
         QApplication::clipboard()->setText("P\nQ");
         w.PasteFromClipboard();
       }},
      {"formatting",
       [&] {
         w.SelectAll();
         w.applyToSelection([](TAttr& a) { a.style |= kStyleUnderline; });
       }},
      {"indents", [&] { w.SetParIndents(100, 200, 300); }},
  };
  w.InputString("first\rsecond");
  for (const Step& s : steps) {
    const std::string before = w.Document().debugDump();
    s.edit();
    const std::string after = w.Document().debugDump();
    // Each step must change the document, or the undo check below would prove nothing.
    ASSERT_NE(before, after) << s.name;
    key(Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Z returns exactly to the dump taken before the step.
    EXPECT_EQ(w.Document().debugDump(), before) << s.name;
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.Document().debugDump(), after) << s.name;
    key(Qt::Key_Z, Qt::ControlModifier);
    // After one more undo, Ctrl+Shift+Z redoes as Ctrl+Y does, leaving the after state for the
    // next step.
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.Document().debugDump(), after) << s.name << " (Ctrl+Shift+Z)";
  }
}

// A long mixed session: undoing everything gives the empty document back,
// redoing everything the final one.
TEST_F(WidgetTest, UndoAllAndRedoAllOfARandomSession) {
  // A fixed seed makes the session the same on every run.
  std::mt19937 rng(7);
  const int keys[] = {Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,        Qt::Key_Down,   Qt::Key_Home,
                      Qt::Key_End,  Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Tab};
  const std::string empty = w.Document().debugDump();
  QApplication::clipboard()->setText("pasted\nlines");
  for (int step = 0; step < 250; ++step) {  // fewer edits than the undo limit keeps
    // Of 30 outcomes, 14 type a character (0 a space, the rest a random letter) and 13 press one
    // of the listed keys, with Shift one time in three; one outcome each toggles italic, sets
    // random indents or pastes the two clipboard lines.
    const unsigned r = rng() % 30;
    if (r < 14) {
      type(QString(QChar(char16_t(r == 0 ? ' ' : 'a' + rng() % 26))));
    } else if (r < 27) {
      key(keys[rng() % std::size(keys)], rng() % 3 == 0 ? Qt::ShiftModifier : Qt::NoModifier);
    } else if (r == 27) {
      w.applyToSelection([](TAttr& a) { a.style ^= kStyleItalic; });
    } else if (r == 28) {
      w.SetParIndents(0, static_cast<int32_t>(rng() % 1440), 0);
    } else {
      w.PasteFromClipboard();
    }
  }
  const std::string final = w.Document().debugDump();
  ASSERT_NE(final, empty);
  while (w.canUndo()) w.undo();
  // Undoing until nothing is left must reach the dump of the empty editor taken before the
  // session.
  EXPECT_EQ(w.Document().debugDump(), empty);
  while (w.canRedo()) w.redo();
  EXPECT_EQ(w.Document().debugDump(), final);
}

TEST_F(WidgetTest, ReadOnlyRefusesChanges) {
  w.InputString("keep");
  w.setReadOnly(true);
  type("x");
  key(Qt::Key_Backspace);
  w.InputString("y");
  w.SetParIndents(1, 2, 3);
  // Typed text, keys, InputString and indents are all refused.
  EXPECT_EQ(text(), "keep");
  EXPECT_EQ(w.Document().firstParagraph()->leftIndent, 0);
}

TEST_F(WidgetTest, MouseClickDragDoubleClickAndShiftClick) {
  w.InputString("alpha beta gamma");
  const QRect start = [&] {
    w.SetCPPosition(6);
    return w.caretRect();
  }();
  const QRect end = [&] {
    w.SetCPPosition(10);
    return w.caretRect();
  }();
  // caretRect gives a position's rectangle on screen, and clicking one pixel right of its centre
  // lands on that position.
  click(start.center() + QPoint(1, 0));
  EXPECT_EQ(w.CPPosition(), 6);
  click(end.center() + QPoint(1, 0), Qt::ShiftModifier);
  // Shift+click extends the selection from 6 to 10.
  EXPECT_EQ(w.selectedText(), "beta");
  click(start.center() + QPoint(4, 0), Qt::NoModifier, QEvent::MouseButtonDblClick);
  // A double click inside a word selects the whole word.
  EXPECT_EQ(w.selectedText(), "beta");
}

TEST_F(WidgetTest, TabKeysAndTheSelectionSignal) {
  int moves = 0, ctrlTabs = 0;
  QObject::connect(&w, &TWPRichText::selectionChanged, [&] { ++moves; });
  w.CtrlTabPressed = [&] { ++ctrlTabs; };
  key(Qt::Key_Tab);
  key(Qt::Key_Tab, Qt::ControlModifier);
  key(Qt::Key_Backtab, Qt::ShiftModifier);  // no handler: nothing happens
  // Only the plain Tab inserts text; Ctrl+Tab goes to CtrlTabPressed.
  EXPECT_EQ(text(), "\t");
  EXPECT_EQ(ctrlTabs, 1);
  moves = 0;
  key(Qt::Key_Left);
  key(Qt::Key_Right, Qt::ShiftModifier);
  // Each caret move emits selectionChanged, with or without Shift.
  EXPECT_EQ(moves, 2);
}

TEST_F(WidgetTest, DraggingSelects) {
  w.InputString("drag over these words");
  const QRect from = [&] {
    w.SetCPPosition(5);
    return w.caretRect();
  }();
  const QRect to = [&] {
    w.SetCPPosition(15);
    return w.caretRect();
  }();
  click(from.center() + QPoint(1, 0));
  // A move with the button held, from position 5 to position 15, selects the text between them.
  click(to.center() + QPoint(1, 0), Qt::NoModifier, QEvent::MouseMove);
  EXPECT_EQ(w.selectedText(), "over these");
  // Below the window the view scrolls on by itself and the selection grows.
  QString lines;
  for (int i = 0; i < 100; ++i) lines += "\rline";
  w.InputString(lines);
  w.SetCPPosition(0);
  click(QPoint(5, 5));
  // Moving below the viewport with the button still held starts the scrolling.
  click(QPoint(5, w.viewport()->height() + 20), Qt::NoModifier, QEvent::MouseMove);
  const int selected = w.HasSelection();
  // For 300 ms the events are processed so the scrolling can run; the release afterwards ends the
  // drag.
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 300) QApplication::processEvents();
  EXPECT_GT(w.verticalScrollBar()->value(), 0);
  EXPECT_GT(w.HasSelection(), selected);
  click(QPoint(5, 5), Qt::NoModifier, QEvent::MouseButtonRelease);
}

TEST_F(WidgetTest, LongTextWrapsAndScrolls) {
  w.setWordWrap(true);
  QString many;
  for (int i = 0; i < 1000; ++i) many += "word ";
  w.InputString(many);
  // A thousand words wrap into many lines, which gives the vertical scroll bar a range.
  EXPECT_NE(w.Document().firstParagraph()->firstLine->next, nullptr);
  EXPECT_GT(w.verticalScrollBar()->maximum(), 0);
  key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(w.verticalScrollBar()->value(), 0);
  key(Qt::Key_PageDown);
  EXPECT_GT(w.CPPosition(), 0);
  w.setCPLine(2);
  EXPECT_EQ(w.CPPosition(),
            lineStart(*w.Document().firstParagraph(), w.Document().firstParagraph()->firstLine->next->next.get()));
  w.setWordWrap(false);  // the page's text width: 12240 - 2 * 1880 twips
  // 8480 twips at 96 dpi is 565 pixels after integer division.
  EXPECT_EQ(w.Layout().layoutWidth(), 8480 * 96 / 1440);
}

TEST_F(WidgetTest, FilesMemoryAndFixedErrors) {
  w.InputString("saved ");
  TAttr bold = w.GetInputAttr();
  bold.style |= kStyleBold;
  w.SetInputAttr(bold);
  w.InputString("text");
  const std::string rtf = w.saveToString();
  ASSERT_EQ(rtf.rfind("{\\rtf", 0), 0u);
  TWPRichText other;
  other.loadFromString(rtf);
  EXPECT_EQ(rangeText(documentStart(other.Document()), documentEnd(other.Document())), U"saved text");
  // The round trip keeps the attributes as well as the text.
  EXPECT_EQ(other.Document().debugDump(), w.Document().debugDump());

  const QString path = QDir::temp().filePath("velmora_widget_test.rtf");
  other.Clear();
  ASSERT_TRUE(other.SaveToFile(path));  // an empty document is still RTF for ".rtf"
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("{\\rtf"));
  // A missing file makes LoadFromFile return false.
  EXPECT_FALSE(other.LoadFromFile("/nonexistent/velmora.rtf"));

  try {
    // Appending an editor to itself throws logic_error.
    w.FastAppendText(w);
    ADD_FAILURE() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Cannot perform FastAppendText(self)");
  }
  try {
    // A null image throws invalid_argument.
    w.InsertGraphic(QImage());
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "No object was defined");
  }
  other.InputString("more");
  w.FastAppendText(other);
  // The other editor's text comes in as a new paragraph after the last one.
  EXPECT_EQ(text(), "saved text\r\nmore");
}

TEST_F(WidgetTest, HiddenDisplayStyleTakesTheTextOutOfTheLayout) {
  w.InputString("see ");
  TAttr link = w.GetInputAttr();
  link.style |= kStyleDoubleUnderline;
  w.SetInputAttr(link);
  w.InputString("link");
  const TLine& line = *w.Document().firstParagraph()->firstLine;
  // Before hiding, the four characters of "link" take width, so offset 8 lies right of offset 4.
  EXPECT_GT(charX(line, 8), charX(line, 4));
  // Hiding the style of double-underlined text lays "link" out with no width, so both offsets
  // share one x.
  w.Document().HyperlinkTextAttr.setHidden(true);
  EXPECT_EQ(charX(*w.Document().firstParagraph()->firstLine, 8), charX(*w.Document().firstParagraph()->firstLine, 4));
}

TEST_F(WidgetTest, RefreshAfterTheOwnerChangedTheDocument) {
  w.InputString("one\rtwo\rthree");
  w.SetCPPosition(9);  // in "three"
  w.Document().deleteParagraph(w.Document().paragraphAt(2));
  w.Refresh();
  EXPECT_EQ(text(), "one\r\ntwo");
  // The caret was in the deleted paragraph, and Refresh puts it back at 0.
  EXPECT_EQ(w.CPPosition(), 0);
  type("x");
  EXPECT_EQ(text(), "xone\r\ntwo");
}

TEST_F(WidgetTest, LoadingRaisesOnBeforePasteEventWhichMayRefuse) {
  int asked = 0;
  w.OnBeforePasteEvent = [&](TWPRichText* sender, bool& doIt, TParagraph* par) {
    EXPECT_EQ(sender, &w);
    ASSERT_NE(par, nullptr);
    ++asked;
    // Setting doIt to false drops the paragraph being loaded.
    doIt = TWPRTFText::paragraphText(*par) != U"refuse me";
  };
  EXPECT_TRUE(w.loadFromString("{\\rtf1 refuse me}"));
  // When the only paragraph is refused, the document stays empty, yet loading still reports
  // success.
  EXPECT_TRUE(w.IsEmpty());
  EXPECT_TRUE(w.loadFromString("{\\rtf1 {\\b keep} me}"));
  EXPECT_EQ(text(), "keep me");
  // Each load holds one paragraph, so the handler is asked twice in all.
  EXPECT_EQ(asked, 2);
}

TEST_F(WidgetTest, PicturesGoThroughTheClipboardAsImages) {
  QImage red(8, 4, QImage::Format_RGB32);
  red.fill(Qt::red);
  QApplication::clipboard()->setImage(red);
  w.PasteFromClipboard();
  ASSERT_EQ(w.Document().objects().size(), 1u);
  // A pasted image becomes one object character in the text.
  EXPECT_EQ(text(), std::string(1, kObjectBySerial));
  EXPECT_EQ(w.Document().firstParagraph()->firstLine->attrs[0].width, 8);  // its own size at 96 dpi
  w.SelectAll();
  w.CopyToClipboard();
  const QImage copied = QApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  // Copying the object puts it back on the clipboard as an image of the same size and colours.
  EXPECT_EQ(copied.size(), QSize(8, 4));
  EXPECT_EQ(QColor(copied.pixel(2, 2)), QColor(Qt::red));
}

TEST_F(WidgetTest, ZoomScalesTheLayout) {
  w.InputString("zoom");
  const int normal = charX(*w.Document().firstParagraph()->firstLine, 4);
  w.setZooming(200);
  // Doubling the zoom doubles positions, within 2 pixels of rounding.
  EXPECT_NEAR(charX(*w.Document().firstParagraph()->firstLine, 4), 2 * normal, 2);
  w.setZooming(100);
  // Back at 100, the layout matches the first one exactly.
  EXPECT_EQ(charX(*w.Document().firstParagraph()->firstLine, 4), normal);
}

TEST_F(WidgetTest, InsertParagraphFillsAnEmptyDocumentThenAppends) {
  TParProps props;
  props.text = U"first";
  props.alignment = 2;
  props.pageBreakBefore = 1;  // ignored: nothing precedes it
  props.attr = w.GetInputAttr();
  w.InsertParagraph(props);
  props.text = U"second";
  props.leftIndent = 720;
  w.InsertParagraph(props);
  EXPECT_EQ(text(), "first\r\nsecond");
  EXPECT_FALSE(w.Document().firstParagraph()->flags & kParPageBreak);
  EXPECT_EQ(w.Document().firstParagraph()->alignment, 2);
  TParagraph* second = w.Document().paragraphAt(1);
  EXPECT_TRUE(second->flags & kParPageBreak);
  EXPECT_EQ(second->leftIndent, 720);
  // The caret ends in the appended paragraph.
  EXPECT_EQ(w.currentParagraph(), second);
  w.SetPageLayout(1000, -1000, -1000, -1000, -1000, -1000);
  EXPECT_EQ(w.Header().page.marginLeft, 1000);
  // The negative values leave those sides as they were: the right margin stays 1880.
  EXPECT_EQ(w.Header().page.marginRight, 1880);
}

}  // namespace
}  // namespace velmora::richtext
