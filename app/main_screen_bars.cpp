// The formatting toolbar and the ruler above the page, and the window's own
// buttons that stand at the toolbar's end.

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/main_screen.h"

namespace velmora::app {
namespace {

using namespace richtext;

// Simple glyphs for the window's own toolbar buttons.
QIcon glyph(const QString& text) {
  // Draws the text centred on a transparent 40×40 pixmap; the button later scales the icon down to
  // its own icon size.
  QPixmap picture(40, 40);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font("DejaVu Sans");
  font.setPixelSize(26);
  p.setFont(font);
  p.setPen(QColor(40, 40, 90));
  p.drawText(picture.rect(), Qt::AlignCenter, text);
  return QIcon(picture);
}

}  // namespace

// Builds two rows in order: the toolbar with the window's buttons at its right end, then the ruler
// row. The toolbar must exist before createPanel2Buttons, which reads its button side.
void TMainScreen::createBars(QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  WPToolBar2 = new TWPToolBar(centralWidget());
  WPToolBar2->setObjectName("WPToolBar2");
  WPToolBar2->setSelListBoxes(selSet(SelFontName, SelFontSize, SelFontColor, SelBackgroundColor));
  WPToolBar2->setSelStatusIcons(
      selSet(SelNormal, SelBold, SelItalic, SelUnder, SelStrikeOut, SelLeft, SelRight, SelBlock, SelCenter));
  WPToolBar2->setSelActionIcons(0);
  WPToolBar2->setSelDatabaseIcons(0);
  WPToolBar2->setSelEditIcons(selSet(SelCopy, SelCut, SelPaste, SelSelAll, SelFind, SelReplace, SelSpellCheck));
  WPToolBar2->setFontSizeFrom(8);
  WPToolBar2->setFontChoice(fsPrinterFonts);
  WPToolBar2->setWidthBetweenGroups(2);
  // The toolbar's callback passes itself as the first argument; only kind, group and number are
  // forwarded to the window's handler.
  WPToolBar2->OnIconSelection = [this](TWPToolBar&, int kind, int group, int number) {
    WPToolBar2IconSelection(kind, group, number);
  };
  // Each box is checked before use, so a toolbar without that list box leaves its tooltip unset.
  if (WPToolBar2->fontSizeBox()) WPToolBar2->fontSizeBox()->setToolTip("Font Size");
  if (WPToolBar2->fontNameBox()) WPToolBar2->fontNameBox()->setToolTip("Font");
  // A stretch of 1 gives the toolbar all spare width, so the fixed-size buttons added after it
  // stay packed at the row's end.
  row->addWidget(WPToolBar2, 1);
  createPanel2Buttons(row);
  layout->addLayout(row);

  // The ruler's scale starts where the entry's text starts on the page.
  auto* rulerRow = new QHBoxLayout;
  rulerRow->setContentsMargins(0, 0, 0, 0);
  rulerRow->setSpacing(0);
  RulerIndent = new QWidget(centralWidget());
  // Same fixed height as the ruler, so the indent and the scale line up in one 22-pixel row.
  RulerIndent->setFixedHeight(22);
  rulerRow->addWidget(RulerIndent);
  WPRuler1 = new TWPRuler(centralWidget());
  WPRuler1->setObjectName("WPRuler1");
  WPRuler1->setFixedHeight(22);
  WPRuler1->setUnits(Inch);
  WPRuler1->setShowNumbers(true);
  WPRuler1->setNewTabKind(TNewTabKind::tkAll);
  rulerRow->addWidget(WPRuler1, 1);
  layout->addLayout(rulerRow);
}

// The buttons are created disabled; those whose commands exist are enabled
// when they are connected.
void TMainScreen::createPanel2Buttons(QHBoxLayout* row) {
  struct Spec {
    QToolButton** button;
    const char* name;
    const char* glyph;
    const char* hint;
  };
  const Spec specs[] = {
      {&DocPageBreakButton, "DocPageBreakButton", "\u2913", "Insert Page Break"},
      {&ParagraphSetupButton, "ParagraphSetupButton", "\u00B6", "Paragraph properties"},
      {&DocWordWrapButton, "DocWordWrapButton", "\u21B5", ""},
      {&PasteGraphicButton, "PasteGraphicButton", "\u25A3", "Paste an image into the text"},
      {&SymbolSelectorButton, "SymbolSelectorButton", "\u03A9", "Paste a symbol into the text"},
      {&CalendarButton, "CalendarButton", "\u25A6", "Select a date"},
      {&ShowHideIconTool, "ShowHideIconTool", "\u263A", "Show/hide the icon palette"},
  };
  // Buttons take the toolbar's button side, so they match its icons; the icon is 6 pixels smaller,
  // e.g. a side of 28 gives a 22×22 icon.
  const int side = WPToolBar2->buttonSide();
  for (const Spec& s : specs) {
    if (*s.button == ShowHideIconTool) row->addSpacing(3);  // spacer1
    auto* b = new QToolButton(centralWidget());
    b->setObjectName(s.name);
    b->setIcon(glyph(s.glyph));
    b->setIconSize(QSize(side - 6, side - 6));
    b->setFixedSize(side, side);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);  // a blank typed into the entry must never press a button
    b->setToolTip(s.hint);
    // Left disabled here; connectPanel2Buttons and createIconPalette enable the buttons they
    // connect.
    b->setEnabled(false);
    row->addWidget(b, 0, Qt::AlignTop);
    *s.button = b;
  }
  connectToolButtons();
  ShowHideIconTool->setText("Show/Hide Icon Tool");
  // The hint follows the menu's check mark, using the same texts that applyWordWrap sets when
  // wrapping is toggled.
  const bool wrapping = menuAction("mnuWrapTexttofitScreenClick")->isChecked();
  DocWordWrapButton->setToolTip(wrapping ? "Toggle word wrap off" : "Toggle word wrap on");
  // Enables the calendar, page-break and word-wrap buttons and connects their clicks.
  connectPanel2Buttons();
}

}  // namespace velmora::app
