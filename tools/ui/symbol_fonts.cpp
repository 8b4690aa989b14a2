/*
 * Finds symbol fonts in two ways. registerSymbolFonts reads each TrueType or OpenType file of a
 * folder and registers only those whose character map is of the symbol kind. installedSymbolFonts
 * checks the cmap table of each scalable family Qt already knows. Both return family names.
 */
#include "tools/ui/symbol_fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QRawFont>

#include "tools/core/symbol_char_map.h"

namespace velmora::toolsui {
namespace {

constexpr qint64 kLargestFontFile = 64 * 1024 * 1024;

bool isSymbolFontFile(const QString& path) {
  QFile file(path);
  // Larger files are skipped without being read into memory.
  if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFontFile) return false;
  const QByteArray bytes = file.readAll();
  return tools::fontFileHasSymbolCharMap(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace

QStringList registerSymbolFonts(const QString& folder) {
  QStringList families;
  const QDir dir(folder);
  // Files are listed sorted by name, so registration happens in a fixed order.
  for (const QString& name : dir.entryList({"*.ttf", "*.TTF", "*.otf", "*.OTF"}, QDir::Files, QDir::Name)) {
    const QString path = dir.filePath(name);
    if (!isSymbolFontFile(path)) continue;
    const int id = QFontDatabase::addApplicationFont(path);
    // addApplicationFont returns a negative id for a file Qt cannot load; such files add no
    // family.
    if (id >= 0) families << QFontDatabase::applicationFontFamilies(id);
  }
  return families;
}

QStringList installedSymbolFonts() {
  QStringList symbolFonts;
  for (const QString& family : QFontDatabase::families()) {
    if (!QFontDatabase::isScalable(family)) continue;
    const QRawFont raw = QRawFont::fromFont(QFont(family));
    // Qt substitutes another font for a family it cannot load.
    if (!raw.isValid() || raw.familyName().compare(family, Qt::CaseInsensitive) != 0) continue;
    const QByteArray cmap = raw.fontTable("cmap");
    if (tools::hasSymbolCharMap(std::string_view(cmap.constData(), static_cast<size_t>(cmap.size())))) {
      symbolFonts << family;
    }
  }
  return symbolFonts;
}

}  // namespace velmora::toolsui
