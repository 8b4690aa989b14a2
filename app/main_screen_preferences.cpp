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
  const Preferences p = app::LoadPreferences(preferencesFile(), m_setting.programDir, frameGeometry());
  CurrentPassword = p.CurrentPassword;
  DefaultFontName = p.DefaultFontName;
  DefaultFontSize = p.DefaultFontSize;
  DefaultFontBold = p.DefaultFontBold;
  DefaultFontItalic = p.DefaultFontItalic;
  DefaultFontUnderline = p.DefaultFontUnderline;
  DefaultFontColor = p.DefaultFontColor;
  ShowOpeningScreen = p.ShowOpeningScreen;
  IconFile = p.IconFile;
  IconsVisible = p.IconsVisible;
  IconsTop = p.IconsTop;
  IconsLeft = p.IconsLeft;
}

bool TMainScreen::SavePreferences() {
  readIconPalette();
  Preferences p;
  p.CurrentPassword = CurrentPassword;
  p.DefaultFontName = DefaultFontName;
  p.DefaultFontSize = DefaultFontSize;
  p.DefaultFontBold = DefaultFontBold;
  p.DefaultFontItalic = DefaultFontItalic;
  p.DefaultFontUnderline = DefaultFontUnderline;
  p.DefaultFontColor = DefaultFontColor;
  p.ShowOpeningScreen = ShowOpeningScreen;
  p.IconFile = IconFile;
  p.IconsVisible = IconsVisible;
  p.IconsTop = IconsTop;
  p.IconsLeft = IconsLeft;
  auto file = preferencesFile();
  const base::Status saved = app::SavePreferences(file, p);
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
  const Placement stored = ReadPlacement(preferencesFile(), logicalDpi(), isMaximized());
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
  m_placedFrame = FitToScreen(rect, area);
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
  const bool placing = m_placedFrame.isValid() && !isMaximized() &&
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
  const base::Status saved = WritePlacement(file, logicalDpi(), placement);
  if (!saved.isOk()) platformui::ErrorBox(QString::fromStdString(saved.message()));
}

storeui::PasswordServices TMainScreen::passwordServices() {
  const std::string dir = m_setting.programDir.toStdString();
  return {
      [this] {
        LoadPreferences();
        return CurrentPassword;
      },
      [this, dir](const QString& password) -> base::Result<QString> {
        const QString old = CurrentPassword;
        // The journal comes first: from then on a crash either finishes or
        // undoes the change, whatever VM.INI holds.
        if (password != old) {
          auto begun = store::beginPasswordWalk(m_fs, dir, old.toStdString(), password.toStdString());
          if (!begun.isOk()) return begun;
        }
        CurrentPassword = password;
        if (!SavePreferences()) {
          // A journal that cannot be removed is undone at the next start,
          // which keeps the old password, as here.
          store::abandonPasswordWalk(m_fs, dir).ignoreError();
          CurrentPassword = old;
          return base::Status(base::ErrorCode::IoError, "The password was not changed.");
        }
        LoadPreferences();
        return CurrentPassword;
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
        auto changed = store::changeProtection(m_fs, dir, m_store.scheme(), bytes(newPassword),
                                               strong, m_setting.keyLimits, progress);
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
  DefaultFontDialog dialog({DefaultFontName, DefaultFontSize, DefaultFontBold, DefaultFontItalic,
                            DefaultFontUnderline, DefaultFontColor},
                           this);
  dialog.adjustSize();
  platformui::CenterForm(dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  // The day shown keeps its text; the next day loaded without entry uses the new font.
  const DefaultFont font = dialog.chosen();
  DefaultFontName = font.name;
  DefaultFontSize = font.size;
  DefaultFontBold = font.bold;
  DefaultFontItalic = font.italic;
  DefaultFontUnderline = font.underline;
  DefaultFontColor = font.color;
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
