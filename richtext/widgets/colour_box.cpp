#include "richtext/widgets/colour_box.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace velmora::richtext {

const std::array<QColor, 16>& toolbarColours() {
  static const std::array<QColor, 16> colours = {
      QColor(0, 0, 0),       QColor(255, 0, 0),     QColor(0, 128, 0),   QColor(0, 0, 255),
      QColor(255, 255, 0),   QColor(255, 0, 255),   QColor(128, 0, 128), QColor(128, 0, 0),
      QColor(0, 255, 0),     QColor(0, 255, 255),   QColor(0, 128, 128), QColor(0, 0, 128),
      QColor(255, 255, 255), QColor(192, 192, 192), QColor(128, 128, 128), QColor(0, 0, 0)};
  return colours;
}

namespace {

void paintSwatch(QPainter& p, const QRect& area, int index) {
  if (index < 0 || index > 15) return;
  const QRect swatch = area.adjusted(2, 2, -2, -2);
  p.fillRect(swatch, toolbarColours()[static_cast<size_t>(index)]);
  p.setPen(QColor(64, 64, 64));
  p.drawRect(swatch.adjusted(0, 0, -1, -1));
}

// Draws the entries of the open list as swatches instead of numbers.
class SwatchDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    QStyledItemDelegate::paint(painter, opt, index);
    paintSwatch(*painter, option.rect.adjusted(1, 1, -1, -1), index.row());
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(qMax(size.height(), option.fontMetrics.height() + 4));
    return size;
  }
};

}  // namespace

ColourBox::ColourBox(QWidget* parent) : QComboBox(parent) {
  for (int i = 0; i < 16; ++i) addItem(QString::number(i));
  setItemDelegate(new SwatchDelegate(this));
}

void ColourBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  opt.currentText.clear();
  painter.drawComplexControl(QStyle::CC_ComboBox, opt);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  paintSwatch(painter, field, currentIndex());
}

}  // namespace velmora::richtext
