#include "app/app_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora::app {
namespace {

// A ring through the page's punched hole at height y, in a box of size s.
void drawRing(QPainter& p, qreal s, qreal y) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(64, 64, 64));
  const qreal hole = s * 0.07;
  p.drawEllipse(QPointF(s * 0.30, y), hole / 2, hole / 2);
  QLinearGradient metal(0, y - s * 0.08, 0, y + s * 0.04);
  metal.setColorAt(0.0, QColor(250, 250, 250));
  metal.setColorAt(0.45, QColor(170, 170, 175));
  metal.setColorAt(1.0, QColor(90, 90, 95));
  QPainterPath wire;
  wire.moveTo(s * 0.06, y + s * 0.02);
  wire.cubicTo(s * 0.12, y - s * 0.09, s * 0.24, y - s * 0.09, s * 0.30, y);
  p.setPen(QPen(QBrush(metal), qMax<qreal>(1.5, s * 0.055), Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(wire);
}

}  // namespace

QImage drawVelmoraIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  // The page: white, rounded, outlined in black as on the diary window.
  const qreal pen = qMax<qreal>(1.0, s / 40);
  p.setPen(QPen(Qt::black, pen));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(s * 0.18, s * 0.06, s * 0.76, s * 0.88), s * 0.08, s * 0.08);
  // The day's caption in purple and the rules under it.
  p.setPen(QPen(QColor(128, 0, 128), qMax<qreal>(1.5, s * 0.06), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(s * 0.40, s * 0.20), QPointF(s * 0.76, s * 0.20));
  p.setPen(QPen(QColor(120, 150, 200), qMax<qreal>(1.0, s * 0.025)));
  for (qreal y = 0.36; y < 0.86; y += 0.12) p.drawLine(QPointF(s * 0.40, s * y), QPointF(s * 0.84, s * y));
  for (qreal y : {0.24, 0.50, 0.76}) drawRing(p, s, s * y);
  return image;
}

QIcon velmoraIcon() {
  QIcon icon;
  for (int size : kVelmoraIconSizes) icon.addPixmap(QPixmap::fromImage(drawVelmoraIcon(size)));
  return icon;
}

}  // namespace velmora::app
