/*
 * Builds a buttonless tool window that stays on top, with two labels stacked in it, and updates
 * both labels on each report. The first report, while the window is still hidden, sizes the window
 * to its text, centres it on the primary screen and shows it. Every report then processes pending
 * events so the labels repaint while the caller's loop runs.
 */
#include "platform/widgets/convert_notify.h"

#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora::platformui {

TConvertNotify::TConvertNotify()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("ConvertNotify");
  setWindowTitle("Velmora!");
  auto* layout = new QVBoxLayout(this);
  WhatAmIdoing = new QLabel(this);
  WhatAmIdoing->setObjectName("WhatAmIdoing");
  Status = new QLabel(this);
  Status->setObjectName("Status");
  layout->addWidget(WhatAmIdoing);
  layout->addWidget(Status);
  setFixedWidth(320);
}

void TConvertNotify::report(const QString& operation, const QString& item) {
  WhatAmIdoing->setText(operation);
  Status->setText(item);
  // Centring happens only while the window is hidden, so a window the user has moved stays where
  // it is on later reports.
  if (!isVisible()) {
    adjustSize();
    // Without a primary screen, the window is shown wherever Qt places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->geometry();
      move((area.width() - width()) / 2, (area.height() - height()) / 2);
    }
    show();
  }
  QApplication::processEvents();
}

}  // namespace velmora::platformui
