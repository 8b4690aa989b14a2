/*
 * Builds a formatting toolbar: combo boxes for font name, size, text colour and background colour
 * chosen by m_listBoxes, then checkable buttons from the chosen icon sets, set out in rows that
 * may wrap. Every setter that changes what exists calls rebuild, which deletes all children,
 * creates them again, places them and reloads the editor's state. A click or a box choice first
 * raises the user's callback and then, when an editor is bound, runs a command on it and reads the
 * editor back, so a refused command shows the old state. showFormat mirrors the caret's format
 * into the children with their signals blocked.
 */
#include "richtext/widgets/wp_toolbar.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QToolButton>

#include <algorithm>

#include "richtext/widgets/button_artwork.h"
#include "richtext/widgets/colour_box.h"
#include "richtext/widgets/toolbar_commands.h"

namespace velmora::richtext {
namespace {

constexpr int kEdge = 4;  // boxes start 4 pixels from the left and top
constexpr int kBoxSpacing = 2;
constexpr int kButtonTop = 3;
constexpr int kRowSpacing = 2;  // extra pixels a wrapped row adds beyond one button side
constexpr int kMaxFontName = 31;

// Printing on this platform uses the fonts installed on the system, so the
// printer's list and the screen's list are the same: both come from the font
// database, sorted without regard to case.
QStringList availableFontNames(TFontChoice) {
  QStringList names;
  for (QString family : QFontDatabase::families()) {
    // A family offered by several foundries comes as "Name [Foundry]"; a
    // document's font table holds the plain name.
    const qsizetype bracket = family.indexOf(QStringLiteral(" ["));
    // Checking bracket > 0 leaves a name alone if it would start with the bracket; "Name
    // [Foundry]" becomes "Name".
    if (bracket > 0) family.truncate(bracket);
    names << family;
  }
  // Cutting off the foundry can turn several entries into the same name, so duplicates go before
  // sorting.
  names.removeDuplicates();
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return names;
}

}  // namespace

// The children exist as soon as the toolbar is built, made from the default sets.
TWPToolBar::TWPToolBar(QWidget* parent) : QWidget(parent) { rebuild(); }

TWPToolBar::~TWPToolBar() {
  // Detaching keeps the binding from calling a destroyed observer.
  if (m_editor) m_editor->detach(this);
}

// Each of these setters changes which children exist, so it rebuilds everything; the checked
// states are then taken again from the editor.
void TWPToolBar::setSelListBoxes(SelSet set) {
  m_listBoxes = set;
  rebuild();
}
void TWPToolBar::setSelStatusIcons(SelSet set) {
  m_sets.status = set;
  rebuild();
}
void TWPToolBar::setSelActionIcons(SelSet set) {
  m_sets.action = set;
  rebuild();
}
void TWPToolBar::setSelDatabaseIcons(SelSet set) {
  m_sets.database = set;
  rebuild();
}
void TWPToolBar::setSelEditIcons(SelSet set) {
  m_sets.edit = set;
  rebuild();
}
void TWPToolBar::setFontChoice(TFontChoice choice) {
  m_fontChoice = choice;
  rebuild();
}
void TWPToolBar::setFontSizeFrom(int size) {
  m_sizeFrom = size;
  rebuild();
}
void TWPToolBar::setFontSizeTo(int size) {
  m_sizeTo = size;
  rebuild();
}

// A negative width counts as 0; only placement changes, so no rebuild is needed.
void TWPToolBar::setWidthBetweenGroups(int pixels) {
  m_gap = std::max(0, pixels);
  placeChildren();
}

void TWPToolBar::setHints(const QStringList& hints) {
  m_hints = hints;
  applyHints();
}

void TWPToolBar::setAlignedTopOrBottom(bool aligned) {
  m_mayWrap = aligned;
  placeChildren();
}

// Binding the same editor again does nothing; otherwise the toolbar leaves the old binding, joins
// the new one and shows its state, or with no editor turns off the selection buttons.
void TWPToolBar::setUpdateObject(EditorBinding* editor) {
  if (m_editor == editor) return;
  if (m_editor) m_editor->detach(this);
  m_editor = editor;
  if (m_editor) m_editor->attach(this);
  updateFromEditor();
}

// The button side follows the font: a text height of 16 gives 25 pixels.
int TWPToolBar::buttonSide() const { return fontMetrics().height() + 9; }

// The width holds every box with its spacing, one button and both edges; the height is one button
// plus 6, the same as a single row in placeChildren.
QSize TWPToolBar::minimumSizeHint() const {
  int width = kEdge;
  for (const QWidget* box : m_boxes) width += box->width() + kBoxSpacing;
  return QSize(width + buttonSide() + kEdge, buttonSide() + 6);
}

QComboBox* TWPToolBar::textColourBox() const { return m_textColour; }
QComboBox* TWPToolBar::backColourBox() const { return m_backColour; }

// Returns nullptr when the chosen sets do not show that button.
QToolButton* TWPToolBar::button(int group, int number) const {
  for (const Button& b : m_buttons)
    if (b.entry.group == group && b.entry.number == number) return b.widget;
  return nullptr;
}

bool TWPToolBar::isButtonDown(int group, int number) const {
  const QToolButton* b = button(group, number);
  return b && b->isChecked();
}

void TWPToolBar::setButtonDown(int group, int number, bool down) {
  if (QToolButton* b = button(group, number)) b->setChecked(down);
}

// The mark is kept even when the button does not exist, so createButtons and showSelectionState
// respect it after a rebuild.
void TWPToolBar::setButtonUnavailable(int group, int number, bool unavailable) {
  if (unavailable)
    m_unavailable.insert({group, number});
  else
    m_unavailable.erase({group, number});
  if (QToolButton* b = button(group, number)) b->setEnabled(!unavailable);
}

// Boxes must be made before buttons, since placeChildren puts the boxes first and lays the buttons
// out after them, in the order of m_buttons.
void TWPToolBar::rebuild() {
  for (QWidget* box : m_boxes) delete box;
  for (Button& b : m_buttons) delete b.widget;
  m_boxes.clear();
  m_buttons.clear();
  delete m_alignGroup;
  m_alignGroup = nullptr;
  // These are reset because createBoxes assigns only the boxes in m_listBoxes, and showFormat
  // tests each pointer before use.
  m_fontName = m_fontSize = nullptr;
  m_textColour = m_backColour = nullptr;
  createBoxes();
  createButtons();
  applyHints();
  placeChildren();
  updateFromEditor();
}

void TWPToolBar::createBoxes() {
  const QFontMetrics fm = fontMetrics();
  if (inSet(m_listBoxes, SelFontName)) {
    m_fontName = new QComboBox(this);
    m_fontName->setEditable(true);
    m_fontName->setInsertPolicy(QComboBox::NoInsert);
    m_fontName->lineEdit()->setMaxLength(kMaxFontName);
    const QStringList names = availableFontNames(m_fontChoice);
    m_fontName->addItems(names);
    int widest = 0;
    // Each name is measured with four spaces of slack, and the width is at least that of "Arial
    // ", so an empty list still gives a usable box.
    for (const QString& n : names) widest = std::max(widest, fm.horizontalAdvance(n + QStringLiteral("    ")));
    widest = std::max(widest, fm.horizontalAdvance(QStringLiteral("Arial    ")));
    // The names' room, and beside it the box's own frame and arrow.
    QStyleOptionComboBox opt;
    opt.initFrom(m_fontName);
    opt.editable = true;
    // The style adds the frame and the arrow to the room the names need.
    m_fontName->setFixedWidth(
        style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(widest, fm.height()), m_fontName).width());
    connect(m_fontName, &QComboBox::textActivated, this, [this](const QString& t) { boxChosen(kKindFontName, t); });
    // A typed name that is not in the list still becomes the font.
    connect(m_fontName->lineEdit(), &QLineEdit::returnPressed, this, [this] {
      const QString t = m_fontName->currentText();
      // A name found in the list, matched without regard to case, is not applied here, so a typed
      // name from the list is not sent twice.
      if (m_fontName->findText(t, Qt::MatchFixedString) < 0) boxChosen(kKindFontName, t);
    });
    m_boxes.push_back(m_fontName);
  }
  if (inSet(m_listBoxes, SelFontSize)) {
    m_fontSize = new QComboBox(this);
    m_fontSize->addItems(fontSizeEntries(m_sizeFrom, m_sizeTo));
    m_fontSize->setFixedWidth(3 * fm.horizontalAdvance('8') + 24);
    connect(m_fontSize, &QComboBox::textActivated, this, [this](const QString& t) { boxChosen(kKindFontSize, t); });
    m_boxes.push_back(m_fontSize);
  }
  const auto makeColourBox = [&](int kind) {
    auto* box = new ColourBox(this);
    box->setFixedWidth(fm.horizontalAdvance('A') + 32);
    connect(box, &QComboBox::textActivated, this, [this, kind](const QString& t) { boxChosen(kind, t); });
    m_boxes.push_back(box);
    return box;
  };
  if (inSet(m_listBoxes, SelFontColor)) m_textColour = makeColourBox(kKindTextColour);
  if (inSet(m_listBoxes, SelBackgroundColor)) {
    m_backColour = makeColourBox(kKindBackColour);
    m_backColour->setFirstMeansNone(true);  // background 0: the text has none
  }
  for (QWidget* box : m_boxes) {
    // The boxes take focus only from a click, not from Tab.
    box->setFocusPolicy(Qt::ClickFocus);
    box->show();
  }
}

void TWPToolBar::createButtons() {
  // Align buttons share an exclusive group, so checking one alignment releases the others;
  // showFormat relies on this and sets only the matching one down.
  m_alignGroup = new QButtonGroup(this);
  m_alignGroup->setExclusive(true);
  for (const ButtonSpec& entry : shownButtons(m_sets)) {
    auto* b = new QToolButton(this);
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(buttonArtworkIcon(QString::fromLatin1(entry.pictureName)));
    b->setObjectName(QString::fromLatin1(entry.pictureName));
    // A button marked unavailable before a rebuild starts out disabled.
    b->setEnabled(!m_unavailable.count({entry.group, entry.number}));
    if (entry.group == kGroupAlign) {
      m_alignGroup->addButton(b);
      if (entry.number == 1) b->setChecked(true);  // Left is down at creation
    }
    connect(b, &QToolButton::clicked, this, [this, entry](bool down) { buttonClicked(entry, down); });
    b->show();
    m_buttons.push_back({entry, b});
  }
}

void TWPToolBar::applyHints() {
  for (Button& b : m_buttons)
    b.widget->setToolTip(hintFor(m_hints, QString::fromLatin1(b.entry.pictureName)).value_or(QString()));
}

void TWPToolBar::placeChildren() {
  const int side = buttonSide();
  int x = kEdge;
  for (QWidget* box : m_boxes) {
    box->setGeometry(x, kEdge, box->width(), side - 2);
    x += box->width() + kBoxSpacing;
  }
  RowLayoutInput in;
  in.startX = x;
  in.side = side;
  in.gapBetweenGroups = m_gap;
  in.toolbarWidth = width();
  in.mayWrap = m_mayWrap;
  // The group list lets the layout put m_gap between groups; rows.places is indexed like
  // m_buttons.
  for (const Button& b : m_buttons) in.groups.push_back(b.entry.group);
  const RowLayout rows = layoutButtonRows(in);
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    const ButtonPlace& place = rows.places[i];
    // Row r sits at kButtonTop + r * (side + 2); with a side of 25, row 1 starts at 30.
    m_buttons[i].widget->setGeometry(place.x, kButtonTop + place.row * (side + kRowSpacing), side, side);
    m_buttons[i].widget->setIconSize(QSize(side - 6, side - 6));
  }
  // One row with a side of 25 gives a height of 31, and two rows give 58.
  setFixedHeight(side + 6 + (rows.rows - 1) * (side + kRowSpacing));
}

void TWPToolBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChildren();
}

void TWPToolBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A font change alters buttonSide and the box widths, so everything is built again.
  if (event->type() == QEvent::FontChange) rebuild();
}

void TWPToolBar::buttonClicked(const ButtonSpec& entry, bool down) {
  const int kind = down ? kKindButtonDown : kKindButtonUp;
  // The callback is raised before the editor gets the command, and even when no editor is bound.
  if (OnIconSelection) OnIconSelection(*this, kind, entry.group, entry.number);
  if (!m_editor) return;
  m_editor->takeFocus();
  // The command gets a way to release toolbar buttons through setButtonDown.
  runButtonCommand(
      *m_editor, [this](int group, int number) { setButtonDown(group, number, false); }, entry.group, entry.number,
      kind);
  // A refused command leaves the text as it was; show that, not the click.
  updateFromEditor();
}

void TWPToolBar::boxChosen(int kind, const QString& value) {
  if (OnSelection) OnSelection(*this, kind, value);
  if (!m_editor) return;
  m_editor->takeFocus();
  runBoxCommand(*m_editor, kind, value);
  updateFromEditor();
}

void TWPToolBar::updateFromEditor() {
  showSelectionState();
  if (m_editor) showFormat(m_editor->caretFormat());
}

void TWPToolBar::showFormat(const CaretFormat& format) {
  const std::pair<int, uint32_t> styleButtons[] = {
      {2, kStyleBold},      {3, kStyleItalic},      {4, kStyleUnderline}, {5, kStyleDoubleUnderline},
      {6, kStyleStrikeout}, {7, kStyleSuperscript}, {8, kStyleSubscript}, {9, kStyleHidden}};
  for (const auto& [number, bit] : styleButtons) setButtonDown(kGroupStyle, number, format.style & bit);
  // Button 1 is down only when none of the style bits the toolbar shows is set.
  setButtonDown(kGroupStyle, 1, (format.style & kToolbarShownStyles) == 0);
  setButtonDown(kGroupStyle, 19, format.style & kStyleRtfCode);
  // Only the matching button is set down; the exclusive group releases the other three.
  switch (format.alignment) {
    case ParAlignment::Left: setButtonDown(kGroupAlign, 1, true); break;
    case ParAlignment::Right: setButtonDown(kGroupAlign, 2, true); break;
    case ParAlignment::Justified: setButtonDown(kGroupAlign, 3, true); break;
    case ParAlignment::Centred: setButtonDown(kGroupAlign, 4, true); break;
  }
  // Skipped while the font box has focus, so a name being typed is not overwritten.
  if (m_fontName && !m_fontName->hasFocus()) {
    // Signals stay blocked while the format is mirrored, so changing the box raises none of them.
    const QSignalBlocker block(m_fontName);
    const int i = m_fontName->findText(format.fontName, Qt::MatchFixedString);
    // A name missing from the list is still shown as edit text.
    if (i >= 0)
      m_fontName->setCurrentIndex(i);
    else
      m_fontName->setEditText(format.fontName);
  }
  if (m_fontSize) {
    const QSignalBlocker block(m_fontSize);
    // Sizes are matched with a leading space, so 12 points looks for " 12"; no match gives index
    // -1, which leaves the box showing nothing.
    m_fontSize->setCurrentIndex(m_fontSize->findText(' ' + QString::number(format.sizePoints)));
  }
  if (m_textColour) {
    const QSignalBlocker block(m_textColour);
    // The format's colour number is used directly as the box index.
    m_textColour->setCurrentIndex(format.textColour);
  }
  if (m_backColour) {
    const QSignalBlocker block(m_backColour);
    m_backColour->setCurrentIndex(format.backColour);
  }
}

void TWPToolBar::showSelectionState() {
  // With no editor or no selection, Copy, Cut and Hide Selection are disabled; with a selection
  // they are enabled unless marked unavailable.
  const bool selection = m_editor && m_editor->hasSelection();
  for (const int number : {1, 2, 5}) {  // Copy, Cut, Hide Selection
    QToolButton* b = button(kGroupEdit, number);
    if (b) b->setEnabled(selection && !m_unavailable.count({kGroupEdit, number}));
  }
  // Button 4 is down only while the bound editor has all its text selected.
  setButtonDown(kGroupEdit, 4, m_editor && m_editor->allSelected());
}

}  // namespace velmora::richtext
