#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QFontComboBox>
#include <QPushButton>
#include <QSpinBox>

namespace velmora::app {

// The default font of new entries: name, size, style and colour.
struct DefaultFont {
  QString name;
  int size = 10;
  bool bold = false, italic = false, underline = false;
  int color = 0;  // RGB colour value, 0x00BBGGRR
};

// "Change Default Font": a font dialog that also chooses the colour.
class DefaultFontDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DefaultFontDialog(const DefaultFont& font, QWidget* parent = nullptr);
  DefaultFont chosen() const;

  QFontComboBox* FontName = nullptr;
  QSpinBox* FontSize = nullptr;
  QCheckBox *Bold = nullptr, *Italic = nullptr, *Underline = nullptr;
  QPushButton* ColourButton = nullptr;

 private:
  void showColour();
  QColor m_colour;
};

}  // namespace velmora::app
