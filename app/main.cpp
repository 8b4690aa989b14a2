// The diary's process entry: one instance per diary, then the diary window.

#include <QApplication>

#include "app/main_screen.h"
#include "platform/widgets/message_boxes.h"
#include "platform/base/program_dir.h"
#include "platform/qt/printers.h"
#include "platform/qt/single_instance.h"
#include "platform/qt/termination.h"

int main(int argc, char** argv) {
  using namespace velmora;
  QApplication application(argc, argv);
  application.setApplicationName("Velmora");
  platformqt::FixPrinterList();

  const QString programDir = QString::fromStdString(base::programDir());
  if (platformqt::AlreadyRunning(programDir.toStdString())) {
    platformui::InfoBox("Velmora! is already running");
    return 0;
  }
  QApplication::processEvents();

  app::TMainScreen window(app::DiarySetting{programDir});
  if (!window.FormCreate()) return 0;
  platformqt::CloseOnTerminationSignal(&window);
  window.show();
  return application.exec();
}
