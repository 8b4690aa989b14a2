#pragma once
// The toolbar's text and background colour boxes: the entries "0" ... "15",
// each shown as a swatch of that colour of the toolbar's colour table.

#include <QColor>
#include <QComboBox>

#include <array>

namespace velmora::richtext {

// The toolbar's colour table; it equals the document's default colour table.
const std::array<QColor, 16>& toolbarColours();

class ColourBox : public QComboBox {
  Q_OBJECT
 public:
  explicit ColourBox(QWidget* parent = nullptr);
  // Entry 0 stands for "no colour" (a background the text does not have): it
  // shows as an empty swatch instead of black.
  void setFirstMeansNone(bool none);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_firstMeansNone = false;
};

}  // namespace velmora::richtext
