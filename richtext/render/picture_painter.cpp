#include "richtext/render/picture_painter.h"

#include <QImage>
#include <QPen>
#include <climits>

namespace velmora::richtext {
namespace {

const char* imageFormat(TPictureKind kind) {
  switch (kind) {
    case TPictureKind::Bitmap: return "BMP";
    case TPictureKind::Png: return "PNG";
    case TPictureKind::Jpeg: return "JPG";
    default: return nullptr;
  }
}

bool paintImage(QPainter& p, const TPicture& picture, const QRect& box) {
  const char* format = imageFormat(picture.kind);
  QImage image;
  if (!format || picture.bytes.size() > INT_MAX ||
      !image.loadFromData(picture.bytes.data(), static_cast<int>(picture.bytes.size()), format))
    return false;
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
  if (picture && paintImage(p, *picture, box)) return;
  paintFrame(p, box);
}

}  // namespace velmora::richtext
