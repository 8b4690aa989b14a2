// The diary's process entry: one instance per diary, then the diary window.

#include <QApplication>

#include "app/app_icon.h"
#include "app/main_screen.h"
#include "platform/base/core_dumps.h"
#include "platform/base/program_dir.h"
#include "platform/fs/real_file_system.h"
#include "platform/fs/single_instance.h"
#include "platform/qt/printers.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/termination.h"
#include "store/core/diary_protection.h"
#include "store/core/diary_start.h"
#include "store/ui/opening_password.h"
#include "store/ui/protection_upgrade.h"
#include "tools/ui/symbol_fonts.h"

int main(int argc, char** argv) {
  using namespace velmora;
  base::disableCoreDumps();  // a dump would hold entries and the password
  QApplication application(argc, argv);
  application.setApplicationName("Velmora");
  application.setDesktopFileName("velmora");  // the launcher's entry, so the task bar shows its icon
  application.setWindowIcon(app::velmoraIcon());
  platformqt::fixPrinterList();
  toolsui::registerSymbolFonts();  // before any entry is shown in them

  const QString programDir = QString::fromStdString(base::programDir());
  if (fs::AlreadyRunning(programDir.toStdString())) {
    platformui::InfoBox("Velmora! is already running");
    return 0;
  }
  QApplication::processEvents();

  // A password change that a crash interrupted is finished or undone before
  // the password is asked for, so the one asked for opens every entry; then
  // the temporary files a crash left behind are removed.
  fs::RealFileSystem fileSystem;
  const std::string dir = programDir.toStdString();
  if (const base::Status prepared = store::prepareDiary(fileSystem, dir); !prepared.isOk()) {
    platformui::ErrorBox(QString::fromStdString(prepared.message()));
    return 1;
  }
  // A VM.INI or key file that cannot be read or is damaged stops the start:
  // taken for "no password", it would show protected entries as noise.
  const auto stored = store::loadStoredProtection(fileSystem, dir);
  if (!stored) {
    platformui::ErrorBox(QString::fromStdString(stored.status().message()));
    return 1;
  }
  auto scheme = storeui::askOpeningPassword(*stored);
  if (!scheme) return 0;
  *scheme = storeui::OfferUpgrade(fileSystem, dir, std::move(*scheme), store::kDefaultKeyLimits);

  app::TMainScreen window(app::DiarySetting{programDir, store::systemToday, std::move(*scheme)});
  if (!window.FormCreate()) return 0;
  platformui::closeOnTerminationSignal(&window);
  window.show();
  return application.exec();
}
