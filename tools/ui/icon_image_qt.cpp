/*
 * Converts icon images between the icon reader's plain form and QImage, copying 32-bit ARGB pixels
 * one row at a time, or handing PNG bytes to Qt's decoder.
 */
#include "tools/ui/icon_image_qt.h"

#include <cstring>

namespace velmora::tools {

QImage toQImage(const icons::IconImage& image) {
  // A PNG-compressed image is decoded as a whole, and its pixels field is not read.
  if (!image.png.empty()) {
    QImage picture;
    picture.loadFromData(reinterpret_cast<const uchar*>(image.png.data()), qsizetype(image.png.size()), "PNG");
    return picture;
  }
  QImage picture(image.width, image.height, QImage::Format_ARGB32);
  // Rows follow each other with no gap: in a 16 x 16 image, row y starts at element 16 * y and 64
  // bytes are copied.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(picture.scanLine(y), image.pixels.data() + std::size_t(y) * std::size_t(image.width),
                std::size_t(image.width) * 4);
  return picture;
}

icons::IconImage fromQImage(const QImage& picture) {
  // Converting first makes every pixel four bytes, as the row copy below needs.
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  icons::IconImage image{argb.width(), argb.height(), {}, {}};
  image.pixels.resize(std::size_t(argb.width()) * std::size_t(argb.height()));
  for (int y = 0; y < argb.height(); ++y)
    std::memcpy(image.pixels.data() + std::size_t(y) * std::size_t(argb.width()), argb.constScanLine(y),
                std::size_t(argb.width()) * 4);
  return image;
}

}  // namespace velmora::tools
