/*
 * Tests TWPToolBar bound to a FakeEditor. The fixture builds a toolbar with four boxes and a
 * chosen set of style, alignment and edit buttons. It lays the toolbar out by showing it at 1600
 * by 30 and binds it to the fake editor, whose characters, selection, log and change count the
 * tests read back. Clicks and box choices travel from the toolbar into the editor. Caret,
 * selection and state changes in the editor travel back into which buttons are down or enabled and
 * what the boxes show. Free-standing tests cover hints, size entries, box widths, row wrapping
 * through layoutButtonRows and the button artwork.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QToolButton>

#include <algorithm>
#include <memory>

#include "richtext/widgets/button_artwork.h"
#include "richtext/widgets/colour_box.h"
#include "richtext/widgets/fake_editor.h"
#include "richtext/widgets/wp_toolbar.h"

namespace velmora::richtext {
namespace {

using testing::FakeEditor;

// Checked at compile time, so changing any default set fails the build before a single test runs.
static_assert(kDefaultListBoxes == 39 && kDefaultStatusIcons == 14606 && kDefaultEditIcons == 103,
              "the default sets keep their published numbers");

// The diary's toolbar: four boxes, the style and alignment buttons it shows,
// the edit buttons including Select All and Spell Check.
class ToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bar.setSelListBoxes(selSet(SelFontName, SelFontSize, SelFontColor, SelBackgroundColor));
    bar.setSelStatusIcons(selSet(SelNormal, SelBold, SelItalic, SelUnder, SelStrikeOut, SelSuper, SelSub, SelLeft,
                                 SelRight, SelBlock, SelCenter));
    // An empty action set: no action button appears, which is why the name list of the first test
    // has none.
    bar.setSelActionIcons(0);
    bar.setSelEditIcons(selSet(SelCopy, SelCut, SelPaste, SelSelAll, SelHideSel, SelFind, SelReplace, SelSpellCheck));
    // The 2 pixels are what the first test measures between the last style button and the first
    // alignment button.
    bar.setWidthBetweenGroups(2);
    // Wide enough that all nineteen buttons fit one row, as the first test asserts.
    bar.resize(1600, 30);
    bar.show();  // rows are laid out on resize events, which a hidden widget only gets when shown
    bar.setUpdateObject(&editor);
  }
  // A failing ASSERT here returns only from the helper, not from the calling test, which then goes
  // on.
  void click(int group, int number) {
    QToolButton* b = bar.button(group, number);
    ASSERT_NE(b, nullptr) << group << "/" << number;
    b->click();
  }
  // Setting the index in code does not make Qt send textActivated, which is sent only for a user's
  // choice, so the helper emits it by hand.
  void choose(QComboBox* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->textActivated(text);  // what a choice in the open list sends
  }
  bool down(int group, int number) const { return bar.isButtonDown(group, number); }
  // One entry per character of the fake editor, in text order; the tests compare it with eleven
  // entries, so the fake text has eleven characters.
  std::vector<uint32_t> styles() const {
    std::vector<uint32_t> out;
    for (const auto& c : editor.chars) out.push_back(c.style);
    return out;
  }

  // Declared before the toolbar, so it is destroyed after it: members are destroyed in reverse
  // order, and the toolbar never outlives the editor it is bound to.
  FakeEditor editor;
  TWPToolBar bar;
};

// The order handed to selSet differs from the placement, for example Strike Out after Sub and
// Select All before Cut, so placement follows the button table.
TEST_F(ToolbarTest, ButtonsArePlacedInTableOrderWithTheirGroupsAndNumbers) {
  QList<QToolButton*> buttons = bar.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
  std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
  ASSERT_EQ(buttons.front()->y(), buttons.back()->y());  // one row
  QStringList names;
  for (auto* b : buttons) names << b->objectName();
  EXPECT_EQ(names,
            QStringList({"WPI_NORMAL", "WPI_BOLD", "WPI_ITALIC", "WPI_UNDER", "WPI_SUPER", "WPI_SUB", "WPI_STRIKEOUT",
                         "WPI_LEFT", "WPI_CENTER", "WPI_JUSTIFIED", "WPI_RIGHT", "WPI_SelAll", "WPI_HideSel", "WPI_CUT",
                         "WPI_COPY", "WPI_PASTE", "WPI_FIND", "WPI_REPLACE", "WPI_SPELL"}));
  // Buttons are found by group and number, not by position: Justified is alignment number 3,
  // although Right (number 2) is placed after it.
  EXPECT_EQ(bar.button(kGroupEdit, 8)->objectName(), "WPI_SPELL");
  EXPECT_EQ(bar.button(kGroupAlign, 3)->objectName(), "WPI_JUSTIFIED");
  // A group with no button in the set yields null rather than a hidden button.
  EXPECT_EQ(bar.button(kGroupFile, 1), nullptr);
  // Squares of the font height plus 9, with the group gap between groups only.
  const int side = bar.buttonSide();
  EXPECT_EQ(side, bar.fontMetrics().height() + 9);
  EXPECT_EQ(buttons[1]->x() - buttons[0]->x(), side);
  // Index 6 is Strike Out and 7 is Left, the first group boundary, so the gap of 2 is added there
  // and nowhere inside a group.
  EXPECT_EQ(buttons[7]->x() - buttons[6]->x(), side + 2);
}

TEST_F(ToolbarTest, BoldOnASelectionAndOffAgainWithoutOneTheInputAttribute) {
  // select(a, b) covers characters a to b - 1, so 2 to 5 marks characters 2, 3 and 4.
  editor.select(2, 5);
  click(kGroupStyle, 2);
  EXPECT_EQ(styles(), std::vector<uint32_t>({0, 0, kStyleBold, kStyleBold, kStyleBold, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(down(kGroupStyle, 2));
  EXPECT_FALSE(down(kGroupStyle, 1));

  // A button that is down sends kind 7 when clicked, which removes the bold from the same
  // selection.
  click(kGroupStyle, 2);  // button up again
  EXPECT_EQ(styles(), std::vector<uint32_t>(11, 0));
  EXPECT_TRUE(down(kGroupStyle, 1));

  // Without a selection only the input attribute takes the bold; no character changes.
  editor.moveCaret(8);
  click(kGroupStyle, 2);
  EXPECT_EQ(editor.input.style, kStyleBold);
  EXPECT_EQ(styles(), std::vector<uint32_t>(11, 0));
  EXPECT_TRUE(down(kGroupStyle, 2));
}

TEST_F(ToolbarTest, NormalClearsEveryStyleBit) {
  // Hidden and RTF-code text have no button, yet Normal has to clear them too.
  for (auto& c : editor.chars) c.style = kStyleBold | kStyleItalic | kStyleUnderline | kStyleHidden | kStyleRtfCode;
  editor.select(0, 11);
  // Selecting alone, without any click, pushes the selection's style into the buttons.
  EXPECT_TRUE(down(kGroupStyle, 2) && down(kGroupStyle, 3) && down(kGroupStyle, 4));
  EXPECT_FALSE(down(kGroupStyle, 1));

  click(kGroupStyle, 1);
  EXPECT_EQ(styles(), std::vector<uint32_t>(11, 0));
  EXPECT_TRUE(down(kGroupStyle, 1));
  EXPECT_FALSE(down(kGroupStyle, 2) || down(kGroupStyle, 3) || down(kGroupStyle, 4));
}

TEST_F(ToolbarTest, CaretMovesPushTheAttributesBackToTheButtonsAndBoxes) {
  // The aggregate's fields run style, size, text colour, background colour, font, matching what
  // the boxes are checked for below.
  for (int i = 0; i < 5; ++i) editor.chars[static_cast<size_t>(i)] = {kStyleBold, 14, 3, 12, "Courier"};
  editor.moveCaret(3);
  EXPECT_TRUE(down(kGroupStyle, 2));
  EXPECT_FALSE(down(kGroupStyle, 1));
  // Size entries carry a leading space, as fontSizeEntries builds them.
  EXPECT_EQ(bar.fontSizeBox()->currentText(), " 14");
  EXPECT_EQ(bar.textColourBox()->currentIndex(), 3);
  EXPECT_EQ(bar.backColourBox()->currentIndex(), 12);
  EXPECT_EQ(bar.fontNameBox()->currentText(), "Courier");

  editor.chars[8].style = 0x0200;  // protected text has no button: it still counts as normal
  editor.moveCaret(9);
  EXPECT_FALSE(down(kGroupStyle, 2));
  EXPECT_TRUE(down(kGroupStyle, 1));
  // Characters past the first five keep the fake editor's defaults: size 10, Arial.
  EXPECT_EQ(bar.fontSizeBox()->currentText(), " 10");
  EXPECT_EQ(bar.fontNameBox()->currentText(), "Arial");

  // Alignment is not pushed on a caret move, so the state change is signalled by hand; Right is
  // alignment number 2.
  editor.alignment = ParAlignment::Right;
  editor.stateChanged();
  EXPECT_TRUE(down(kGroupAlign, 2));
  EXPECT_FALSE(down(kGroupAlign, 1) || down(kGroupAlign, 3) || down(kGroupAlign, 4));
}

TEST_F(ToolbarTest, SizeAndColourChoicesApplyToTheSelectionOnly) {
  std::vector<std::pair<int, QString>> selections;
  // OnSelection gets the box kind of runBoxCommand (2 size, 3 text colour, 4 background) and the
  // chosen entry's text.
  bar.OnSelection = [&](TWPToolBar&, int kind, const QString& value) { selections.emplace_back(kind, value); };
  editor.select(0, 5);
  choose(bar.fontSizeBox(), " 12");
  // Colour boxes list their entries as index numbers, so "1" chooses colour 1.
  choose(bar.textColourBox(), "1");
  choose(bar.backColourBox(), "13");
  for (size_t i = 0; i < editor.chars.size(); ++i) {
    const bool selected = i < 5;
    EXPECT_EQ(editor.chars[i].size, selected ? 12 : 10) << i;
    EXPECT_EQ(editor.chars[i].textColour, selected ? 1 : 0) << i;
    EXPECT_EQ(editor.chars[i].backColour, selected ? 13 : 0) << i;
    EXPECT_EQ(editor.chars[i].style, 0u);
  }
  EXPECT_EQ(toolbarColours()[1], QColor(255, 0, 0));
  EXPECT_EQ(toolbarColours()[13], QColor(192, 192, 192));
  EXPECT_EQ(editor.log.back(), "focus");  // the editor gets the focus back
  EXPECT_EQ(selections, (std::vector<std::pair<int, QString>>{{2, " 12"}, {3, "1"}, {4, "13"}}));

  // A typed name not in the list is applied on Return to the selection, characters 0 to 4 only.
  bar.fontNameBox()->setEditText("Handwriting Of My Own");  // typed, not in the list
  emit bar.fontNameBox()->lineEdit()->returnPressed();
  EXPECT_EQ(editor.chars[0].font, "Handwriting Of My Own");
  EXPECT_EQ(editor.chars[5].font, "Arial");
}

TEST_F(ToolbarTest, ReadOnlyEditorRefusesChangesButStillCopies) {
  // Every command below that would change the text must be refused; only Copy may run.
  editor.readOnly = true;
  editor.select(0, 5);
  click(kGroupStyle, 2);
  click(kGroupStyle, 7);
  click(kGroupAlign, 4);
  choose(bar.fontSizeBox(), " 12");
  choose(bar.textColourBox(), "1");
  click(kGroupEdit, 2);  // cut
  click(kGroupEdit, 3);  // paste
  click(kGroupEdit, 7);  // replace
  click(kGroupEdit, 8);  // spell check
  click(kGroupEdit, 1);  // copy
  EXPECT_EQ(styles(), std::vector<uint32_t>(11, 0));
  EXPECT_EQ(editor.chars[0].size, 10);
  EXPECT_EQ(editor.chars[0].textColour, 0);
  EXPECT_EQ(editor.alignment, ParAlignment::Left);
  EXPECT_EQ(editor.changes, 0);
  EXPECT_EQ(editor.count("cut") + editor.count("paste") + editor.count("replace") + editor.count("spell"), 0);
  EXPECT_EQ(editor.count("copy"), 1);
  // The buttons show the text as it is, not the refused click.
  EXPECT_FALSE(down(kGroupStyle, 2));
  EXPECT_TRUE(down(kGroupAlign, 1));
  EXPECT_FALSE(down(kGroupEdit, 1));
}

TEST_F(ToolbarTest, SuperscriptAndSubscriptPushEachOtherOut) {
  editor.select(0, 3);
  click(kGroupStyle, 7);
  // The style equals exactly the one bit, so Subscript replaces Superscript rather than adding to
  // it.
  EXPECT_EQ(editor.chars[0].style, kStyleSuperscript);
  EXPECT_TRUE(down(kGroupStyle, 7));
  click(kGroupStyle, 8);
  EXPECT_EQ(editor.chars[0].style, kStyleSubscript);
  EXPECT_TRUE(down(kGroupStyle, 8));
  EXPECT_FALSE(down(kGroupStyle, 7));
  click(kGroupStyle, 7);
  EXPECT_EQ(editor.chars[0].style, kStyleSuperscript);
  EXPECT_FALSE(down(kGroupStyle, 8));
}

TEST_F(ToolbarTest, AlignmentButtonsFormOneExclusiveGroup) {
  EXPECT_TRUE(down(kGroupAlign, 1));
  const std::pair<int, ParAlignment> cases[] = {
      {4, ParAlignment::Centred}, {3, ParAlignment::Justified}, {2, ParAlignment::Right}, {1, ParAlignment::Left}};
  for (const auto& [number, alignment] : cases) {
    click(kGroupAlign, number);
    EXPECT_EQ(editor.alignment, alignment) << number;
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(down(kGroupAlign, n), n == number) << number << "/" << n;
  }
  click(kGroupAlign, 1);  // clicking the button that is down keeps it down
  EXPECT_TRUE(down(kGroupAlign, 1));
}

TEST_F(ToolbarTest, IconSelectionCarriesKindGroupAndNumberBeforeTheEditorActs) {
  std::vector<std::array<int, 3>> events;
  bar.OnIconSelection = [&](TWPToolBar&, int kind, int group, int number) {
    events.push_back({kind, group, number});
    editor.log.push_back("event");
  };
  click(kGroupEdit, 8);
  click(kGroupStyle, 2);
  click(kGroupStyle, 2);
  // 768 and 256 are the values of kGroupEdit and kGroupStyle. Spell Check springing back adds no
  // event, and the second Bold click is kind 7 because Bold went up.
  EXPECT_EQ(events, (std::vector<std::array<int, 3>>{{6, 768, 8}, {6, 256, 2}, {7, 256, 2}}));
  // The callback runs before the editor is focused and before the command reaches it.
  EXPECT_EQ(std::vector<std::string>(editor.log.begin(), editor.log.begin() + 3),
            (std::vector<std::string>{"event", "focus", "spell"}));
  EXPECT_FALSE(down(kGroupEdit, 8));  // a command button springs back
}

// True when a visible pixel has a colour rather than a shade of grey.
bool hasColour(const QImage& image) {
  // A pixel counts as coloured when visible and its channels spread more than 30 apart: (200, 180,
  // 190) spreads 20 and is grey.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const int spread = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
      if (c.alpha() > 0 && spread > 30) return true;
    }
  return false;
}

TEST_F(ToolbarTest, ADisabledButtonIsDrawnGreyAllOver) {
  // The disabled look is checked both as a pixmap and as painted through QIcon::paint, two
  // separate drawing paths.
  const QIcon spell = bar.button(kGroupEdit, 8)->icon();  // its tick is green
  EXPECT_TRUE(hasColour(spell.pixmap(32, 32, QIcon::Normal).toImage()));
  EXPECT_FALSE(hasColour(spell.pixmap(32, 32, QIcon::Disabled).toImage()));
  QImage painted(32, 32, QImage::Format_ARGB32);
  painted.fill(Qt::transparent);
  QPainter p(&painted);
  spell.paint(&p, painted.rect(), Qt::AlignCenter, QIcon::Disabled);
  p.end();
  EXPECT_FALSE(hasColour(painted));
}

TEST_F(ToolbarTest, AnUnavailableButtonStaysDisabledThroughRebuildsAndSelections) {
  // Copy is made unavailable too, because a selection would otherwise enable it.
  bar.setButtonUnavailable(kGroupEdit, 8, true);
  bar.setButtonUnavailable(kGroupEdit, 1, true);
  bar.setFont(QFont("DejaVu Serif"));  // a font change rebuilds every button
  bar.setFontSizeFrom(9);
  editor.select(1, 4);
  // The flags outlived the rebuild by the font change, the size change and the selection's
  // enabling.
  EXPECT_FALSE(bar.button(kGroupEdit, 8)->isEnabled());
  EXPECT_FALSE(bar.button(kGroupEdit, 1)->isEnabled());
  EXPECT_TRUE(bar.button(kGroupEdit, 2)->isEnabled());
  bar.setButtonUnavailable(kGroupEdit, 8, false);
  EXPECT_TRUE(bar.button(kGroupEdit, 8)->isEnabled());
}

TEST_F(ToolbarTest, SelectionStateEnablesCopyCutHideSelAndShowsSelectAll) {
  const auto enabled = [&](int number) { return bar.button(kGroupEdit, number)->isEnabled(); };
  // Without a selection, Copy, Cut and Hide Selection (1, 2, 5) are disabled while Paste (3) is
  // enabled.
  EXPECT_FALSE(enabled(1) || enabled(2) || enabled(5));
  EXPECT_TRUE(enabled(3));
  editor.select(1, 4);
  EXPECT_TRUE(enabled(1) && enabled(2) && enabled(5));
  EXPECT_FALSE(down(kGroupEdit, 4));

  click(kGroupEdit, 4);
  EXPECT_TRUE(editor.allSelected());
  EXPECT_TRUE(down(kGroupEdit, 4));
  click(kGroupEdit, 4);  // up again: the selection goes
  EXPECT_FALSE(editor.hasSelection());
  EXPECT_FALSE(down(kGroupEdit, 4));

  // Select All down and then a caret move: the selection is gone, so the button goes up and Copy
  // is disabled.
  click(kGroupEdit, 4);
  editor.moveCaret(2);
  EXPECT_FALSE(down(kGroupEdit, 4));
  EXPECT_FALSE(enabled(1));

  editor.select(1, 4);
  // Hide Selection drops the selection, springs back and disables itself, since nothing is
  // selected any more.
  click(kGroupEdit, 5);  // Hide Selection
  EXPECT_FALSE(editor.hasSelection());
  EXPECT_FALSE(down(kGroupEdit, 5));
  EXPECT_FALSE(enabled(5));
}

TEST_F(ToolbarTest, AnEditorThatGoesAwayIsForgotten) {
  auto other = std::make_unique<FakeEditor>();
  bar.setUpdateObject(other.get());
  other.reset();
  // The toolbar notices the editor's destruction and holds no dangling pointer.
  EXPECT_EQ(bar.updateObject(), nullptr);
  click(kGroupStyle, 2);         // nothing to drive, nothing breaks
  EXPECT_EQ(editor.changes, 0);  // the first editor was unbound when the second came
}

TEST(ToolbarHints, FirstMatchingLineIgnoringCaseGivesTheHint) {
  TWPToolBar bar;
  // Without hints each tooltip is the upper-case name.
  EXPECT_EQ(bar.button(kGroupStyle, 2)->toolTip(), "BOLD");
  EXPECT_EQ(bar.button(kGroupEdit, 1)->toolTip(), "COPY");
  // Lines are NAME=hint, matched ignoring case; the first match wins, so "Fett" beats "second",
  // and an empty right side gives an empty tip.
  bar.setHints({"no equals sign", "wpi_bold=Fett", "WPI_BOLD=second", "WPI_ITALIC="});
  EXPECT_EQ(bar.button(kGroupStyle, 2)->toolTip(), "Fett");
  EXPECT_EQ(bar.button(kGroupStyle, 3)->toolTip(), "");
  // Underline has no line in the list, so its tip becomes empty rather than keeping the default.
  EXPECT_EQ(bar.button(kGroupStyle, 4)->toolTip(), "");
  EXPECT_EQ(hintFor({"WPI_COPY=Copy"}, "WPI_CUT"), std::nullopt);
}

TEST(ToolbarBoxes, SizeEntriesAndBoxWidths) {
  // 65 entries are the sizes 8 to 72 inclusive, 72 - 8 + 1.
  EXPECT_EQ(fontSizeEntries(8, 72).size(), 65);
  EXPECT_EQ(fontSizeEntries(8, 72).front(), " 8");
  EXPECT_EQ(fontSizeEntries(8, 72).back(), " 72");
  // Bounds of 0 and 0 fall back to 8 to 72; a lower bound of 0 with an upper of 3 starts at 1.
  EXPECT_EQ(fontSizeEntries(0, 0), fontSizeEntries(8, 72));
  EXPECT_EQ(fontSizeEntries(0, 3), QStringList({" 1", " 2", " 3"}));

  TWPToolBar bar;
  const QFontMetrics fm = bar.fontMetrics();
  // Room for three digits plus 24 pixels for the frame and arrow.
  EXPECT_EQ(bar.fontSizeBox()->width(), 3 * fm.horizontalAdvance('8') + 24);
  EXPECT_EQ(bar.textColourBox()->width(), fm.horizontalAdvance('A') + 32);
  EXPECT_EQ(bar.textColourBox()->count(), 16);
  EXPECT_EQ(bar.backColourBox(), nullptr);  // not in the default set
  EXPECT_EQ(bar.fontNameBox()->lineEdit()->maxLength(), 31);
  const QStringList names = [&] {
    QStringList n;
    for (int i = 0; i < bar.fontNameBox()->count(); ++i) n << bar.fontNameBox()->itemText(i);
    return n;
  }();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                             [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }));
}

// Every font name fits the box's field, beside the box's own frame and arrow.
TEST_F(ToolbarTest, TheFontBoxShowsTheWidestNameWhole) {
  QComboBox* box = bar.fontNameBox();
  const QFontMetrics fm = box->lineEdit()->fontMetrics();
  int widest = 0;
  for (int i = 0; i < box->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(box->itemText(i)));
  // The field must hold the widest name plus 4 pixels.
  EXPECT_GE(box->lineEdit()->width(), widest + 4);  // the field's own margins
}

// Text without a background shows an empty swatch in the background box, not black.
TEST_F(ToolbarTest, NoBackgroundIsNotShownAsBlack) {
  QComboBox* back = bar.backColourBox();
  // Index 0 of the background box means no background.
  ASSERT_EQ(back->currentIndex(), 0);
  const QImage shown = back->grab().toImage();
  QStyleOptionComboBox opt;
  opt.initFrom(back);
  const QRect field = back->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, back);
  // Right of and below the field's centre, inside the swatch: for a 40 by 16 field, 10 right and 3
  // down.
  const QPoint inSwatch = field.center() + QPoint(field.width() / 4, field.height() / 5);
  EXPECT_GT(qGray(shown.pixel(inSwatch)), 200);
  const QImage text = bar.textColourBox()->grab().toImage();  // colour 0 of the text is black
  // At the same point the text box's colour 0 reads dark, so the light reading above is not an
  // artefact of the sampling point.
  EXPECT_LT(qGray(text.pixel(inSwatch)), 60);
}

TEST(ToolbarRows, ButtonsWrapIntoNewRowsWhenTheToolbarIsTooNarrow) {
  RowLayoutInput in;
  in.startX = 100;
  in.side = 20;
  in.gapBetweenGroups = 4;
  in.groups = {256, 256, 256, 512, 512};
  in.toolbarWidth = 1000;
  RowLayout one = layoutButtonRows(in);
  EXPECT_EQ(one.rows, 1);
  // The first group starts one gap after startX: 100 + 4 = 104; then 124, 144, and a group change
  // adds a gap: 144 + 20 + 4 = 168.
  EXPECT_EQ(one.places[0].x, 104);
  EXPECT_EQ(one.places[3].x, 168);

  in.toolbarWidth = 150;
  RowLayout wrapped = layoutButtonRows(in);
  EXPECT_EQ(wrapped.rows, 2);
  // The third button would start at 144 and end at 164, past 150, so it wraps.
  EXPECT_EQ(wrapped.places[1].x, 124);  // 124 + 20 still fits
  EXPECT_EQ(wrapped.places[2].row, 1);
  EXPECT_EQ(wrapped.places[2].x, 4);  // a new row starts at 4
  EXPECT_EQ(wrapped.places[3].x, 4 + 20 + 4);
  EXPECT_EQ(wrapped.places[4].x, 4 + 20 + 4 + 20);
  EXPECT_EQ(wrapped.places[4].row, 1);

  in.mayWrap = false;
  // With wrapping off, everything stays in one row however narrow the toolbar.
  EXPECT_EQ(layoutButtonRows(in).rows, 1);
  in.mayWrap = true;
  in.startX = 0;
  in.toolbarWidth = 10;  // a row holding 30 pixels or less never wraps
  EXPECT_EQ(layoutButtonRows(in).places[0].row, 0);

  TWPToolBar bar;
  bar.show();
  bar.resize(2000, 30);
  const int oneRow = bar.height();
  bar.resize(200, 30);
  EXPECT_GT(bar.height(), oneRow);
  // The toolbar grows by whole rows, each the button side plus 2.
  EXPECT_EQ((bar.height() - oneRow) % (bar.buttonSide() + 2), 0);
}

QImage render(const QString& name, qreal scale) {
  // The scale sets the device pixel ratio requested, so 2.0 asks for 32 by 32 pixels.
  return buttonArtworkIcon(name).pixmap(QSize(16, 16), scale).toImage();
}

TEST(ToolbarArtwork, EveryButtonHasItsOwnPictureDrawnAtFullResolution) {
  // What an unknown name gets; each real button must draw something different.
  const QImage fallback = render("WPI_NO_SUCH_PICTURE", 1.0);
  for (const ButtonSpec& b : toolbarButtonTable()) {
    const QString name = QString::fromLatin1(b.pictureName);
    const QImage x1 = render(name, 1.0);
    const QImage x2 = render(name, 2.0);
    EXPECT_EQ(x1.size(), QSize(16, 16)) << b.pictureName;
    EXPECT_EQ(x2.size(), QSize(32, 32)) << b.pictureName;  // twice the pixels, not a blown-up copy
    EXPECT_EQ(x2.devicePixelRatio(), 2.0);
    EXPECT_NE(x1, fallback) << b.pictureName << " has no artwork";
  }
}

}  // namespace
}  // namespace velmora::richtext
