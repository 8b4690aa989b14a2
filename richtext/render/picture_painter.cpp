#include "richtext/render/picture_painter.h"

#include <QImage>
#include <QPen>

namespace velmora::richtext {
namespace {

bool paintBitmap(QPainter& p, const TPicture& picture, const QRect& box) {
  QImage image;
  if (!image.loadFromData(picture.bytes.data(), static_cast<int>(picture.bytes.size()), "BMP")) return false;
  p.drawImage(box, image);
  return true;
}

void paintFrame(QPainter& p, const QRect& box) {
  p.save();
  p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(box.adjusted(0, 0, -1, -1));
  p.restore();
}

}  // namespace

void paintPicture(QPainter& p, const TPicture* picture, const QRect& box) {
  if (picture && picture->kind == TPictureKind::Bitmap && paintBitmap(p, *picture, box)) return;
  paintFrame(p, box);
}

}  // namespace velmora::richtext
