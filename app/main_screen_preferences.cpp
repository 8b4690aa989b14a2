// The diary window's preferences, window placement and password commands.

#include <QApplication>
#include <QScreen>

#include "app/default_font_dialog.h"
#include "app/main_screen.h"
#include "platform/widgets/message_boxes.h"
#include "store/core/diary_protection.h"
#include "store/core/password_walk.h"
#include "store/ui/password_dialog.h"
#include "store/ui/password_field.h"
#include "store/ui/password_warnings.h"

namespace velmora::app {

ini::ProfileFile TMainScreen::preferencesFile() {
  return ini::ProfileFile(m_fs, m_setting.programDir.toStdString() + "VM.INI");
}

void TMainScreen::LoadPreferences() {
  preferences = app::LoadPreferences(preferencesFile(), m_setting.programDir, frameGeometry());
}

bool TMainScreen::SavePreferences() {
  readIconPalette();
  auto file = preferencesFile();
  const base::Status saved = app::SavePreferences(file, preferences);
  if (!saved.isOk()) platformui::ErrorBox(QString::fromStdString(saved.message()));
  return saved.isOk();
}

// The resolution of the screen's own pixels: a scaled screen keeps its own placement.
int TMainScreen::logicalDpi() const {
  const QScreen* s = screen();
  return s ? qRound(s->logicalDotsPerInch() * s->devicePixelRatio()) : 96;
}

namespace {

// The placement is stored in the screen's own pixels; the window works in scaled ones.
QRect scaled(const QRect& rect, qreal factor) {
  return QRect(qRound(rect.left() * factor), qRound(rect.top() * factor), qRound(rect.width() * factor),
               qRound(rect.height() * factor));
}

}  // namespace

void TMainScreen::RestoreWindowPlacement() {
  const qreal ratio = devicePixelRatioF();
  const Placement stored = readPlacement(preferencesFile(), logicalDpi(), isMaximized());
  if (stored.maximized) {
    setWindowState(windowState() | Qt::WindowMaximized);
    return;
  }
  QRect rect = scaled(stored.normal, 1 / ratio);
  if (stored.normal.bottom() + 1 == 0) {  // no placement stored yet
    platformui::CenterForm(*this);
    rect = frameGeometry();
  }
  const QScreen* s = screen();
  const QSize area = s ? s->geometry().size() : QSize(1024, 768);
  m_placedFrame = fitToScreen(rect, area);
  placeFrame();
}

// The stored rectangle is the window's frame. Before the window manager has
// framed the window the frame's size is unknown and taken as none; the window
// is placed again as soon as its frame is known.
void TMainScreen::placeFrame() {
  const QSize frame = frameGeometry().size() - size();
  move(m_placedFrame.topLeft());
  resize(m_placedFrame.size() - frame);
  if (!frame.isNull()) m_placedFrame = QRect();
}

bool TMainScreen::event(QEvent* event) {
  const bool placing =
      m_placedFrame.isValid() && !isMaximized() &&
      (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show);
  const bool handled = QMainWindow::event(event);
  if (placing && frameGeometry().size() != size()) placeFrame();
  return handled;
}

void TMainScreen::SaveWindowPlacement() {
  Placement placement;
  placement.maximized = isMaximized();
  placement.normal = scaled(isMaximized() ? normalGeometry() : frameGeometry(), devicePixelRatioF());
  auto file = preferencesFile();
  const base::Status saved = writePlacement(file, logicalDpi(), placement);
  if (!saved.isOk()) platformui::ErrorBox(QString::fromStdString(saved.message()));
}

storeui::PasswordServices TMainScreen::passwordServices() {
  const std::string dir = m_setting.programDir.toStdString();
  return {
      [this] {
        LoadPreferences();
        return preferences.CurrentPassword;
      },
      [this, dir](const QString& password) -> base::Result<QString> {
        const base::Status stored =
            store::storeNewPassword(m_fs, dir, preferences.CurrentPassword.toStdString(), password.toStdString());
        if (!stored.isOk()) return stored;
        LoadPreferences();
        return preferences.CurrentPassword;
      },
      [this, dir] { return store::countEntryFiles(m_fs, dir); },
      [this, dir](const QString& oldPassword, const QString& newPassword, const std::function<void(int)>& progress) {
        const base::Status walked =
            store::runPasswordWalk(m_fs, dir, oldPassword.toStdString(), newPassword.toStdString(), progress);
        LoadPreferences();  // an undone walk put the old password back
        useStoredPassword();
        return walked;
      },
      [this] { return m_store.scheme().protection(); },
      [this, dir](const QString& typed) -> base::Status {
        auto stored = store::loadStoredProtection(m_fs, dir);
        if (!stored) return stored.status();
        auto opened = store::unlockDiary(*stored, storeui::strongPasswordBytes(typed));
        return opened ? base::Status::ok() : opened.status();
      },
      [this, dir](const QString&, const QString& newPassword, bool strong,
                  const std::function<void(int)>& progress) -> base::Status {
        // A strong password is Unicode text; the old cipher's keeps its bytes.
        const auto bytes = [&](const QString& password) {
          return strong || m_store.scheme().protection() == store::Protection::Strong
                     ? storeui::strongPasswordBytes(password)
                     : password.toStdString();
        };
        auto changed = store::changeProtection(m_fs, dir, m_store.scheme(), bytes(newPassword), strong,
                                               m_setting.keyLimits, progress);
        LoadPreferences();
        if (!changed) return changed.status();
        m_store.setScheme(std::move(*changed));
        useStoredPassword();
        return base::Status::ok();
      },
  };
}

void TMainScreen::mnuDefaultFontClick() {
  LoadPreferences();  // the dialog starts with the stored default font
  Preferences& p = preferences;
  DefaultFontDialog dialog({p.DefaultFontName, p.DefaultFontSize, p.DefaultFontBold, p.DefaultFontItalic,
                            p.DefaultFontUnderline, p.DefaultFontColor},
                           this);
  dialog.adjustSize();
  platformui::CenterForm(dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  // The day shown keeps its text; the next day loaded without entry uses the new font.
  const DefaultFont font = dialog.chosen();
  p.DefaultFontName = font.name;
  p.DefaultFontSize = font.size;
  p.DefaultFontBold = font.bold;
  p.DefaultFontItalic = font.italic;
  p.DefaultFontUnderline = font.underline;
  p.DefaultFontColor = font.color;
  SavePreferences();
}

void TMainScreen::mnuSecurityClick() {
  storeui::TWarningScreen warning(this);
  warning.adjustSize();
  platformui::CenterForm(warning);
  if (warning.exec() != QDialog::Accepted) return;
  SaveButtonClick();
  storeui::TGetPassword dialog(passwordServices(), this);
  dialog.adjustSize();
  platformui::CenterForm(dialog);
  dialog.exec();
  useStoredPassword();
}

}  // namespace velmora::app
