#include "richtext/render/picture_painter.h"

#include <QImage>
#include <QPen>
#include <algorithm>
#include <climits>

#include "platform/qt/wmf_player.h"

namespace velmora::richtext {
namespace {

constexpr int64_t kMaxDevicePixels = 16 << 20;

// Bitmap files, PNG and JPEG pictures, through Qt's image readers.
bool paintImageFile(QPainter& p, const TPicture& picture, const QRect& box, const char* format) {
  QImage image;
  if (picture.bytes.size() > INT_MAX ||
      !image.loadFromData(picture.bytes.data(), static_cast<int>(picture.bytes.size()), format))
    return false;
  p.drawImage(box, image);
  return true;
}

// The 16 colours of the standard palette, for device bitmaps of 4 bits or 4 planes.
constexpr QRgb kStandardColours[16] = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                                       0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                                       0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

int bitsAt(const uint8_t* row, int x, int bits) {
  const int bit = x * bits;
  return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
}

// One pixel of a device bitmap: planes are stored one after another, each
// contributing one bit of a colour index (a monochrome bitmap shows 0 black, 1 white).
QRgb devicePixel(const TPicture& pic, int x, int y, int64_t planeSize) {
  const int bits = pic.bitsPerPixel;
  const uint8_t* row = pic.bytes.data() + int64_t(y) * pic.widthBytes;
  if (bits == 1) {
    int index = 0;
    for (int plane = pic.planes - 1; plane >= 0; --plane) index = index << 1 | bitsAt(row + plane * planeSize, x, 1);
    return pic.planes == 1 ? (index ? 0xFFFFFFFF : 0xFF000000) : kStandardColours[index & 15];
  }
  if (bits == 4) return kStandardColours[bitsAt(row, x, 4)];
  if (bits == 8) return qRgb(row[x], row[x], row[x]);  // no palette is kept: shades of grey
  const uint8_t* px = row + x * (bits / 8);
  if (bits == 16) {
    const int v = px[0] | px[1] << 8;
    return qRgb((v >> 10 & 31) * 255 / 31, (v >> 5 & 31) * 255 / 31, (v & 31) * 255 / 31);
  }
  return qRgb(px[2], px[1], px[0]);
}

// A device bitmap as an image, or a null image when its rows do not fit its bytes.
QImage deviceBitmapImage(const TPicture& pic) {
  const int bits = pic.bitsPerPixel;
  const bool known = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  if (!known || pic.width <= 0 || pic.height <= 0 || pic.planes < 1 || (pic.planes > 1 && bits != 1) || pic.planes > 4)
    return {};
  if (int64_t(pic.width) * pic.height > kMaxDevicePixels) return {};
  if (pic.widthBytes < (int64_t(pic.width) * bits + 7) / 8) return {};
  const int64_t planeSize = int64_t(pic.widthBytes) * pic.height;
  if (planeSize * pic.planes > int64_t(pic.bytes.size())) return {};
  QImage image(pic.width, pic.height, QImage::Format_RGB32);
  for (int y = 0; y < pic.height; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < pic.width; ++x) line[x] = devicePixel(pic, x, y, planeSize);
  }
  return image;
}

bool paintDeviceBitmap(QPainter& p, const TPicture& picture, const QRect& box) {
  const QImage image = deviceBitmapImage(picture);
  if (image.isNull()) return false;
  p.drawImage(box, image);
  return true;
}

bool paintKnownPicture(QPainter& p, const TPicture& picture, const QRect& box) {
  switch (picture.kind) {
    case TPictureKind::Bitmap: return paintImageFile(p, picture, box, "BMP");
    case TPictureKind::Png: return paintImageFile(p, picture, box, "PNG");
    case TPictureKind::Jpeg: return paintImageFile(p, picture, box, "JPG");
    case TPictureKind::DeviceBitmap: return paintDeviceBitmap(p, picture, box);
    case TPictureKind::Metafile: return platform::drawMetafile(p, picture.bytes, box);
    case TPictureKind::Opaque:  // kept as it came; drawn as a frame
      break;
  }
  return false;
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
  if (picture && paintKnownPicture(p, *picture, box)) return;
  paintFrame(p, box);
}

}  // namespace velmora::richtext
