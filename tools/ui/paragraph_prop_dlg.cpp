/*
 * Builds the Paragraph Properties dialog and keeps, in m_boxes, a twips value and a validity flag
 * for each of its six line edits, in form order. FormShow copies the current paragraph's six
 * values into the boxes and sets the combos with their signals blocked. fillBoxes then formats
 * each value as text, and because setText emits textChanged, EditChange parses that text straight
 * back, so every value takes the precision of its text. Typing goes through EditChange as well.
 * reportIfInvalid reports a bad text once editing ends, and OkbuttonClick writes to the editor
 * only while every enabled box holds a number.
 */
#include "tools/ui/paragraph_prop_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/widgets/message_boxes.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::toolsui {
namespace {

// A locale whose decimal point is ',' yields ','; any multi-character or non-ASCII point yields
// '.'.
char localeDecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  // The texts are read byte by byte: a separator outside ASCII falls back to the point.
  return point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode()) : '.';
}

}  // namespace

// DecimalSeparator is set before createControls, and ShowConversionError defaults to a platform
// error box; the tests overwrite both after construction.
TParagraphPropDlg::TParagraphPropDlg(richtext::TWPRichText& editor, QWidget* parent)
    : QDialog(parent), DecimalSeparator(localeDecimalSeparator()), m_editor(editor) {
  setObjectName("ParagraphPropDlg");
  setWindowTitle("Paragraph Properties");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  ShowConversionError = [](const QString& text) { platformui::ErrorBox(text); };
  createControls();
}

// The label is the edit's buddy, so its mnemonic focuses the edit. The label takes `column` and
// the edit takes `column + 1`. The object name is later read by tools::boxKindFor to choose how
// the text is formatted and parsed, so the names are not merely cosmetic.
QLineEdit* TParagraphPropDlg::addBox(QGridLayout* grid, const char* name, const char* label, int row, int column) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(name);
  auto* caption = new QLabel(label, this);
  caption->setBuddy(edit);
  grid->addWidget(caption, row, column);
  grid->addWidget(edit, row, column + 1);
  return edit;
}

void TParagraphPropDlg::createControls() {
  auto* grid = new QGridLayout;
  // Column 2 stays empty as a 16-pixel gap between the indent pairs (columns 0–1) and the spacing
  // pairs (columns 3–4).
  grid->setColumnMinimumWidth(2, 16);

  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  // The item order matters: unit() treats index 1 as centimetres and every other index as inches.
  ComboBox1->addItems({"Inch", "Cm"});
  ComboBox1->setToolTip("Change unit of measurement to inches or centimeters");
  grid->addWidget(new QLabel("Units", this), 0, 0);
  grid->addWidget(ComboBox1, 0, 1);
  FirstIndentCombo = new QComboBox(this);
  FirstIndentCombo->setObjectName("FirstIndentCombo");
  // Index 0 is what sameAsLeft() tests for.
  FirstIndentCombo->addItems({"Same as Left Indent", "Indented by"});
  FirstIndentCombo->setToolTip("Specify special handling for first line indent");
  grid->addWidget(FirstIndentCombo, 1, 0);

  FirstIndent = addBox(grid, "FirstIndent", "First Indent", 2, 0);
  LeftIndent = addBox(grid, "LeftIndent", "Left Indent", 3, 0);
  RightIndent = addBox(grid, "RightIndent", "Right Indent", 4, 0);
  SpaceBeforePts = addBox(grid, "SpaceBeforePts", "Space before (pts)", 2, 3);
  LineHeightPts = addBox(grid, "LineHeightPts", "Line Height (pts)", 3, 3);
  SpaceAfterPts = addBox(grid, "SpaceAfterPts", "Space after (pts)", 4, 3);
  SpaceBeforePts->setToolTip("Specify spacing before paragraph in points (1 point=1/72 inch)");
  SpaceAfterPts->setToolTip("Specify spacing after paragraph in points (1 point=1/72 inch)");
  LineHeightPts->setToolTip("Specify spacing between lines of paragraph in points (1 point=1/72 inch)");

  // The boxes in the order of the form: filling them goes this way round.
  m_boxes = {Box{FirstIndent, 0, true},    Box{LeftIndent, 0, true},    Box{RightIndent, 0, true},
             Box{SpaceBeforePts, 0, true}, Box{SpaceAfterPts, 0, true}, Box{LineHeightPts, 0, true}};
  // Each box's signals are wired through lambdas that capture its edit pointer, so one handler
  // serves all six boxes.
  for (Box& box : m_boxes) {
    QLineEdit* edit = box.edit;
    // textChanged also fires for programmatic setText, which is how fillBoxes and the
    // left-to-first copy get their texts parsed back into twips.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { EditChange(edit); });
    // editingFinished comes on Return or when the box loses focus; this is the only place a bad
    // text is reported while typing.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { reportIfInvalid(edit); });
  }
  // Switching units only refills the texts from the stored twips, but the refill reparses them, so
  // a value can shift to what the new text reads back as.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  connect(FirstIndentCombo, &QComboBox::currentIndexChanged, this, [this] { FirstIndentComboClick(); });

  Okbutton = new QPushButton("OK", this);
  Okbutton->setObjectName("Okbutton");
  // As the default button, OK is also pressed by Return inside a line edit, the same key that ends
  // editing; m_justReported handles that overlap.
  Okbutton->setDefault(true);
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  connect(Okbutton, &QPushButton::clicked, this, [this] { OkbuttonClick(); });
  // Cancel closes without writing anything to the editor.
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Okbutton);
  buttons->addWidget(CancelButton);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // The size is known before the dialog is placed.
  adjustSize();
  // adjustSize computes the size from the layout, and setFixedSize freezes it there.
  setFixedSize(size());
}

// A linear search over the six boxes; an edit that is not one of them gives 0.
int32_t TParagraphPropDlg::value(const QLineEdit* box) const {
  for (const Box& b : m_boxes) {
    if (b.edit == box) return b.twips;
  }
  return 0;
}

// Callers treat null, an edit not in m_boxes, as "nothing to do".
TParagraphPropDlg::Box* TParagraphPropDlg::boxOf(const QLineEdit* edit) {
  for (Box& b : m_boxes) {
    if (b.edit == edit) return &b;
  }
  return nullptr;
}

tools::IndentUnit TParagraphPropDlg::unit() const {
  return ComboBox1->currentIndex() == 1 ? tools::IndentUnit::Cm : tools::IndentUnit::Inch;
}

bool TParagraphPropDlg::sameAsLeft() const { return FirstIndentCombo->currentIndex() == 0; }

void TParagraphPropDlg::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TParagraphPropDlg::FormShow() {
  // Without a current paragraph the boxes keep their previous twips, which are zero on first use.
  // The order of `values` must match the order of m_boxes.
  if (const richtext::TParagraph* par = m_editor.currentParagraph()) {
    const int32_t values[] = {par->firstIndent, par->leftIndent, par->rightIndent,
                              par->spaceBefore, par->spaceAfter, par->lineSpacing};
    for (size_t i = 0; i < m_boxes.size(); ++i) m_boxes[i].twips = values[i];
  }
  {
    // Blocking keeps ComboBox1Change and FirstIndentComboClick from running while the combos are
    // reset. The unit always returns to Inch. A first indent that differs from the left one
    // selects "Indented by"; for example, 360 against 720 gives index 1.
    const QSignalBlocker units(ComboBox1), first(FirstIndentCombo);
    ComboBox1->setCurrentIndex(0);
    FirstIndentCombo->setCurrentIndex(m_boxes[0].twips != m_boxes[1].twips ? 1 : 0);
  }
  // The first-indent box is editable only under "Indented by".
  FirstIndent->setEnabled(!sameAsLeft());
  fillBoxes();
  setHints();
}

// Filling a box reads its text back like typing does, so each value takes
// the precision of the text shown.
void TParagraphPropDlg::fillBoxes() {
  for (Box& box : m_boxes) {
    // The kind depends on the box's object name and the current unit, so the same twips can be
    // written as inches, centimetres or points.
    const auto kind = tools::boxKindFor(box.edit->objectName().toStdString(), unit());
    box.edit->setText(QString::fromStdString(tools::formatTwips(box.twips, kind, DecimalSeparator)));
  }
}

void TParagraphPropDlg::setHints() {
  const QString unitWord = unit() == tools::IndentUnit::Inch ? "inches" : "centimeters";
  FirstIndent->setToolTip("Specify first line indent for the paragraph in " + unitWord);
  LeftIndent->setToolTip("Specify left indent for the paragraph in " + unitWord);
  RightIndent->setToolTip("Specify right indent for the paragraph in " + unitWord);
}

// Runs on every text change, including programmatic ones. A failed parse only clears `valid`.
// While typing "1x", the "1" stores 20 twips, and the "x" then leaves those 20 in place.
void TParagraphPropDlg::EditChange(QLineEdit* edit) {
  Box* box = boxOf(edit);
  if (!box) return;
  const auto kind = tools::boxKindFor(edit->objectName().toStdString(), unit());
  const auto twips = tools::parseTwips(edit->text().toStdString(), kind, DecimalSeparator);
  box->valid = twips.isOk();
  if (twips.isOk()) box->twips = *twips;  // a text that is no number keeps the value it held
  // Copying the text, not the twips, makes FirstIndent's own textChanged parse it, so both the
  // value and the text follow the left indent.
  if (edit == LeftIndent && sameAsLeft()) FirstIndent->setText(LeftIndent->text());
}

void TParagraphPropDlg::ComboBox1Change() {
  fillBoxes();
  setHints();
}

// Switching to "Same as Left Indent" copies the left text, and through EditChange its value too.
// Switching to "Indented by" keeps whatever the box already shows.
void TParagraphPropDlg::FirstIndentComboClick() {
  if (sameAsLeft()) FirstIndent->setText(LeftIndent->text());
  FirstIndent->setEnabled(!sameAsLeft());
}

// The message waits until the user leaves the box: a half-typed number such
// as "-" is no reason to interrupt the typing.
void TParagraphPropDlg::reportIfInvalid(QLineEdit* edit) {
  const Box* box = boxOf(edit);
  // Showing the message takes focus from the box, which can emit editingFinished again;
  // m_reporting stops that nested call from reporting a second time.
  if (!box || box->valid || m_reporting) return;
  m_reporting = true;
  const auto kind = tools::boxKindFor(edit->objectName().toStdString(), unit());
  // The text is parsed again only to get its status message, for instance "'1x' is not a valid
  // floating point value".
  const auto twips = tools::parseTwips(edit->text().toStdString(), kind, DecimalSeparator);
  ShowConversionError(QString::fromStdString(twips.status().message()));
  // Focus and selection return to the bad box so that the next keystrokes replace its text.
  edit->setFocus();
  edit->selectAll();
  m_reporting = false;
  // Return in a box both ends its editing and presses OK: one message will do.
  m_justReported = true;
  // The zero-delay timer clears the flag once the event loop has handled the current input, so a
  // later separate OK press reports again.
  QTimer::singleShot(0, this, [this] { m_justReported = false; });
}

void TParagraphPropDlg::OkbuttonClick() {
  // A disabled first indent copies the left indent, which is reported instead.
  for (const Box& box : m_boxes) {
    // Only the first bad enabled box is handled, and OK returns without writing anything.
    if (!box.valid && box.edit->isEnabled()) {
      // Right after a report coming from the same Return press, OK stays silent rather than show
      // the message twice.
      if (!m_justReported) reportIfInvalid(box.edit);
      return;
    }
  }
  // Values are taken from the stored twips, not reparsed, so they are exactly what the texts last
  // read back as.
  m_editor.SetParSpacing(value(SpaceBeforePts), value(SpaceAfterPts), value(LineHeightPts));
  m_editor.SetParIndents(value(FirstIndent), value(LeftIndent), value(RightIndent));
  // The dialog is accepted only after both editor calls have run.
  accept();
}

}  // namespace velmora::toolsui
