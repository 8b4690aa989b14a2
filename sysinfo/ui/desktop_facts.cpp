/*
 * Starts from the core probes with the process environment, then replaces or adds the facts that
 * depend on the program's default QLocale and on the screen that shows the window.
 */
#include "sysinfo/ui/desktop_facts.h"

#include <QLocale>
#include <QScreen>
#include <QWidget>

#include "sysinfo/core/system_probes.h"

namespace velmora::sysinfoui {

sysinfo::EnvironmentFacts CollectDesktopEnvironment(fs::FileSystem& fs, const QWidget& window,
                                                    const QString& shortDateFormat) {
  sysinfo::EnvironmentFacts facts = sysinfo::collectEnvironment(fs, sysinfo::processEnvironment);
  const QLocale locale;
  // The program's locale overrides the separator the core took from the user's locale, and the
  // video text below uses it.
  facts.thousandsSeparator = locale.groupSeparator().toStdString();
  // A window with no screen leaves the video and font-size texts as collectEnvironment left them.
  if (const QScreen* screen = window.screen()) {
    // The screen's size in device pixels, as a monitor's resolution is known.
    const QSize pixels = screen->size() * screen->devicePixelRatio();
    facts.video = sysinfo::videoText(pixels.width(), pixels.height(), screen->depth(), facts.thousandsSeparator);
    facts.fontSize = sysinfo::fontSizeText(qRound(screen->logicalDotsPerInch()));
  }
  facts.shortDateFormat = shortDateFormat.toStdString();
  facts.longDateFormat = locale.dateFormat(QLocale::LongFormat).toStdString();
  facts.shortTimeFormat = locale.timeFormat(QLocale::ShortFormat).toStdString();
  facts.longTimeFormat = locale.timeFormat(QLocale::LongFormat).toStdString();
  return facts;
}

}  // namespace velmora::sysinfoui
