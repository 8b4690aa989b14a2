#pragma once
// The symbol fonts the program can offer: scalable fonts whose character map
// is of the symbol kind, among the fonts Qt and fontconfig know and the faces
// the program registers itself.

#include <QString>
#include <QStringList>

namespace velmora::toolsui {

// Where Debian keeps its Symbol- and Wingdings-compatible faces, outside
// fontconfig's search path.
inline constexpr char kSymbolFontFolder[] = "/usr/share/wine/fonts";

// Registers with the application every TrueType face in `folder` whose
// character map is of the symbol kind; other faces of the folder are left
// out, so they do not crowd the toolbar's font list. Returns the families
// registered. A missing folder registers nothing.
QStringList registerSymbolFonts(const QString& folder = kSymbolFontFolder);

// The families of the installed symbol fonts, in no particular order.
QStringList installedSymbolFonts();

}  // namespace velmora::toolsui
