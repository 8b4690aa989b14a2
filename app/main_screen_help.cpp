// The diary window's Help menu: the configuration report and the help pages.

#include <QLocale>

#include "app/about_box.h"
#include "app/date_bridge.h"
#include "app/date_format.h"
#include "app/help_window.h"
#include "app/main_screen.h"
#include "sysinfo/core/configuration_report.h"
#include "sysinfo/ui/configuration_info.h"
#include "sysinfo/ui/desktop_facts.h"

namespace velmora::app {

void TMainScreen::ConfigurationInformation1Click() {
  sysinfo::ReportFacts facts;
  facts.today = QLocale().toString(toQDate(m_setting.today()), QLocale::LongFormat).toStdString();
  facts.version = VersionText;
  facts.environment = sysinfoui::CollectDesktopEnvironment(m_fs, *this, shortDateFormat());
  // The preferences as the window holds them now, which is what the next save writes.
  const Preferences& p = preferences;
  facts.vmIni = {p.DefaultFontName.toStdString(), p.DefaultFontSize,  p.DefaultFontBold,        p.DefaultFontItalic,
                 p.DefaultFontUnderline,          p.DefaultFontColor, p.IconFile.toStdString(), p.IconsVisible};
  sysinfoui::TConfigurationInfo::showModal(sysinfo::configurationReportLines(facts), m_setting.programDir, m_fs, this);
}

void TMainScreen::Contents1Click() { THelpWindow::showHelpTopic(this, m_setting.programDir + "help/", 1009); }

void TMainScreen::TechnicalSupport1Click() { THelpWindow::showHelpTopic(this, m_setting.programDir + "help/", 1012); }

void TMainScreen::FrequentlyAskedQuestions1Click() {
  THelpWindow::showHelpTopic(this, m_setting.programDir + "help/", 911);
}

}  // namespace velmora::app
