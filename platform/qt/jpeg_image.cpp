/*
 * Decodes through the paletted JPEG decoder and copies the result into an 8-bit indexed QImage
 * with the same colour table; decoder errors are passed through unchanged.
 */
#include "platform/qt/jpeg_image.h"

#include <cstring>

#include "platform/jpeg/jpeg_decoder.h"

namespace velmora::platform {

base::Result<QImage> readJpegImage(std::string_view bytes) {
  base::Result<jpeg::PalettedImage> decoded = jpeg::decodeJpeg(bytes);
  if (!decoded) return decoded.status();
  const jpeg::PalettedImage& source = *decoded;
  QImage image(source.width, source.height, QImage::Format_Indexed8);
  if (image.isNull()) return base::Status::refused("There is not enough memory for the picture.");
  image.setColorTable(QList<QRgb>(source.palette.begin(), source.palette.end()));
  // QImage rows may be padded, so each row is copied on its own from the tightly packed indices.
  for (int y = 0; y < source.height; ++y)
    std::memcpy(image.scanLine(y), &source.indices[std::size_t(y) * std::size_t(source.width)],
                std::size_t(source.width));
  return image;
}

}  // namespace velmora::platform
