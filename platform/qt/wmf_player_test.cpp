/*
 * Checks the Qt metafile player against reference images, header sizes, damaged inputs, clipping
 * and text placement. Each picture is drawn through drawMetafile into a white ARGB image. The
 * comparison with a reference allows each pixel to match anywhere within one pixel of its place,
 * with up to 64 difference per channel. Fixtures come from the metafile testing library, either
 * prebuilt or built with MetafileBuilder, and the reference PNGs are read from the folder named by
 * VELMORA_TESTDATA.
 */
#include "platform/qt/wmf_player.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "platform/metafile/testing/metafile_fixtures.h"

namespace velmora::platform {
namespace {

using metafile::testing::Fixture;

// The image starts white, so pixels the picture leaves alone read as white. When ok is given, it
// receives drawMetafile's result.
QImage render(const std::vector<uint8_t>& wmf, QSize size, QRectF box, bool* ok = nullptr) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  const bool drawn = drawMetafile(p, wmf, box);
  if (ok) *ok = drawn;
  return image;
}

// Largest single-channel difference, ignoring alpha; for example (255, 0, 0) against (200, 10, 0)
// gives 55.
int colourDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Share of pixels of `ours` unlike every pixel of the reference within one
// pixel of the same place: edges may move by a pixel and be smoothed differently.
double differingShare(const QImage& ours, const QImage& reference) {
  int differing = 0;
  for (int y = 0; y < ours.height(); ++y) {
    for (int x = 0; x < ours.width(); ++x) {
      bool alike = false;
      for (int dy = -1; dy <= 1 && !alike; ++dy) {
        for (int dx = -1; dx <= 1 && !alike; ++dx) {
          const QPoint at(x + dx, y + dy);
          // Neighbours that fall off the reference never match, so pixels on the image's edge have
          // fewer candidates.
          alike = reference.valid(at) && colourDistance(ours.pixel(x, y), reference.pixel(at)) <= 64;
        }
      }
      differing += alike ? 0 : 1;
    }
  }
  // Fraction of all pixels; for example 800 differing out of 10000 gives 0.08, which fails the
  // bound below.
  return double(differing) / (ours.width() * ours.height());
}

// The references were drawn once by an independent metafile renderer (its
// bitmaps smoothed as ours are); edges may differ by a pixel, shapes, places
// and colours may not.
TEST(WmfPlayerTest, FixturesMatchTheirReferenceRenderings) {
  const QString folder = QString::fromLocal8Bit(std::getenv("VELMORA_TESTDATA")) + "/wmf/";
  for (const Fixture& f :
       {Fixture{"shapes", metafile::testing::shapesFixture()}, Fixture{"bitmap", metafile::testing::bitmapFixture()},
        Fixture{"mapping", metafile::testing::mappingFixture()}}) {
    // Each reference is the fixture's name with ".png" in that folder.
    QImage reference(folder + QString::fromStdString(f.name) + ".png");
    ASSERT_FALSE(reference.isNull()) << f.name;
    // The reference is composited onto white, so its transparent pixels compare as white against
    // our white background.
    QImage onWhite(reference.size(), QImage::Format_ARGB32);
    onWhite.fill(Qt::white);
    QPainter(&onWhite).drawImage(0, 0, reference);
    bool ok = false;
    const QImage ours = render(f.bytes, reference.size(), QRectF(QPointF(0, 0), reference.size()), &ok);
    EXPECT_TRUE(ok) << f.name;
    const double share = differingShare(ours, onWhite);
    EXPECT_LT(share, 0.08) << f.name;
    // A failing rendering is saved to the temp folder as the fixture's name with "-ours.png", to
    // compare by eye.
    if (share >= 0.08) ours.save(QDir::temp().filePath(QString::fromStdString(f.name) + "-ours.png"));
  }
}

TEST(WmfPlayerTest, SizeOfAPlaceableAndABareFile) {
  QSize size;
  ASSERT_TRUE(readMetafileSize(metafile::testing::shapesFixture(), size));
  EXPECT_EQ(size, QSize(200, 150));
  ASSERT_TRUE(readMetafileSize(metafile::testing::mappingFixture(), size));
  EXPECT_EQ(size, QSize(2000, 1500));  // its window extent
}

TEST(WmfPlayerTest, DamagedFilesAreRefused) {
  std::vector<uint8_t> truncated = metafile::testing::shapesFixture();
  truncated.resize(truncated.size() - 6);  // cut at a record's end: only the end record is missing
  std::vector<uint8_t> badHeader = metafile::testing::shapesFixture();
  badHeader[22] = 7;  // the metafile type after the placeable header
  const std::vector<uint8_t> empty;
  // Bytes of another format, padded with zeros, that no metafile header accepts.
  const std::vector<uint8_t> text = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (const std::vector<uint8_t>* bytes :
       std::initializer_list<const std::vector<uint8_t>*>{&truncated, &badHeader, &empty, &text}) {
    bool ok = true;
    render(*bytes, QSize(20, 20), QRectF(0, 0, 20, 20), &ok);
    EXPECT_FALSE(ok) << bytes->size() << " bytes";
  }
  // The size is seeded so the check below can see that a failed read leaves it untouched.
  QSize size(3, 4);
  EXPECT_FALSE(readMetafileSize(badHeader, size));
  EXPECT_EQ(size, QSize(3, 4));
}

TEST(WmfPlayerTest, DrawsOnlyInsideTheBoxAndLeavesThePainterAsItWas) {
  // A picture that draws far past its own frame.
  const std::vector<uint8_t> wmf = metafile::testing::MetafileBuilder()
                                       .brush(0, 0x0000FF)
                                       .select(0)
                                       .rectangle(-5000, -5000, 5000, 5000)
                                       .placeable(0, 0, 100, 100, 96);
  // Metafile colours keep red in the low byte, so the brush 0x0000FF paints red here.
  QImage image(60, 60, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(Qt::green);
  ASSERT_TRUE(drawMetafile(p, wmf, QRectF(20, 20, 20, 20)));
  // The pen and the absence of a clip set before the call come back through the save and restore.
  EXPECT_EQ(p.pen().color(), QColor(Qt::green));
  EXPECT_FALSE(p.hasClipping());
  p.end();
  // These are the first pixels past each side of the box, which covers pixels 20 to 39.
  for (const QPoint at : {QPoint(19, 30), QPoint(40, 30), QPoint(30, 19), QPoint(30, 40)}) {
    EXPECT_EQ(image.pixelColor(at), QColor(Qt::white)) << at.x() << ',' << at.y();
  }
  EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::red));
}

// Where the ink of "HH" falls around its reference point (50, 50) for the
// alignments and the escapement of the records.
TEST(WmfPlayerTest, TextSitsOnItsReferencePointAsAligned) {
  // Each case's predicate judges the bounding box of the ink in a 100 by 100 image.
  struct Case {
    const char* name;
    int align;
    int escapement;
    bool (*placed)(const QRect& ink);
  };
  const Case cases[] = {
      {"top left", 0, 0, [](const QRect& r) { return r.left() >= 50 && r.top() >= 50; }},
      {"bottom right: the descent below the ink", 8 | 2, 0,
       [](const QRect& r) { return r.right() < 50 && r.bottom() <= 47; }},
      {"baseline centre", 24 | 6, 0,
       [](const QRect& r) {
         return r.left() < 50 && r.right() > 50 && std::abs(r.center().x() - 50) <= 2 && r.bottom() < 50 &&
                r.bottom() >= 47;
       }},
      {"turned a quarter counterclockwise", 0, 900,
       [](const QRect& r) { return r.left() >= 50 && r.bottom() < 50 && r.height() > r.width(); }},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> wmf = metafile::testing::MetafileBuilder()
                                         .windowExt(100, 100)
                                         .font(-20, 400, "Liberation Sans", c.escapement)
                                         .select(0)
                                         .textAlign(c.align)
                                         .transparentText()
                                         .textOut(50, 50, "HH")
                                         .bare();
    // A 100-unit window extent drawn into a 100-pixel box maps one unit to one pixel, so the
    // reference point (50, 50) is pixel (50, 50).
    const QImage image = render(wmf, QSize(100, 100), QRectF(0, 0, 100, 100));
    QRect ink;
    // Ink is every pixel darker than mid-grey, and the box grows to hold each one.
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    // An empty box means nothing was drawn, and it fails every case.
    EXPECT_TRUE(!ink.isEmpty() && c.placed(ink))
        << c.name << ": " << ink.x() << ',' << ink.y() << ' ' << ink.width() << 'x' << ink.height();
  }
}

}  // namespace
}  // namespace velmora::platform
