// The diary window's preferences, window placement and password commands.

#include <QApplication>
#include <QScreen>

#include "app/main_screen.h"
#include "platform/widgets/message_boxes.h"
#include "store/core/password_walk.h"
#include "store/ui/password_dialog.h"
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
  if (!saved) platformui::ErrorBox(QString::fromStdString(saved.message()));
  return saved.isOk();
}

int TMainScreen::logicalDpi() const {
  const QScreen* s = screen();
  return s ? qRound(s->logicalDotsPerInch()) : 96;
}

void TMainScreen::RestoreWindowPlacement() {
  const Placement stored = ReadPlacement(preferencesFile(), logicalDpi(), isMaximized());
  if (stored.maximized) {
    setWindowState(windowState() | Qt::WindowMaximized);
    return;
  }
  QRect rect = stored.normal;
  if (stored.normal.bottom() + 1 == 0) {  // no placement stored yet
    platformui::CenterForm(*this);
    rect = frameGeometry();
  }
  const QScreen* s = screen();
  const QSize area = s ? s->geometry().size() : QSize(1024, 768);
  rect = FitToScreen(rect, area);
  move(rect.topLeft());
  resize(rect.size() - (frameGeometry().size() - size()));
}

void TMainScreen::SaveWindowPlacement() {
  Placement placement;
  placement.maximized = isMaximized();
  placement.normal = isMaximized() ? normalGeometry() : frameGeometry();
  auto file = preferencesFile();
  const base::Status saved = WritePlacement(file, logicalDpi(), placement);
  if (!saved) platformui::ErrorBox(QString::fromStdString(saved.message()));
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
          if (!begun) return begun;
        }
        CurrentPassword = password;
        if (!SavePreferences()) {
          store::abandonPasswordWalk(m_fs, dir);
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
        m_store.setPassword(CurrentPassword.toStdString());
        return walked;
      },
  };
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
  m_store.setPassword(CurrentPassword.toStdString());
}

}  // namespace velmora::app
