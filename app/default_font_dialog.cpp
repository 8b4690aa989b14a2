#include "app/default_font_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>

namespace velmora::app {

DefaultFontDialog::DefaultFontDialog(const DefaultFont& font, QWidget* parent) : QDialog(parent) {
  setObjectName("DefaultFontdialog");
  setWindowTitle("Change Default Font");
  auto* form = new QFormLayout(this);
  FontName = new QFontComboBox(this);
  FontName->setCurrentFont(QFont(font.name));
  FontName->setEditText(font.name);
  form->addRow("Font:", FontName);
  FontSize = new QSpinBox(this);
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
  m_colour = QColor(font.color & 0xFF, (font.color >> 8) & 0xFF, (font.color >> 16) & 0xFF);
  ColourButton = new QPushButton(this);
  ColourButton->setObjectName("ColourButton");
  connect(ColourButton, &QPushButton::clicked, this, [this] {
    const QColor picked = QColorDialog::getColor(m_colour, this, "Font Colour");
    if (picked.isValid()) m_colour = picked;
    showColour();
  });
  showColour();
  form->addRow("Colour:", ColourButton);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

void DefaultFontDialog::showColour() {
  ColourButton->setText(m_colour.name());
  ColourButton->setStyleSheet(QString("background: %1; color: %2;")
                                  .arg(m_colour.name(), m_colour.lightness() < 128 ? "white" : "black"));
}

DefaultFont DefaultFontDialog::chosen() const {
  DefaultFont font;
  font.name = FontName->currentText();
  font.size = FontSize->value();
  font.bold = Bold->isChecked();
  font.italic = Italic->isChecked();
  font.underline = Underline->isChecked();
  font.color = m_colour.red() | (m_colour.green() << 8) | (m_colour.blue() << 16);
  return font;
}

}  // namespace velmora::app
