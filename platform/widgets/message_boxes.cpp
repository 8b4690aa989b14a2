/*
 * Shows the application's modal message boxes and places its windows, all relying on one
 * process-wide guarded pointer to the diary window. Each box runs its own exec loop and is
 * parented to the diary window while that window exists, or to nothing once it is gone. CenterForm
 * first widens the form for its caption, then centres it either on the screen or over the diary
 * window's frame.
 */
#include "platform/widgets/message_boxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

namespace velmora::platformui {

void InfoBox(const QString& text, QWidget* owner) {
  // When the diary window is gone, data() gives null and the box becomes a top-level window.
  QMessageBox box(QMessageBox::Information, "Information", text, QMessageBox::Ok, owner ? owner : diaryWindow().data());
  box.exec();
}

void ErrorBox(const QString& text) {
  QMessageBox box(QMessageBox::Critical, "Velmora", text, QMessageBox::Ok, diaryWindow());
  box.exec();
}

bool ConfirmBox(const QString& text) {
  QMessageBox box(QMessageBox::Question, "Confirm", text, QMessageBox::Yes | QMessageBox::No, diaryWindow());
  return box.exec() == QMessageBox::Yes;
}

QPointer<QWidget>& diaryWindow() {
  // Cleared by Qt when the window is destroyed, so no box is ever parented to
  // a window that is gone.
  static QPointer<QWidget> window;
  return window;
}

void fitCaption(QWidget& form) {
  QFont caption = QApplication::font();
  caption.setBold(true);
  // A fixed allowance in pixels. The form is only ever widened here, never narrowed.
  constexpr int kFrameIconAndButtons = 120;
  const int wanted = QFontMetrics(caption).horizontalAdvance(form.windowTitle()) + kFrameIconAndButtons;
  if (form.width() < wanted) form.resize(wanted, form.height());
}

void CenterForm(QWidget& form) {
  fitCaption(form);
  QWidget* diary = diaryWindow();
  // A form whose class name ends in TMAINSCREEN, in any letter case, is placed the way the diary
  // window is.
  const bool onScreen = diary == nullptr || &form == diary ||
                        QString(form.metaObject()->className()).toUpper().endsWith("TMAINSCREEN") ||
                        diary->isMaximized();
  const QSize size = form.frameGeometry().size();
  if (onScreen) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the form is centred in a 1024 by 768 area at the origin.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    form.move((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
  } else {
    // Centring uses the frame geometry of both windows, title bars included, and the result may
    // fall partly off screen.
    const QRect d = diary->frameGeometry();
    form.move(d.left() + (d.width() - size.width()) / 2, d.top() + (d.height() - size.height()) / 2);
  }
  if (form.windowFlags() & Qt::WindowMaximizeButtonHint) {
    form.setWindowFlags(form.windowFlags() | Qt::WindowSystemMenuHint);
  }
}

}  // namespace velmora::platformui
