/*
 * Checks paintPicture on small images: device bitmaps of each supported layout must show their
 * pixels, and pictures that cannot be decoded must show the dashed frame instead.
 */
#include "richtext/render/picture_painter.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/metafile/testing/metafile_builder.h"

namespace velmora::richtext {
namespace {

QImage paint(const TPicture& picture, QSize size = QSize(8, 2)) {
  QImage image(size, QImage::Format_RGB32);
  // An unusual fill colour tells unpainted pixels apart from black, white and the frame's grey.
  image.fill(qRgb(1, 2, 3));
  QPainter p(&image);
  paintPicture(p, &picture, QRect(QPoint(0, 0), size));
  return image;
}

// The frame's dashed grey pen starts at the top-left corner, so that pixel shows whether the frame
// was drawn.
bool framed(const QImage& image) { return image.pixel(0, 0) == QColor(Qt::gray).rgb(); }

TEST(PicturePainterTest, DeviceBitmapsShowTheirPixels) {
  struct Case {
    const char* name;
    TPicture picture;
    std::vector<QRgb> firstRow;
  };
  const QRgb k = 0xFF000000, w = 0xFFFFFFFF;
  // Fields are kind, bytes, width, height, bits per pixel, planes and bytes per row; for example
  // 0x9C holds the indexes 9 (red) and 12 (blue), and four planes of 1 byte times 2 rows start at
  // bytes 0, 2, 4 and 6.
  const Case cases[] = {
      {"monochrome: 0 black, 1 white",
       {TPictureKind::DeviceBitmap, {0xF0, 0, 0x0F, 0}, 8, 2, 1, 1, 2},
       {w, w, w, w, k, k, k, k}},
      {"4 bits: standard colours",
       {TPictureKind::DeviceBitmap, {0x9C, 0xF0, 0, 0}, 4, 2, 4, 1, 2},
       {0xFFFF0000, 0xFF0000FF, w, k}},
      {"24 bits: blue, green, red",
       {TPictureKind::DeviceBitmap, {0xFF, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0}, 2, 2, 24, 1, 6},
       {0xFF0000FF, 0xFF008000}},
      {"four planes of one bit",
       {TPictureKind::DeviceBitmap, {0x80, 0, 0, 0, 0, 0, 0x80, 0}, 1, 2, 1, 4, 1},
       {0xFFFF0000}},  // planes 0 and 3 set: index 9, red
  };
  for (const Case& c : cases) {
    const QImage image = paint(c.picture, QSize(c.picture.width, c.picture.height));
    for (size_t x = 0; x < c.firstRow.size(); ++x)
      EXPECT_EQ(image.pixel(int(x), 0), c.firstRow[x]) << c.name << ' ' << x;
  }
}

TEST(PicturePainterTest, PicturesThatCannotBeDrawnShowAFrame) {
  const std::vector<uint8_t> metafile = metafile::testing::MetafileBuilder().rectangle(0, 0, 8, 2).bare();
  std::vector<uint8_t> cutMetafile = metafile;
  cutMetafile.resize(30);
  // Each case fails a different check: two bytes cannot hold two rows of two bytes, depth 7 is
  // unknown, one byte per row is too narrow for 64 one-bit pixels, and the metafile and bitmap
  // bytes are cut short.
  const TPicture cases[] = {
      {TPictureKind::DeviceBitmap, {0xF0, 0}, 8, 2, 1, 1, 2},                  // rows missing
      {TPictureKind::DeviceBitmap, std::vector<uint8_t>(64), 8, 2, 7, 1, 4},   // no such depth
      {TPictureKind::DeviceBitmap, std::vector<uint8_t>(64), 64, 2, 1, 1, 1},  // rows narrower than the width
      {TPictureKind::Metafile, cutMetafile, 8, 2},
      {TPictureKind::Bitmap, {'B', 'M', 1, 2}, 8, 2},
  };
  for (const TPicture& picture : cases) EXPECT_TRUE(framed(paint(picture)));
  EXPECT_FALSE(framed(paint(TPicture{TPictureKind::Metafile, metafile, 8, 2})));
}

}  // namespace
}  // namespace velmora::richtext
