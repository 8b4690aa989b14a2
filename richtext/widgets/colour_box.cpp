/*
 * Provides the 16-colour toolbar table and a combo box whose closed field and open list both show
 * swatches instead of entry numbers. Both use paintSwatch. The list delegate reads the box's
 * "none" flag through a reference, so setFirstMeansNone reaches the list without rebuilding the
 * delegate.
 */
#include "richtext/widgets/colour_box.h"

#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace velmora::richtext {

const std::array<QColor, 16>& toolbarColours() {
  static const std::array<QColor, 16> colours = {
      QColor(0, 0, 0),       QColor(255, 0, 0),     QColor(0, 128, 0),     QColor(0, 0, 255),
      QColor(255, 255, 0),   QColor(255, 0, 255),   QColor(128, 0, 128),   QColor(128, 0, 0),
      QColor(0, 255, 0),     QColor(0, 255, 255),   QColor(0, 128, 128),   QColor(0, 0, 128),
      QColor(255, 255, 255), QColor(192, 192, 192), QColor(128, 128, 128), QColor(0, 0, 0)};
  return colours;
}

namespace {

// `none`: the entry means no colour, shown as an empty swatch crossed out.
void paintSwatch(QPainter& p, const QRect& area, int index, bool none) {
  // Indices outside 0..15 draw nothing; this includes -1, which currentIndex returns when no entry
  // is current.
  if (index < 0 || index > 15) return;
  // The swatch is inset 2 pixels. Its outline is one pixel short on the right and bottom so that
  // it stays inside the filled area.
  const QRect swatch = area.adjusted(2, 2, -2, -2);
  p.fillRect(swatch, none ? QColor(Qt::white) : toolbarColours()[static_cast<size_t>(index)]);
  p.setPen(QColor(64, 64, 64));
  p.drawRect(swatch.adjusted(0, 0, -1, -1));
  if (none) {
    p.setPen(QColor(160, 160, 160));
    // Crosses the empty swatch from the bottom-left to the top-right, one pixel inside the
    // outline.
    p.drawLine(swatch.bottomLeft() + QPoint(1, -1), swatch.topRight() + QPoint(-1, 1));
  }
}

// Draws the entries of the open list as swatches instead of numbers.
class SwatchDelegate : public QStyledItemDelegate {
 public:
  SwatchDelegate(const bool& firstMeansNone, QObject* parent)
      : QStyledItemDelegate(parent), m_firstMeansNone(firstMeansNone) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Clearing the text makes the style draw only the background and the selection highlight, with
    // the swatch painted on top.
    opt.text.clear();
    QStyledItemDelegate::paint(painter, opt, index);
    paintSwatch(*painter, option.rect.adjusted(1, 1, -1, -1), index.row(), m_firstMeansNone && index.row() == 0);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The height is at least the font height plus 4 pixels, enough for the 1-pixel and 2-pixel
    // insets on each side.
    size.setHeight(qMax(size.height(), option.fontMetrics.height() + 4));
    return size;
  }

 private:
  const bool& m_firstMeansNone;
};

}  // namespace

ColourBox::ColourBox(QWidget* parent) : QComboBox(parent) {
  for (int i = 0; i < 16; ++i) addItem(QString::number(i));
  // The delegate is parented to the box and refers to m_firstMeansNone rather than copying it.
  setItemDelegate(new SwatchDelegate(m_firstMeansNone, this));
}

void ColourBox::setFirstMeansNone(bool none) {
  m_firstMeansNone = none;
  update();
}

void ColourBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  // The combo frame and arrow are drawn with empty text. The swatch then fills the edit-field rect
  // that the style reports.
  opt.currentText.clear();
  painter.drawComplexControl(QStyle::CC_ComboBox, opt);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  paintSwatch(painter, field, currentIndex(), m_firstMeansNone && currentIndex() == 0);
}

}  // namespace velmora::richtext
