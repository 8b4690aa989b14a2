#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/metafile/testing/metafile_builder.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {
namespace {

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(20000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

bool printToPdf(TWPRichText& w, const QString& pdf) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  return w.Print(printer);
}

TEST(PrintTest, TwoPagesToPdfWithHeadersOnEveryPage) {
  TWPRichText w;
  w.InputString("First page text\rSecond page text");
  w.Document().paragraphAt(1)->flags |= kParPageBreak;
  w.ReformatAll();
  std::vector<int> headerPages, footerPages;
  w.PrintHeader = [&](TWPRichText*, QPainter&, int, int, int w, int h, int page, int) {
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    headerPages.push_back(page);
  };
  w.PrintFooter = [&](TWPRichText*, QPainter& canvas, int x, int y, int, int h, int page, int) {
    canvas.drawText(x, y + h / 2, QString("Footer %1").arg(page));
    footerPages.push_back(page);
  };
  QTemporaryDir dir;
  const QString pdf = dir.filePath("out.pdf");
  ASSERT_TRUE(printToPdf(w, pdf));
  EXPECT_EQ(headerPages, (std::vector<int>{1, 2}));
  EXPECT_EQ(footerPages, (std::vector<int>{1, 2}));

  const QString info = run("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\b"))) << info.toStdString();
  const QString page1 = run("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
  const QString page2 = run("pdftotext", {"-f", "2", "-l", "2", pdf, "-"});
  EXPECT_TRUE(page1.contains("First page text")) << page1.toStdString();
  EXPECT_FALSE(page1.contains("Second"));
  EXPECT_TRUE(page1.contains("Footer 1"));
  EXPECT_TRUE(page2.contains("Second page text")) << page2.toStdString();
  // The screen layout is back afterwards.
  EXPECT_LT(w.Document().firstParagraph()->firstLine->height, 40);
}

// Characters the entry's font lacks are printed from the fonts that have
// them, and the PDF carries them as text. (The emoji is drawn too, but the
// PDF writer gives characters beyond the first plane no text to extract.)
TEST(PrintTest, EveryScriptReachesThePdf) {
  TWPRichText w;
  const QString sample = "Łódź Dvořák İstanbul Ελλάδα Москва 東京 😀";
  w.InputString(sample);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("out.pdf");
  ASSERT_TRUE(printToPdf(w, pdf));
  const QString text = run("pdftotext", {pdf, "-"}).simplified();
  EXPECT_TRUE(text.contains("Łódź Dvořák İstanbul Ελλάδα Москва 東京")) << text.toStdString();
}

TEST(PrintTest, PrintBandAdvancesEndsWithZeroAndPaintsWhatItMeasures) {
  TWPRichText w;
  std::string text;
  for (int i = 0; i < 120; ++i) text += "Line " + std::to_string(i) + "\r";
  w.InputString(QString::fromStdString(text));
  QImage canvasImage(800, 600, QImage::Format_RGB32);
  QPainter canvas(&canvasImage);
  std::vector<int> measured, painted;
  int line = 0;
  w.PrintBand(&canvas, 0, 0, 700, 300, 0, kBandBegin);
  do {
    line = w.PrintBand(&canvas, 0, 0, 700, 300, line, kBandMeasure);
    measured.push_back(line);
  } while (line != 0 && measured.size() < 1000);
  do {
    line = w.PrintBand(&canvas, 0, 0, 700, 300, line, kBandPaint);
    painted.push_back(line);
  } while (line != 0 && painted.size() < 1000);
  w.PrintBand(nullptr, 0, 0, 700, 300, 0, kBandEnd);
  EXPECT_EQ(measured, painted);
  ASSERT_GT(measured.size(), 2u);
  EXPECT_EQ(measured.back(), 0);
  for (size_t i = 1; i + 1 < measured.size(); ++i) EXPECT_GT(measured[i], measured[i - 1]);
  // A band lower than a line still advances one line at a time.
  EXPECT_EQ(w.PrintBand(&canvas, 0, 0, 700, 2, 5, kBandMeasure | kBandBegin), 6);
  w.PrintBand(nullptr, 0, 0, 700, 2, 0, kBandEnd);
}

// The first band of the document printed onto a white page at 300 pixels per inch.
QImage printFirstBand(TWPRichText& w) {
  QImage page(1200, 600, QImage::Format_RGB32);
  page.setDotsPerMeterX(11811);
  page.setDotsPerMeterY(11811);
  page.fill(Qt::white);
  QPainter canvas(&page);
  w.PrintBand(&canvas, 0, 0, 1100, 500, 0, kBandBegin | kBandPaint);
  w.PrintBand(nullptr, 0, 0, 1100, 500, 0, kBandEnd);
  canvas.end();
  return page;
}

// A picture read without a stored display size prints at its own size, as on
// the screen: one inch for 96 pixels, whatever the device's resolution.
TEST(PrintTest, PictureWithoutStoredSizePrintsAtItsOwnSize) {
  TWPRichText w;
  QImage picture(96, 48, QImage::Format_RGB32);
  picture.fill(Qt::black);
  w.InsertGraphic(picture);
  TWPObject* obj = w.Document().objectForCharacter(kObjectBySerial, 1);
  ASSERT_NE(obj, nullptr);
  obj->width = obj->height = 0;
  w.ReformatAll();
  const QImage page = printFirstBand(w);
  int firstX = -1, lastX = -1, firstY = -1, lastY = -1;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 64) {
        if (firstY < 0) firstY = y;
        lastY = y;
        if (firstX < 0 || x < firstX) firstX = x;
        lastX = std::max(lastX, x);
      }
  EXPECT_NEAR(lastX - firstX + 1, 300, 4);
  EXPECT_EQ(lastY - firstY + 1, 150);  // not stretched over the line's descent
}

// An entry holding a metafile picture (as word processors write them: the
// records without the placeable header, picw/pich in hundredths of a millimetre)
// shows the picture on screen and on paper, not the frame of a missing picture.
TEST(PrintTest, MetafilePictureOfAnEntryIsDrawnOnScreenAndPaper) {
  const std::vector<uint8_t> wmf = metafile::testing::MetafileBuilder()
                                       .windowOrg(0, 0)
                                       .windowExt(200, 100)
                                       .pen(5, 0, 0)
                                       .brush(0, 0x0000FF)
                                       .select(0)
                                       .select(1)
                                       .rectangle(0, 0, 200, 100)
                                       .bare();
  std::string hex;
  for (uint8_t b : wmf) hex += QString::asprintf("%02x", b).toStdString();
  TWPRichText w;
  w.resize(400, 200);
  ASSERT_TRUE(w.loadFromString("{\\rtf1\\ansi {\\pict\\wmetafile8\\picw2646\\pich1323\\picwgoal1500\\pichgoal750 " +
                               hex + "}\\par}"));
  const auto redArea = [](const QImage& image) {
    int red = 0, grey = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        red += image.pixel(x, y) == qRgb(255, 0, 0);
        grey += image.pixel(x, y) == QColor(Qt::gray).rgb();
      }
    return grey ? -1 : red;  // the frame of a picture that could not be drawn
  };
  QImage screen(w.viewport()->size(), QImage::Format_RGB32);
  w.viewport()->render(&screen);
  EXPECT_GE(redArea(screen), 100 * 50);  // 1500 x 750 twips at 96 dpi: the box of its line may be taller

  const QImage page = printFirstBand(w);
  EXPECT_GE(redArea(page), 312 * 156);
}

}  // namespace
}  // namespace velmora::richtext
