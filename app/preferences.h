#pragma once
// The diary's settings in VM.INI: the scrambled password, the default font of
// new entries, the opening notice, the icon palette and the window placement.

#include <QRect>
#include <QString>

#include "platform/base/status.h"
#include "platform/ini/profile_file.h"

namespace velmora::app {

struct Preferences {
  QString CurrentPassword;  // plain text; empty: no password
  QString DefaultFontName = "Arial";
  int DefaultFontSize = 10;
  bool DefaultFontBold = false;
  bool DefaultFontItalic = false;
  bool DefaultFontUnderline = false;
  int DefaultFontColor = 0;  // RGB colour value, 0x00BBGGRR
  bool ShowOpeningScreen = true;
  QString IconFile;
  bool IconsVisible = false;
  int IconsTop = 0;
  int IconsLeft = 0;
};

// Reads "Security", "Default Font", "Opening Screen" and "Icons". The icon
// palette's position defaults hang on the diary window's bounds at the moment
// of reading.
Preferences LoadPreferences(const ini::ProfileFile& file, const QString& programDir, const QRect& diaryBounds);

// Writes the same four sections, the password scrambled. Stops at the first key
// that cannot be written, with "Unable to write to <path>".
base::Status SavePreferences(ini::ProfileFile& file, const Preferences& preferences);

// The window placement lives in "TMainScreen_Placement", followed by the
// screen's logical resolution when that is above 96 pixels per inch, so every
// resolution keeps its own placement.
QString placementSection(int logicalDpi);

struct Placement {
  QRect normal;  // the restored rectangle, screen pixels
  bool maximized = false;
};

// Reads the stored placement; a missing "Maximized" key defaults to
// maximizedNow, missing coordinates to 0.
Placement readPlacement(const ini::ProfileFile& file, int logicalDpi, bool maximizedNow);
base::Status writePlacement(ini::ProfileFile& file, int logicalDpi, const Placement& placement);

// Moves a rectangle onto a screen of the given size: first back from the right
// and bottom edges, then off negative left and top edges (to 1).
QRect fitToScreen(QRect rect, QSize screen);

}  // namespace velmora::app
