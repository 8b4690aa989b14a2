/*
 * Tests TImageBrowser on picture files written into a temporary folder. Pictures are made in
 * memory as colour gradients and encoded by Qt. Metafiles go through fakePlayer, which accepts
 * only kFakeMetafile. A ModalAnswerer collects the texts of the messages shown. Each test points
 * the browser at the folder, selects files as a click would, and checks the listing, Picture(),
 * the preview pixmap, the OK button and the messages.
 */
#include "tools/ui/image_browser.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>

#include "platform/icons/icon_writer.h"
#include "platform/widgets/modal_answerer.h"
#include "tools/ui/icon_image_qt.h"

namespace velmora::toolsui {
namespace {

// A picture of many colours: gradients in all three channels.
QImage gradient(int width, int height) {
  // Red rises with x and green with y, from 0 towards 255, and blue is (x + y) mod 256. At 101 x
  // 75, pixel (50, 30) is (126, 102, 80).
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 256));
  return image;
}

// Encodes the image in memory through a QBuffer, so write can store the bytes as a file.
QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// The JPEG file claiming 20000 x 20000 pixels in its frame header.
QByteArray claimingHugeSize(QByteArray jpeg) {
  // Looks for the first 0xFF 0xC0 pair; without one the result is empty.
  const qsizetype frame = jpeg.indexOf("\xFF\xC0");
  if (frame < 0) return {};
  // Both 16-bit fields, 5 and 7 bytes after the marker, become 20000, high byte first: 20000 >> 8
  // is 78, 20000 & 0xFF is 32, and 78 * 256 + 32 = 20000.
  for (qsizetype at : {frame + 5, frame + 7}) {
    jpeg[at] = char(20000 >> 8);
    jpeg[at + 1] = char(20000 & 0xFF);
  }
  return jpeg;
}

// Metafiles for the fake player start with "FAKEWMF"; it reads them as
// 120 x 80 pixels and draws them red.
const QByteArray kFakeMetafile = "FAKEWMF and some records";

// The size reader counts each call in reads when given and accepts only bytes equal to
// kFakeMetafile. The painter fills the whole box red, so a rendering at any scale is red
// throughout.
MetafilePlayer fakePlayer(int* reads = nullptr) {
  return {[reads](const std::vector<uint8_t>& bytes, QSize& size) {
            if (reads) ++*reads;
            if (QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())) != kFakeMetafile)
              return false;
            size = QSize(120, 80);
            return true;
          },
          [](QPainter& p, const std::vector<uint8_t>&, const QRectF& box) {
            p.fillRect(box, Qt::red);
            return true;
          }};
}

class ImageBrowserTest : public ::testing::Test {
 protected:
  void write(const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Selects the file as a click in the list would.
  void select(const QString& name) {
    const auto items = browser.FileListBox1->findItems(name, Qt::MatchExactly);
    // Exactly one item must match, so a name that kMask filtered out fails here.
    ASSERT_EQ(items.size(), 1) << name.toStdString();
    browser.FileListBox1->setCurrentItem(items.front());
  }
  void show() { browser.setDirectory(folder.path()); }

  QTemporaryDir folder;
  TImageBrowser browser{nullptr, fakePlayer()};
  platformui::ModalAnswerer answerer;
};

// Only names matching kMask, in any case, are listed, sorted ignoring case. h.txt, g.png and the
// file named only bmp are left out.
TEST_F(ImageBrowserTest, ListsPictureFilesOfAnyCaseByName) {
  EXPECT_EQ(browser.windowTitle(), "Load Image File  ");
  EXPECT_EQ(browser.Panel1->size(), QSize(292, 294));
  for (const char* name : {"h.txt", "B.Jpg", "a.bmp", "e.WMF", "c.JPEG", "g.png", "f.ico", "d.jif", "bmp"})
    write(name, "x");
  show();
  QStringList listed;
  for (int i = 0; i < browser.FileListBox1->count(); ++i) listed << browser.FileListBox1->item(i)->text();
  EXPECT_EQ(listed, QStringList({"a.bmp", "B.Jpg", "c.JPEG", "d.jif", "e.WMF", "f.ico"}));
  EXPECT_TRUE(browser.FileName().isEmpty());
  EXPECT_FALSE(browser.OKButton->isEnabled());
  browser.OKButtonClick();  // nothing selected: nothing happens
  // The result is still Rejected, a dialog's result before it ends, because accept() was not
  // called.
  EXPECT_EQ(browser.result(), QDialog::Rejected);
  EXPECT_FALSE(browser.isVisible());
}

// A JPEG is shown at its own size. Its colours are cut to at most 256 but stay more than 16, and
// no message is shown.
TEST_F(ImageBrowserTest, AJpegPictureIsPreviewedInAtMost256Colours) {
  write("photo.jpg", encoded(gradient(101, 75), "JPG"));
  show();
  select("photo.jpg");
  const BrowserPicture& picture = browser.Picture();
  ASSERT_FALSE(picture.isNull());
  EXPECT_FALSE(picture.isMetafile());
  EXPECT_EQ(picture.bitmap.size(), QSize(101, 75));
  QSet<QRgb> colours;
  for (int y = 0; y < 75; ++y)
    for (int x = 0; x < 101; ++x) colours.insert(picture.bitmap.pixel(x, y));
  EXPECT_LE(colours.size(), 256);
  EXPECT_GT(colours.size(), 16);
  EXPECT_EQ(browser.Image1->pixmap().size(), QSize(101, 75));
  EXPECT_TRUE(browser.OKButton->isEnabled());
  EXPECT_TRUE(answerer.seen().isEmpty());
}

// Bitmaps and metafiles that cannot be read say so; JPEG pictures and icons
// only leave the preview empty; a picture too large to decode says why.
// Either way there is nothing to insert.
TEST_F(ImageBrowserTest, FilesThatCannotBeReadLeaveThePreviewEmpty) {
  // The 200 x 150 JPEG gives both the half kept in truncated.jpg and the base of huge.jpg.
  const QByteArray jpeg = encoded(gradient(200, 150), "JPG");
  write("good.bmp", encoded(gradient(10, 10), "BMP"));
  write("damaged.bmp", "BM" + QByteArray(60, '\x7f'));
  write("damaged.wmf", "not a metafile");
  write("truncated.jpg", jpeg.left(jpeg.size() / 2));
  write("damaged.ico", QByteArray("\0\0\1\0\1\0", 6) + QByteArray(30, '\xff'));
  write("huge.jpg", claimingHugeSize(jpeg));
  show();
  struct Case {
    const char* file;
    QStringList said;
  };
  const Case cases[] = {{"damaged.bmp", {"Error loading file!"}},
                        {"damaged.wmf", {"Error loading file!"}},
                        {"truncated.jpg", {}},
                        {"damaged.ico", {}},
                        {"huge.jpg", {"The picture has more than 100 million pixels (20000 x 20000)."}}};
  // Each case first selects good.bmp so that a picture is shown. It then checks that the bad file
  // empties it and adds only the expected messages.
  for (const Case& c : cases) {
    select("good.bmp");
    ASSERT_FALSE(browser.Picture().isNull());
    const qsizetype before = answerer.seen().size();
    select(c.file);
    EXPECT_EQ(answerer.seen().mid(before), c.said) << c.file;
    EXPECT_TRUE(browser.Picture().isNull()) << c.file;
    EXPECT_TRUE(browser.Image1->pixmap().isNull()) << c.file;
    EXPECT_FALSE(browser.OKButton->isEnabled()) << c.file;
  }
}

TEST_F(ImageBrowserTest, ScalingCutsTheSizeAndMakesABitmap) {
  // The expected sizes are the products cut down to whole pixels: 101 * 50 / 100 = 50.5 gives 50,
  // and 75 * 50 / 100 = 37.5 gives 37. 3 x 1 at 25 percent would be 0 x 0, and 1 x 1 is expected
  // instead.
  EXPECT_EQ(scaledSize(QSize(101, 75), 50), QSize(50, 37));
  EXPECT_EQ(scaledSize(QSize(101, 75), 200), QSize(202, 150));
  EXPECT_EQ(scaledSize(QSize(3, 1), 25), QSize(1, 1));  // never nothing
  write("picture.bmp", encoded(gradient(101, 75), "BMP"));
  write("drawing.wmf", kFakeMetafile);
  show();
  select("picture.bmp");
  EXPECT_EQ(browser.SpinEdit1->minimum(), 25);
  EXPECT_EQ(browser.SpinEdit1->maximum(), 200);
  EXPECT_EQ(browser.SpinEdit1->singleStep(), 5);
  browser.SpinEdit1->setValue(50);
  EXPECT_EQ(browser.Picture().bitmap.size(), QSize(50, 37));
  EXPECT_EQ(browser.Image1->pixmap().size(), QSize(50, 37));

  select("drawing.wmf");
  EXPECT_EQ(browser.SpinEdit1->value(), 100);  // a new picture starts unscaled
  ASSERT_TRUE(browser.Picture().isMetafile());
  EXPECT_EQ(browser.Picture().size, QSize(120, 80));
  EXPECT_EQ(browser.Picture().metafile, std::vector<uint8_t>(kFakeMetafile.begin(), kFakeMetafile.end()));
  EXPECT_EQ(browser.Image1->pixmap().toImage().pixel(60, 40), qRgb(255, 0, 0));
  // 75 percent of the 120 x 80 metafile is a 90 x 60 bitmap, red up to its last pixel (89, 59).
  browser.SpinEdit1->setValue(75);
  EXPECT_FALSE(browser.Picture().isMetafile());
  EXPECT_EQ(browser.Picture().bitmap.size(), QSize(90, 60));
  EXPECT_EQ(browser.Picture().bitmap.pixel(89, 59), qRgb(255, 0, 0));
  browser.SpinEdit1->setValue(100);  // back to the picture as loaded
  EXPECT_TRUE(browser.Picture().isMetafile());
}

// The 48 x 48 image is chosen over the 16 x 16 one. Its transparent pixel (0, 0) comes out white,
// while an opaque green pixel stays green.
TEST_F(ImageBrowserTest, AnIconShowsItsLargestImageOnWhite) {
  icons::IconImage small{16, 16, std::vector<std::uint32_t>(256, 0xFF0000FFu), {}};
  icons::IconImage large{48, 48, std::vector<std::uint32_t>(48 * 48, 0xFF00FF00u), {}};
  large.pixels[0] = 0;  // transparent
  const std::string ico = icons::writeIconFile({icons::encodeIconImage(small), icons::encodeIconImage(large)});
  write("smile.ico", QByteArray(ico.data(), qsizetype(ico.size())));
  show();
  select("smile.ico");
  const QImage& bitmap = browser.Picture().bitmap;
  ASSERT_EQ(bitmap.size(), QSize(48, 48));
  EXPECT_EQ(bitmap.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(bitmap.pixel(1, 0), qRgb(0, 255, 0));
}

// A file chosen while another is loading (the load lets window events run)
// does not start a second load.
TEST_F(ImageBrowserTest, NoSecondLoadStartsWhileOneRuns) {
  // The wrapped readSize selects row 1 during the first read, as a user could while a load runs.
  // reads staying 1 shows that this selection started no second load.
  int reads = 0;
  MetafilePlayer player = fakePlayer(&reads);
  // self is set once the browser exists; the wrapper uses it only when a read happens, after
  // setDirectory.
  TImageBrowser* self = nullptr;
  auto readSize = player.readSize;
  player.readSize = [&](const std::vector<uint8_t>& bytes, QSize& size) {
    self->FileListBox1->setCurrentRow(1);  // the other metafile, chosen meanwhile
    return readSize(bytes, size);
  };
  TImageBrowser browser(nullptr, player);
  self = &browser;
  write("a.wmf", kFakeMetafile);
  write("b.wmf", kFakeMetafile);
  browser.setDirectory(folder.path());
  browser.FileListBox1->setCurrentRow(0);
  EXPECT_EQ(reads, 1);
}

// Clearing the selection disables OK even though a picture is held, and OKButtonClick then does
// nothing. Selecting the file again enables OK, and a click accepts.
TEST_F(ImageBrowserTest, OkAcceptsOnlyWithAPicture) {
  write("picture.bmp", encoded(gradient(8, 8), "BMP"));
  show();
  select("picture.bmp");
  browser.FileListBox1->clearSelection();
  EXPECT_FALSE(browser.OKButton->isEnabled());
  browser.OKButtonClick();
  EXPECT_EQ(browser.result(), QDialog::Rejected);
  select("picture.bmp");
  browser.OKButton->click();
  EXPECT_EQ(browser.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace velmora::toolsui
