// Build step: draws the five icon libraries the program ships, one 32 x 32
// icon per emoji of a colour emoji font, and writes them as 16-bit resource
// libraries. See ICON_ARTWORK.txt for where the artwork comes from.
//   velmora-make-icon-sets FONT_FILE OUTPUT_FOLDER
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <vector>

#include "platform/icons/icon_writer.h"
#include "tools/ui/icon_image_qt.h"

namespace {

struct IconSet {
  const char* fileName;
  std::vector<char32_t> emoji;
};

// Themes: activities and hobbies; life events; holidays and seasons;
// weather and moods; food and everyday things.
const IconSet kIconSets[] = {
    {"activity.icl", {0x26BD,  0x1F3C0, 0x1F3BE, 0x1F3C8, 0x26BE,  0x1F3D0, 0x1F3D3, 0x1F3F8, 0x26F3,  0x1F3A3, 0x1F6B4,
                      0x1F3CA, 0x1F3C3, 0x26F7,  0x1F3C2, 0x1F9D7, 0x1F3A8, 0x1F3B8, 0x1F3B9, 0x1F3BB, 0x1F3A4, 0x1F4DA,
                      0x1F9F6, 0x1F9F5, 0x265F,  0x1F3B2, 0x1F3AE, 0x1F4F7, 0x1F331, 0x1F3D5, 0x1F3B3, 0x1F9D8}},
    {"events.icl", {0x1F382, 0x1F48D, 0x1F492, 0x1F470, 0x1F935, 0x1F476, 0x1F37C, 0x1F393, 0x1F3E0, 0x1F511,
                    0x1F697, 0x2708,  0x1F4BC, 0x1F3E5, 0x1F490, 0x1F942, 0x1F389, 0x1F38A, 0x1F381, 0x1F48C,
                    0x2764,  0x1F494, 0x1F56F, 0x1F3C6, 0x1F436, 0x1F4E6, 0x1FA7A, 0x1F388}},
    {"holiday.icl", {0x1F384, 0x1F385, 0x26C4,  0x2744,  0x1F383, 0x1F47B, 0x1F983, 0x1F430, 0x1F95A, 0x1F337,
                     0x1F338, 0x2600,  0x1F3D6, 0x1F342, 0x1F341, 0x1F386, 0x1F387, 0x1F498, 0x1F340, 0x1F54E,
                     0x1FA94, 0x1F3EE, 0x1F9E7, 0x1F319, 0x1F38F, 0x1F38B, 0x1F33B, 0x1F38D}},
    {"misc1.icl", {0x2600,  0x26C5,  0x2601,  0x1F327, 0x26C8,  0x1F329, 0x1F328, 0x1F32A, 0x1F32B,
                   0x1F308, 0x1F4A8, 0x1F321, 0x2614,  0x1F600, 0x1F60A, 0x1F602, 0x1F60D, 0x1F60E,
                   0x1F634, 0x1F622, 0x1F620, 0x1F62E, 0x1F912, 0x1F914, 0x1F607, 0x1F973}},
    {"misc2.icl", {0x1F34E, 0x1F355, 0x1F354, 0x1F35D, 0x1F363, 0x1F957, 0x1F370, 0x1F36A, 0x2615,
                   0x1F377, 0x1F37A, 0x1F35E, 0x1F4DE, 0x1F4BB, 0x270F,  0x1F4C5, 0x23F0,  0x1F4A1,
                   0x2709,  0x1F514, 0x1F6D2, 0x1F48A, 0x1F9F3, 0x1F4CC, 0x1F3A7, 0x1F4B0}},
};

constexpr int kIconSide = 32;
constexpr int kDrawSide = 128;  // drawn large, then scaled down smoothly

// The emoji drawn large, cut to what it covers and scaled to fit the icon
// with a pixel of room on each side. Null when the font has no such glyph.
QImage drawEmoji(const QString& family, char32_t emoji) {
  QImage large(kDrawSide * 2, kDrawSide * 2, QImage::Format_ARGB32_Premultiplied);
  large.fill(Qt::transparent);
  QFont font(family);
  font.setPixelSize(kDrawSide);
  {
    QPainter painter(&large);
    painter.setFont(font);
    QString text = QString::fromUcs4(&emoji, 1);
    if (emoji < 0x10000) text += QChar(0xFE0F);  // the colour form, not the text form
    painter.drawText(large.rect(), Qt::AlignCenter, text);
  }
  QRect covered;
  for (int y = 0; y < large.height(); ++y)
    for (int x = 0; x < large.width(); ++x)
      if (qAlpha(large.pixel(x, y)) != 0) covered |= QRect(x, y, 1, 1);
  if (covered.isEmpty()) return {};
  const QImage fitted =
      large.copy(covered).scaled(kIconSide - 2, kIconSide - 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QImage icon(kIconSide, kIconSide, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter(&icon).drawImage((kIconSide - fitted.width()) / 2, (kIconSide - fitted.height()) / 2, fitted);
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FONT_FILE OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const int fontId = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
  const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
  if (families.isEmpty()) {
    std::fprintf(stderr, "cannot read the font %s\n", argv[1]);
    return 1;
  }
  for (const IconSet& set : kIconSets) {
    std::vector<velmora::icons::EncodedIcon> icons;
    for (char32_t emoji : set.emoji) {
      const QImage icon = drawEmoji(families.front(), emoji);
      if (icon.isNull()) {
        std::fprintf(stderr, "the font has no picture for U+%04X\n", unsigned(emoji));
        return 1;
      }
      icons.push_back({velmora::icons::encodeIconImage(velmora::tools::fromQImage(icon))});
    }
    QFile out(QString::fromLocal8Bit(argv[2]) + "/" + set.fileName);
    const std::string bytes =
        velmora::icons::writeIconLibrary(icons, QString(set.fileName).section('.', 0, 0).toUpper().toStdString());
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
      return 1;
    }
  }
  return 0;
}
