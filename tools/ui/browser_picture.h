#pragma once
// The pictures of the picture browser: loading a file by its extension,
// scaling, and the preview. Bitmaps, JPEG pictures and icons become bitmaps;
// a metafile is kept as its file's bytes and drawn by a metafile player.

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/status.h"

class QPainter;
class QRectF;

namespace velmora::toolsui {

// A picture as the browser holds it: a bitmap, or a metafile.
struct BrowserPicture {
  QImage bitmap;                  // null for a metafile
  std::vector<uint8_t> metafile;  // the metafile file's bytes; empty for a bitmap
  QSize size;                     // pixels; a metafile's at 96 pixels per inch

  bool isNull() const { return size.isEmpty(); }
  bool isMetafile() const { return !metafile.empty(); }
};

// Reads and draws metafiles. The browser is given one by its owner; a player
// whose functions are missing reads no metafile at all.
struct MetafilePlayer {
  std::function<bool(const std::vector<uint8_t>& bytes, QSize& size)> readSize;
  std::function<bool(QPainter& painter, const std::vector<uint8_t>& bytes, const QRectF& box)> draw;
};

enum class PictureFileKind { Bitmap, Metafile, Jpeg, Icon, Other };

// The kind a file name's extension says, in any case: .BMP, .WMF, .JPG, .JPEG,
// .JIF and .ICO.
PictureFileKind pictureFileKind(const QString& fileName);

// Loads the file as its kind. InvalidInput (or IoError) when it cannot be
// read as one; Refused with a message for the user for a picture too large
// to hold; an Other kind loads as a null picture.
base::Result<BrowserPicture> loadPicture(const QString& path, PictureFileKind kind, const MetafilePlayer& player);

// Each side times percent / 100 with the fraction dropped (50 % of 101 x 75
// is 50 x 37), but never below one pixel.
QSize scaledSize(QSize size, int percent);

// At 100 % the picture itself; otherwise a bitmap of the scaled size with the
// picture stretched over it. Refused when that bitmap would be too large;
// InvalidInput when the player cannot draw the metafile.
base::Result<BrowserPicture> scaledPicture(const BrowserPicture& picture, int percent, const MetafilePlayer& player);

// What the preview shows: the bitmap, or the metafile drawn at its size on
// white. A null image when the player cannot draw it.
QImage previewImage(const BrowserPicture& picture, const MetafilePlayer& player);

}  // namespace velmora::toolsui
