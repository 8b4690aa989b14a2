/*
 * Draws the diary page. ringImage paints one binder ring into a transparent pixmap, and TRingPanel
 * paints a grey background, a white rounded sheet and a column of rings. The two ring pixmaps are
 * built once as function statics and chosen by SmallRing. updateEdges derives LeftEdge and
 * RightEdge from that choice, and paintEvent calls it first so the edges match what is drawn.
 */
#include "app/ring_panel.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora::app {

QPixmap ringImage(bool small) {
  // The small ring is 34 by 14 and the large one 46 by 18. The hole's diameter is half the height:
  // 7 or 9.
  const int width = small ? 34 : 46;
  const int height = small ? 14 : 18;
  QPixmap picture(width, height);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // The punched hole in the sheet, at the right end of the ring.
  const qreal hole = height * 0.5;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(64, 64, 64));
  // The hole sits 4 pixels in from the right and is centred vertically; on the large ring it lands
  // at x 33, y 4.5, size 9.
  p.drawEllipse(QRectF(width - hole - 4, (height - hole) / 2, hole, hole));
  // The wire: a metallic band curving from the spine into the hole.
  QLinearGradient metal(0, 0, 0, height);
  metal.setColorAt(0.0, QColor(250, 250, 250));
  metal.setColorAt(0.45, QColor(170, 170, 175));
  metal.setColorAt(1.0, QColor(90, 90, 95));
  QPainterPath wire;
  wire.moveTo(1, height * 0.55);
  // The curve ends at the hole's centre, so the wire seems to pass into it.
  wire.cubicTo(width * 0.3, 0, width * 0.7, 0, width - hole / 2 - 4, height * 0.5);
  // The pen is about a third of the height wide: 5.76 on the large ring.
  p.setPen(QPen(QBrush(metal), height * 0.32, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(wire);
  return picture;
}

TRingPanel::TRingPanel(QWidget* parent) : QWidget(parent) {}

const QPixmap& TRingPanel::ringPicture() const {
  // These are built on first use, which needs a running Qt application, as QPixmap does.
  static const QPixmap small = ringImage(true);
  static const QPixmap large = ringImage(false);
  return SmallRing ? small : large;
}

void TRingPanel::updateEdges() {
  LeftEdge = ringPicture().width();
  RightEdge = SmallRing ? 15 : 22;
}

void TRingPanel::paintEvent(QPaintEvent*) {
  updateEdges();
  QPainter p(this);
  p.fillRect(rect(), QColor(128, 128, 128));
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.setRenderHint(QPainter::Antialiasing);
  // A rounded rectangle whose corner ellipse is 25 by 25.
  p.drawRoundedRect(QRectF(RightEdge, 5, width() - 2 * RightEdge, height() - 10), 12.5, 12.5);
  const QPixmap& ring = ringPicture();
  // Rings start at 20 and repeat every 50 while y stays within height - 40. A 400-high panel gets
  // seven, from 20 to 320.
  for (int y = 20; y <= height() - 40; y += 50) {
    p.drawPixmap(0, y, ring);
    // The second ring of a pair sits 15 below the first.
    if (DoubleRing) p.drawPixmap(0, y + 15, ring);
  }
}

}  // namespace velmora::app
