/*
 * Edits the default font of new entries. The constructor fills a font box, a size box, three style
 * boxes and a 16-colour box from a DefaultFont, turning its packed colour into a colour index.
 * chosen reads the controls back into a DefaultFont, packing the picked colour the same way.
 */
#include "app/default_font_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

namespace velmora::app {
namespace {

// The last of the 16 colours that equals an RGB colour value (0x00BBGGRR), as
// the editor takes it: black is 15, a colour the table lacks is 0.
int colourIndexOf(int rgbValue) {
  // Unpacks 0x00BBGGRR. For example, 0x0000FF gives red 255, green 0, blue 0, which sits at index
  // 1.
  const QColor wanted(rgbValue & 0xFF, (rgbValue >> 8) & 0xFF, (rgbValue >> 16) & 0xFF);
  int found = 0;
  // There is no break, so a later equal entry overwrites an earlier one and the last match wins.
  for (int i = 0; i < 16; ++i)
    if (richtext::toolbarColours()[static_cast<size_t>(i)] == wanted) found = i;
  return found;
}

}  // namespace

DefaultFontDialog::DefaultFontDialog(const DefaultFont& font, QWidget* parent) : QDialog(parent) {
  setObjectName("DefaultFontdialog");
  setWindowTitle("Change Default Font");
  auto* form = new QFormLayout(this);
  FontName = new QFontComboBox(this);
  FontName->setCurrentFont(QFont(font.name));
  // The stored name stays in the edit field even if setCurrentFont settled on another family.
  // chosen reads this text back.
  FontName->setEditText(font.name);
  form->addRow("Font:", FontName);
  FontSize = new QSpinBox(this);
  // The spin box clamps setValue to this range, so a stored size outside it comes back changed.
  FontSize->setRange(1, 1638);
  FontSize->setValue(font.size);
  form->addRow("Size:", FontSize);
  auto* styles = new QHBoxLayout;
  Bold = new QCheckBox("Bold", this);
  Italic = new QCheckBox("Italic", this);
  Underline = new QCheckBox("Underline", this);
  Bold->setChecked(font.bold);
  Italic->setChecked(font.italic);
  Underline->setChecked(font.underline);
  for (auto* box : {Bold, Italic, Underline}) styles->addWidget(box);
  form->addRow("Style:", styles);
  FontColour = new richtext::ColourBox(this);
  FontColour->setObjectName("FontColour");
  FontColour->setCurrentIndex(colourIndexOf(font.color));
  form->addRow("Colour:", FontColour);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // With OK as the default button, Return in the colour box or the size box accepts the dialog.
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

DefaultFont DefaultFontDialog::chosen() const {
  DefaultFont font;
  font.name = FontName->currentText();
  font.size = FontSize->value();
  font.bold = Bold->isChecked();
  font.italic = Italic->isChecked();
  font.underline = Underline->isChecked();
  // currentIndex is -1 when nothing is selected; max turns that into entry 0.
  const QColor colour = richtext::toolbarColours()[static_cast<size_t>(std::max(0, FontColour->currentIndex()))];
  // Packs back into 0x00BBGGRR. Navy (0, 0, 128) gives 128 << 16 = 0x800000.
  font.color = colour.red() | (colour.green() << 8) | (colour.blue() << 16);
  return font;
}

}  // namespace velmora::app
