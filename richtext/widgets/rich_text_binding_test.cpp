// The toolbar and the ruler driving a real editor through RichTextBinding.
#include "richtext/widgets/rich_text_binding.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>

#include <bit>
#include <memory>

#include "richtext/core/edit_ops.h"
#include "richtext/widgets/wp_rich_text.h"
#include "richtext/widgets/wp_ruler.h"
#include "richtext/widgets/wp_toolbar.h"

namespace velmora::richtext {
namespace {

// The diary's arrangement: toolbar and ruler above one editor holding
// "0123456789".
class EditorBarsTest : public ::testing::Test {
 protected:
  // The editor is shown at a fixed size so it has a laid-out width for the ruler, and the ten
  // typed characters give the tests positions 0 to 9.
  void SetUp() override {
    editor.resize(600, 300);
    editor.show();
    editor.InputString("0123456789");
    // Every change notification is counted, so tests can check that each command raises exactly
    // one.
    QObject::connect(&editor, &TWPRichText::OnChange, [this] { ++changes; });
    bar.setSelListBoxes(selSet(SelFontName, SelFontSize, SelFontColor, SelBackgroundColor));
    bar.setSelStatusIcons(selSet(SelNormal, SelBold, SelItalic, SelUnder, SelStrikeOut, SelSuper, SelSub, SelLeft,
                                 SelRight, SelBlock, SelCenter));
    bar.setSelActionIcons(0);
    bar.setSelEditIcons(selSet(SelCopy, SelCut, SelPaste, SelSelAll, SelFind, SelReplace, SelSpellCheck));
    bar.resize(1600, 30);
    bar.show();
    bar.setUpdateObject(&binding);
    ruler.resize(600, 22);
    // Inch units give the ruler a 144-twip grid.
    ruler.setUnits(Inch);
    ruler.setUpdateObject(&binding);
  }

  // --- toolbar
  void click(int group, int number) {
    QToolButton* b = bar.button(group, number);
    ASSERT_NE(b, nullptr) << group << "/" << number;
    b->click();
  }
  void choose(QComboBox* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    // setCurrentIndex does not emit textActivated, which Qt sends only for user choices, so the
    // signal is raised by hand as a user pick would raise it.
    emit box->textActivated(text);
  }
  bool down(int group, int number) const { return bar.isButtonDown(group, number); }
  // The attribute of the character at `position` (attrAt names the one before).
  TAttr attrOf(int position) { return *attrAt(positionAt(editor.Document(), position + 1)); }
  std::vector<uint32_t> styles() {
    std::vector<uint32_t> out;
    for (int i = 0; i < 10; ++i) out.push_back(attrOf(i).style);
    return out;
  }

  // --- ruler
  void send(QEvent::Type type, QPoint pos, Qt::MouseButtons held) {
    // The pressed button is always left; `held` is the button state after the event, left for
    // press and move and none for release.
    QMouseEvent e(type, QPointF(pos), ruler.mapToGlobal(QPointF(pos)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&ruler, &e);
  }
  QPoint triangleOf(Marker m) const {
    // The point is a quarter of the marker's height above its centre, so a 12-pixel-high marker is
    // grabbed 3 pixels above the middle.
    return ruler.markerRect(m).center() - QPoint(0, ruler.markerRect(m).height() / 4);
  }
  void clickRuler(int x) {
    // Press and release at the same spot count as a click.
    send(QEvent::MouseButtonPress, {x, 5}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {x, 5}, Qt::NoButton);
  }
  // The ruler x that corresponds to zero twips.
  int origin() const { return ruler.frame().origin(); }
  // Assumes the caret is always in a paragraph, which holds for the editors built here.
  const TParagraph& paragraph() const { return *editor.currentParagraph(); }

  TWPRichText editor;
  RichTextBinding binding{editor};
  TWPToolBar bar;
  TWPRuler ruler;
  int changes = 0;
};

TEST_F(EditorBarsTest, BoldOnASelectionAndOffAgain) {
  editor.SetSelection(2, 3);
  // With characters 2 to 4 selected, only those three become bold.
  click(kGroupStyle, 2);
  const uint32_t b = kStyleBold;
  EXPECT_EQ(styles(), std::vector<uint32_t>({0, 0, b, b, b, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(down(kGroupStyle, 2));
  EXPECT_FALSE(down(kGroupStyle, 1));
  click(kGroupStyle, 2);  // up again
  EXPECT_EQ(styles(), std::vector<uint32_t>(10, 0));
  // One notification for each click.
  EXPECT_EQ(changes, 2);

  // Without a selection the next typed characters are bold.
  editor.SetCPPosition(10);
  click(kGroupStyle, 2);
  editor.InputString("x");
  EXPECT_EQ(attrOf(10).style, kStyleBold);
  EXPECT_EQ(attrOf(9).style, 0u);
}

TEST_F(EditorBarsTest, NormalClearsBoldItalicUnderlineAndSuperscriptExcludesSubscript) {
  editor.SelectAll();
  // The change bypasses the bar; the buttons still follow it through the editor's own
  // notifications.
  editor.applyToSelection([](TAttr& a) { a.style |= kStyleBold | kStyleItalic | kStyleUnderline; });
  EXPECT_TRUE(down(kGroupStyle, 2) && down(kGroupStyle, 3) && down(kGroupStyle, 4));
  EXPECT_TRUE(down(kGroupEdit, 4));  // Select All shows down while everything is selected
  click(kGroupStyle, 1);
  EXPECT_EQ(styles(), std::vector<uint32_t>(10, 0));
  EXPECT_TRUE(down(kGroupStyle, 1));
  EXPECT_FALSE(down(kGroupStyle, 2) || down(kGroupStyle, 3) || down(kGroupStyle, 4));

  editor.SetSelection(0, 1);
  EXPECT_FALSE(down(kGroupEdit, 4));
  click(kGroupStyle, 8);  // Sub
  click(kGroupStyle, 7);  // Super pops Sub up and replaces it
  EXPECT_EQ(attrOf(0).style, kStyleSuperscript);
  EXPECT_FALSE(down(kGroupStyle, 8));
}

TEST_F(EditorBarsTest, CaretMovingFromBoldToPlainTextUpdatesTheButtons) {
  // Characters 5 to 9 become bold, so the caret at 7 sits inside bold text.
  editor.SetSelection(5, 5);
  editor.applyToSelection([](TAttr& a) { a.style |= kStyleBold; });
  editor.SetCPPosition(7);
  EXPECT_TRUE(down(kGroupStyle, 2));
  EXPECT_FALSE(down(kGroupStyle, 1));
  EXPECT_FALSE(bar.button(kGroupEdit, 1)->isEnabled());  // Copy needs a selection
  editor.SetCPPosition(2);
  EXPECT_FALSE(down(kGroupStyle, 2));
  EXPECT_TRUE(down(kGroupStyle, 1));

  editor.SetSelection(1, 2);
  EXPECT_TRUE(bar.button(kGroupEdit, 1)->isEnabled());
}

TEST_F(EditorBarsTest, SizeAndColourChoicesApplyToTheSelection) {
  editor.SetSelection(3, 4);
  // The size entries are written with a leading space, so the exact text has to match.
  choose(bar.fontSizeBox(), " 12");
  // Colour entry "1" keeps document index 1 when the document's table already holds the palette's
  // colour at that index.
  choose(bar.textColourBox(), "1");
  for (int i = 0; i < 10; ++i) {
    const bool selected = i >= 3 && i < 7;
    EXPECT_EQ(attrOf(i).size, selected ? 12 : 10) << i;
    EXPECT_EQ(attrOf(i).textColour(), selected ? 1 : 0) << i;
  }
  EXPECT_EQ(editor.GetColor(1), QColor(255, 0, 0));  // red
  // Each choice gives one change, so two.
  EXPECT_EQ(changes, 2);

  editor.SetCPPosition(0);
  EXPECT_EQ(bar.fontSizeBox()->currentText(), " 10");
  // The caret at 4 sits inside the selected span 3 to 6, so the boxes show size 12 and colour 1.
  editor.SetCPPosition(4);  // the boxes show the attribute at the caret
  EXPECT_EQ(bar.fontSizeBox()->currentText(), " 12");
  EXPECT_EQ(bar.textColourBox()->currentIndex(), 1);
}

TEST_F(EditorBarsTest, ReadOnlyEditorRefusesChangesWhileCopyStillCopies) {
  editor.SetSelection(2, 3);
  editor.setReadOnly(true);
  // The dump taken before every attempt is compared with the one taken after, so any change
  // slipping past the read-only check shows.
  const std::string before = editor.Document().debugDump();
  click(kGroupStyle, 2);
  click(kGroupStyle, 1);
  click(kGroupAlign, 2);
  choose(bar.fontSizeBox(), " 12");
  choose(bar.textColourBox(), "1");
  click(kGroupEdit, 2);  // Cut
  click(kGroupEdit, 3);  // Paste
  send(QEvent::MouseButtonPress, triangleOf(Marker::Left), Qt::LeftButton);
  send(QEvent::MouseMove, {origin() + 100, triangleOf(Marker::Left).y()}, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {origin() + 100, triangleOf(Marker::Left).y()}, Qt::NoButton);
  // A click 192 pixels from the origin would add a tab stop on a writable editor.
  clickRuler(origin() + 192);
  EXPECT_EQ(editor.Document().debugDump(), before);
  EXPECT_EQ(changes, 0);

  // Clearing the clipboard first means the text checked below can only come from this copy.
  QApplication::clipboard()->clear();
  click(kGroupEdit, 1);
  EXPECT_EQ(QApplication::clipboard()->text(), "234");
}

TEST_F(EditorBarsTest, RulerDragsEndOnGridMultiplesWithOneChangePerDrag) {
  for (const TRulerUnits units : {Inch, Centimeter}) {
    // 144 twips for inches, 141 for centimetres.
    const int grid = gridTwips(units);
    ruler.setUnits(units);
    EXPECT_EQ(editor.Header().measureInches, units == Inch);  // the document's grid follows
    changes = 0;
    const QPoint from = triangleOf(Marker::Left);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, {origin() + 60, from.y()}, Qt::LeftButton);
    send(QEvent::MouseMove, {origin() + 100, from.y()}, Qt::LeftButton);
    // Live: the paragraph follows the marker, the entry is not yet changed.
    const int32_t expected = ruler.frame().twipsAt(origin() + 100);
    EXPECT_EQ(paragraph().leftIndent, expected);
    EXPECT_EQ(changes, 0);
    send(QEvent::MouseButtonRelease, {origin() + 100, from.y()}, Qt::NoButton);
    EXPECT_EQ(changes, 1);
    EXPECT_GT(expected, 0);
    EXPECT_EQ(expected % grid, 0) << grid;
    EXPECT_EQ(paragraph().leftIndent, expected);
    EXPECT_EQ(paragraph().firstIndent, 0);  // held by the triangle: the first line stays
    // The whole drag is one undo step back to the indent before it.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(paragraph().leftIndent, 0);
  }
}

TEST_F(EditorBarsTest, FiveClicksCycleATabStopThroughTheDocumentsTabTable) {
  const int x = ruler.frame().indentX(2880);
  // t is the pixel distance converted without rounding to the grid, as planTabClick computes it:
  // at 96 pixels per inch, 192 pixels give 192 * 1440 / 96 = 2880.
  const int32_t t = static_cast<int32_t>(int64_t{x - origin()} * 1440 / ruler.frame().resolution);
  const TTabKind kinds[] = {tkLeft, tkRight, tkCenter, tkDecimal};
  // The kinds follow nextKind from Left to Decimal; a click on a decimal stop is planned as a
  // removal, hence the empty set after the fifth click.
  for (int i = 0; i < 4; ++i) {
    clickRuler(x);
    const uint64_t set = paragraph().tabSet;
    // One set bit means a replace clears the old entry's bit as it sets the new one.
    ASSERT_EQ(std::popcount(set), 1) << "click " << i + 1;
    const TTabEntry& entry = editor.Header().tabs[std::countr_zero(set)];
    EXPECT_EQ(entry.position, t);
    EXPECT_EQ(entry.kind, kinds[i]) << "click " << i + 1;
    ASSERT_EQ(ruler.state().tabs.size(), 1u);
    EXPECT_EQ(ruler.state().tabs[0].kind, static_cast<TabStopKind>(kinds[i]));
  }
  clickRuler(x);
  EXPECT_EQ(paragraph().tabSet, 0u);
  EXPECT_TRUE(ruler.state().tabs.empty());
}

TEST_F(EditorBarsTest, ATabClickKeepsTheOtherStopsOfEverySelectedParagraph) {
  // The line break creates a second paragraph, and the caret returns to the start of the first.
  editor.InputString("\r\nabc");
  editor.setCPParagraph(0, 0);
  clickRuler(ruler.frame().indentX(1440));
  const uint64_t oneInch = editor.Document().paragraphAt(0)->tabSet;
  ASSERT_NE(oneInch, 0u);
  // Positions 5 to 7 run from inside "0123456789" across the break into "abc", so both paragraphs
  // are selected.
  editor.SetSelection(5, 8);  // from the first paragraph into the second
  clickRuler(ruler.frame().indentX(4320));
  const uint64_t first = editor.Document().paragraphAt(0)->tabSet;
  const uint64_t second = editor.Document().paragraphAt(1)->tabSet;
  EXPECT_EQ(std::popcount(second), 1);
  // The first paragraph keeps its one-inch stop and gains the same table entry as the second.
  EXPECT_EQ(first, oneInch | second);
}

TEST_F(EditorBarsTest, TheRulerFollowsTheEditorsZoomAndScroll) {
  const int resolution = ruler.state().resolution;
  editor.setZooming(200);
  // The filter sees the new resolution only when the viewport paints.
  QApplication::processEvents();  // the repaint that follows
  EXPECT_EQ(ruler.state().resolution, 2 * resolution);

  editor.setWordWrap(false);      // wider than the window: it scrolls sideways
  QApplication::processEvents();  // the repaint that follows
  EXPECT_EQ(ruler.state().layoutWidthTwips, editor.Header().usableWidth());
  editor.horizontalScrollBar()->setValue(30);
  // The scroll bar's valueChanged signal updates the ruler at once, with no repaint needed.
  EXPECT_EQ(ruler.xOffset(), -30);
}

TEST_F(EditorBarsTest, BarsLetGoOfAnEditorThatIsDestroyedFirst) {
  auto other = std::make_unique<TWPRichText>();
  RichTextBinding otherBinding(*other);
  TWPToolBar otherBar;
  TWPRuler otherRuler;
  otherBar.setUpdateObject(&otherBinding);
  otherRuler.setUpdateObject(&otherBinding);
  // Destroying the editor clears the binding's QPointer and tells both bars, which let go of it.
  other.reset();
  EXPECT_EQ(otherBar.updateObject(), nullptr);
  EXPECT_EQ(otherRuler.updateObject(), nullptr);
  otherBinding.changeStyle(kStyleBold, 0);  // a late command does nothing
  // With the editor gone, canChange is false and every command does nothing.
  EXPECT_FALSE(otherBinding.canChange());
}

}  // namespace
}  // namespace velmora::richtext
