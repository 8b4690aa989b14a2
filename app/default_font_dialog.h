#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QFontComboBox>
#include <QSpinBox>

#include "richtext/widgets/colour_box.h"

namespace velmora::app {

// The default font of new entries: name, size, style and colour.
struct DefaultFont {
  QString name;
  int size = 10;
  bool bold = false, italic = false, underline = false;
  int color = 0;  // RGB colour value, 0x00BBGGRR
};

// "Change Default Font": a font dialog that also chooses the colour, one of the
// 16 colours a document holds. OK is the default button.
class DefaultFontDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DefaultFontDialog(const DefaultFont& font, QWidget* parent = nullptr);
  DefaultFont chosen() const;

  QFontComboBox* FontName = nullptr;
  QSpinBox* FontSize = nullptr;
  QCheckBox *Bold = nullptr, *Italic = nullptr, *Underline = nullptr;
  richtext::ColourBox* FontColour = nullptr;
};

}  // namespace velmora::app
