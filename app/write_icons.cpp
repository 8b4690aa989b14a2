// velmora-icons FOLDER: writes the program's icon in every size as
// FOLDER/hicolor/NxN/apps/velmora.png, for the desktop's launcher. Run by the
// installation; needs no display.

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "app/app_icon.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmora-icons FOLDER\n");
    return 2;
  }
  for (int size : velmora::app::kVelmoraIconSizes) {
    const QString folder = QString("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
    const QString file = folder + "/velmora.png";
    if (!QDir().mkpath(folder) || !velmora::app::drawVelmoraIcon(size).save(file, "PNG")) {
      std::fprintf(stderr, "velmora-icons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
