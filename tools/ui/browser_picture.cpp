/*
 * Loads, scales and previews picture-browser images behind Result, with each file kind reaching a
 * BrowserPicture by its own loader. Bitmaps, JPEGs and icons end as QImages. A metafile keeps its
 * bytes and a size from the MetafilePlayer, and is only rasterised by drawMetafile when scaled or
 * previewed. readBytes bounds the file size, and tooManyPixels bounds every image before it is
 * made, both at load and at a scaled size.
 */
#include "tools/ui/browser_picture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "platform/icons/icon_library.h"
#include "platform/jpeg/jpeg_decoder.h"
#include "platform/qt/jpeg_image.h"
#include "tools/ui/icon_image_qt.h"

namespace velmora::toolsui {
namespace {

using base::ErrorCode;
using base::Result;
using base::Status;

// Picture files beyond this are not read into memory at all; pictures of more
// pixels than the JPEG decoder accepts are not made, whatever their kind.
constexpr qint64 kMaxFileBytes = qint64{256} << 20;

// Both sides are widened to 64 bits first, so the product cannot overflow int.
bool tooManyPixels(QSize size) { return std::uint64_t(size.width()) * std::uint64_t(size.height()) > jpeg::kMaxPixels; }

Status tooLarge(QSize size) {
  return Status::refused(QStringLiteral("The picture would have more than 100 million pixels (%1 x %2).")
                             .arg(size.width())
                             .arg(size.height())
                             .toStdString());
}

// The size is checked before readAll, so an oversized file is never loaded into memory.
Result<std::string> readBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Status::ioError((path + ": " + file.errorString()).toStdString());
  if (file.size() > kMaxFileBytes) return Status::refused("The file is larger than 256 MB.");
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), std::size_t(bytes.size()));
}

Result<BrowserPicture> bitmapPicture(const QImage& image) {
  if (image.isNull()) return Status::invalidInput("The picture cannot be read.");
  // A bitmap picture has no metafile bytes, and its size is the image's own.
  return BrowserPicture{image, {}, image.size()};
}

Result<BrowserPicture> loadBitmap(const QString& path) {
  // The format is forced to BMP whatever the contents. The header size is checked before read(),
  // so an oversized bitmap is refused before decoding.
  QImageReader reader(path, "BMP");
  if (reader.canRead() && tooManyPixels(reader.size())) return tooLarge(reader.size());
  const QImage image = reader.read();
  if (image.isNull()) return Status::invalidInput(reader.errorString().toStdString());
  return bitmapPicture(image);
}

Result<BrowserPicture> loadJpeg(const QString& path) {
  Result<std::string> bytes = readBytes(path);
  if (!bytes) return bytes.status();
  Result<QImage> image = platform::readJpegImage(*bytes);
  if (!image) return image.status();
  return bitmapPicture(*image);
}

// An icon becomes a bitmap of its size, white where the icon is transparent.
Result<BrowserPicture> loadIcon(const QString& path) {
  Result<std::string> bytes = readBytes(path);
  if (!bytes) return bytes.status();
  Result<icons::IconLibrary> library = icons::IconLibrary::parse(std::move(*bytes));
  if (!library) return library.status();
  Result<icons::IconImage> icon = library->largestImage(0);
  if (!icon) return icon.status();
  const QImage drawn = tools::toQImage(*icon);
  if (drawn.isNull()) return Status::invalidInput("The icon cannot be read.");
  QImage bitmap(drawn.size(), QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  QPainter(&bitmap).drawImage(0, 0, drawn);
  QCoreApplication::processEvents();
  return bitmapPicture(bitmap);
}

Result<BrowserPicture> loadMetafile(const QString& path, const MetafilePlayer& player) {
  Result<std::string> bytes = readBytes(path);
  if (!bytes) return bytes.status();
  BrowserPicture picture;
  picture.metafile.assign(bytes->begin(), bytes->end());
  // An empty file, a player without readSize, a failed read or an empty size all count as
  // unreadable.
  if (picture.metafile.empty() || !player.readSize || !player.readSize(picture.metafile, picture.size) ||
      picture.size.isEmpty())
    return Status::invalidInput("The metafile cannot be read.");
  if (tooManyPixels(picture.size)) return tooLarge(picture.size);
  return picture;
}

// The metafile drawn over a white bitmap of the given size; null when it cannot be drawn.
QImage drawMetafile(const BrowserPicture& picture, QSize size, const MetafilePlayer& player) {
  // Null when the bitmap cannot be allocated at this size or the player has no draw function.
  QImage bitmap(size, QImage::Format_RGB32);
  if (bitmap.isNull() || !player.draw) return {};
  bitmap.fill(Qt::white);
  QPainter painter(&bitmap);
  return player.draw(painter, picture.metafile, QRectF(QPointF(0, 0), QSizeF(size))) ? bitmap : QImage();
}

}  // namespace

PictureFileKind pictureFileKind(const QString& fileName) {
  // suffix() is the text after the last dot, upper-cased, so "photo.Jpeg" is Jpeg.
  const QString extension = QFileInfo(fileName).suffix().toUpper();
  if (extension == "BMP") return PictureFileKind::Bitmap;
  if (extension == "WMF") return PictureFileKind::Metafile;
  if (extension == "JPG" || extension == "JIF" || extension == "JPEG") return PictureFileKind::Jpeg;
  if (extension == "ICO") return PictureFileKind::Icon;
  return PictureFileKind::Other;
}

Result<BrowserPicture> loadPicture(const QString& path, PictureFileKind kind, const MetafilePlayer& player) {
  switch (kind) {
    case PictureFileKind::Bitmap: return loadBitmap(path);
    case PictureFileKind::Metafile: return loadMetafile(path, player);
    case PictureFileKind::Jpeg: return loadJpeg(path);
    case PictureFileKind::Icon: return loadIcon(path);
    case PictureFileKind::Other: break;
  }
  // Other loads as a default picture whose empty size makes isNull() true.
  return BrowserPicture{};
}

QSize scaledSize(QSize size, int percent) {
  // Computed in 64 bits so a large percent cannot overflow, floored at one pixel, then clamped to
  // INT_MAX. Example: 75 × 50 / 100 = 37.
  auto side = [percent](int pixels) { return std::max<qint64>(1, qint64(pixels) * percent / 100); };
  return QSize(int(std::min<qint64>(side(size.width()), INT_MAX)), int(std::min<qint64>(side(size.height()), INT_MAX)));
}

Result<BrowserPicture> scaledPicture(const BrowserPicture& picture, int percent, const MetafilePlayer& player) {
  // At 100 % a metafile stays a metafile; any other percent yields a bitmap.
  if (percent == 100 || picture.isNull()) return picture;
  const QSize size = scaledSize(picture.size, percent);
  if (tooManyPixels(size)) return tooLarge(size);
  // A metafile is redrawn at the new size rather than a rendered bitmap being stretched.
  const QImage bitmap = picture.isMetafile()
                            ? drawMetafile(picture, size, player)
                            : picture.bitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (bitmap.isNull()) return Status::invalidInput("The picture cannot be drawn at this size.");
  return BrowserPicture{bitmap, {}, bitmap.size()};
}

QImage previewImage(const BrowserPicture& picture, const MetafilePlayer& player) {
  // A metafile is drawn anew on each call at its stored size.
  return picture.isMetafile() ? drawMetafile(picture, picture.size, player) : picture.bitmap;
}

}  // namespace velmora::toolsui
