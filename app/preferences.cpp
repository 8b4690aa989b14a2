/*
 * Converts the diary's settings between a Preferences value and the profile file. LoadPreferences
 * reads each key with a fallback for when it is missing, and SavePreferences writes every key in
 * one writeValues call. Texts pass through the cp1252 conversion and the password through the
 * scramble pair, while file names keep their own bytes. The window placement has one section per
 * logical resolution: readPlacement turns the stored exclusive Right and Bottom into a QRect, and
 * writePlacement turns it back. fitToScreen moves a restored rectangle onto the screen.
 */
#include "app/preferences.h"

#include "platform/base/cp1252.h"
#include "store/core/password_scramble.h"

namespace velmora::app {
namespace {

// Texts of VM.INI are cp1252, like the documents; file names are the file
// system's own bytes.
std::string bytes(const QString& text) { return base::utf8ToCp1252(text.toStdString()); }
QString text(const std::string& bytes) { return QString::fromStdString(base::cp1252ToUtf8(bytes)); }
// Paths skip the cp1252 step, so a path's UTF-8 bytes are stored and read back unchanged.
std::string pathBytes(const QString& path) { return path.toStdString(); }
QString pathText(const std::string& bytes) { return QString::fromStdString(bytes); }

}  // namespace

Preferences LoadPreferences(const ini::ProfileFile& file, const QString& programDir, const QRect& diaryBounds) {
  Preferences p;
  const std::string scrambled = file.readString("Security", "Password", "");
  // A missing or empty key means no password. Otherwise the bytes are unscrambled first and only
  // then read as cp1252.
  p.CurrentPassword = scrambled.empty() ? QString() : text(store::Decryptstring(scrambled));
  p.DefaultFontName = text(file.readString("Default Font", "Name", "Arial"));
  p.DefaultFontSize = file.readInteger("Default Font", "Size", 10);
  p.DefaultFontBold = file.readFlag("Default Font", "Bold", false);
  p.DefaultFontItalic = file.readFlag("Default Font", "Italic", false);
  p.DefaultFontUnderline = file.readFlag("Default Font", "Underline", false);
  p.DefaultFontColor = file.readInteger("Default Font", "Color", 0);
  p.ShowOpeningScreen = file.readFlag("Opening Screen", "show", true);
  // programDir is joined without adding a separator, so it must end with one: "/d/" gives
  // "/d/icons/misc1.icl".
  p.IconFile = pathText(file.readString("Icons", "File", pathBytes(programDir + "icons/misc1.icl")));
  p.IconsVisible = file.readFlag("Icons", "Visible", false);
  // The palette falls back to 100 below the window's top and 200 left of its right edge. Bounds
  // (100, 50, 600, 400) give Top 150 and Left 100 + 600 - 200 = 500.
  p.IconsTop = file.readInteger("Icons", "Top", diaryBounds.top() + 100);
  p.IconsLeft = file.readInteger("Icons", "Left", diaryBounds.left() + diaryBounds.width() - 200);
  return p;
}

base::Status SavePreferences(ini::ProfileFile& file, const Preferences& p) {
  // An empty password is written as an empty value rather than scrambled, so a later load again
  // gives no password.
  const std::string password = p.CurrentPassword.isEmpty() ? "" : store::EncryptString(bytes(p.CurrentPassword));
  // One key after the other, as a profile is written: the first failure stops.
  const std::vector<ini::ProfileValue> values = {
      {"Security", "Password", password},
      {"Default Font", "Name", bytes(p.DefaultFontName)},
      {"Default Font", "Size", std::to_string(p.DefaultFontSize)},
      {"Default Font", "Bold", p.DefaultFontBold ? "1" : "0"},
      {"Default Font", "Italic", p.DefaultFontItalic ? "1" : "0"},
      {"Default Font", "Underline", p.DefaultFontUnderline ? "1" : "0"},
      {"Default Font", "Color", std::to_string(p.DefaultFontColor)},
      {"Opening Screen", "show", p.ShowOpeningScreen ? "1" : "0"},
      {"Icons", "Visible", p.IconsVisible ? "1" : "0"},
      {"Icons", "File", pathBytes(p.IconFile)},
      {"Icons", "Top", std::to_string(p.IconsTop)},
      {"Icons", "Left", std::to_string(p.IconsLeft)},
  };
  return file.writeValues(values);
}

QString placementSection(int logicalDpi) {
  QString name = "TMainScreen_Placement";
  // Resolutions of 96 or below, 72 for example, all share the plain name.
  if (logicalDpi > 96) name += QString::number(logicalDpi);
  return name;
}

Placement readPlacement(const ini::ProfileFile& file, int logicalDpi, bool maximizedNow) {
  const std::string section = placementSection(logicalDpi).toStdString();
  Placement placement;
  const int left = file.readInteger(section, "Left", 0);
  const int top = file.readInteger(section, "Top", 0);
  const int right = file.readInteger(section, "Right", 0);
  const int bottom = file.readInteger(section, "Bottom", 0);
  // The stored edges are exclusive and QRect's bottom-right point is inclusive, hence the minus
  // one. Left=1 and Right=3 give x 1 to 2, width 2. With every key missing the rectangle runs from
  // (0,0) to (-1,-1), which is empty.
  placement.normal = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
  placement.maximized = file.readFlag(section, "Maximized", maximizedNow);
  return placement;
}

base::Status writePlacement(ini::ProfileFile& file, int logicalDpi, const Placement& placement) {
  const std::string section = placementSection(logicalDpi).toStdString();
  const QRect& r = placement.normal;
  // left + width gives the exclusive edge again, undoing readPlacement's minus one: QRect(10, 20,
  // 300, 200) is stored as Right=310 and Bottom=220.
  return file.writeValues({{section, "Left", std::to_string(r.left())},
                           {section, "Top", std::to_string(r.top())},
                           {section, "Right", std::to_string(r.left() + r.width())},
                           {section, "Bottom", std::to_string(r.top() + r.height())},
                           {section, "Maximized", placement.maximized ? "1" : "0"}});
}

QRect fitToScreen(QRect rect, QSize screen) {
  // Right and Bottom are exclusive edges, as the placement stores them.
  const int right = rect.left() + rect.width();
  // On a 1024-wide screen, a rectangle at x 724 and 400 wide ends at 1124, so it moves left by 100
  // to 624.
  if (screen.width() < right) rect.moveLeft(rect.left() - (right - screen.width()));
  // This runs after the right-edge step, so the left edge wins when the rectangle is wider than
  // the screen: 1400 wide is first moved to -376, then to 1.
  if (rect.left() < 0) rect.moveLeft(1);
  const int bottom = rect.top() + rect.height();
  if (screen.height() < bottom) rect.moveTop(rect.top() - (bottom - screen.height()));
  // The same order applies vertically. A rectangle at y 600 and 300 high on a 768-high screen
  // moves up to 468.
  if (rect.top() < 0) rect.moveTop(1);
  return rect;
}

}  // namespace velmora::app
