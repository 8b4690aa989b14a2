#include <langinfo.h>
#include <locale.h>

#include <ctime>
#include <ostream>

#include "cli/command.h"
#include "platform/base/version.h"
#include "platform/fs/real_file_system.h"
#include "sysinfo/core/configuration_report.h"
#include "sysinfo/core/system_probes.h"

namespace velmora::cli {
namespace {

std::string todayInTheLocale() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[256] = "";
  if (::localtime_r(&now, &local)) std::strftime(text, sizeof text, "%A %x", &local);
  return text;
}

// Without a display the screen's lines stay empty; the date and time formats
// are the C library's for the user's locale, in its own notation.
int infoCommand(Context& ctx) {
  if (!ctx.args.empty()) {
    ctx.err << "usage: velmora-cli info\n";
    return kExitUsage;
  }
  ::setlocale(LC_ALL, "");
  fs::RealFileSystem fs;
  sysinfo::ReportFacts facts;
  facts.today = todayInTheLocale();
  facts.version = base::kVersionText;
  facts.environment = sysinfo::collectEnvironment(fs, sysinfo::processEnvironment);
  facts.environment.shortDateFormat = ::nl_langinfo(D_FMT);
  facts.environment.longTimeFormat = ::nl_langinfo(T_FMT);
  facts.vmIni = sysinfo::readVmIniValues(fs, ctx.programDir);
  ctx.out << sysinfo::reportText(sysinfo::configurationReportLines(facts));
  return ctx.out ? kExitOk : kExitError;
}

const CommandRegistration kInfo("info", "                   print the configuration report for technical support",
                                infoCommand);

}  // namespace
}  // namespace velmora::cli
