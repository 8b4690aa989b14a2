#pragma once
#include <QString>

#include "platform/fs/file_system.h"
#include "sysinfo/core/configuration_report.h"

class QWidget;

namespace velmora::sysinfoui {

// The report's [Environment] facts as the diary window sees them: the core
// probes, plus the screen the window stands on (size, colours, logical
// resolution) and the number, date and time formats of the program's locale.
// shortDateFormat is the one the program formats dates with.
sysinfo::EnvironmentFacts CollectDesktopEnvironment(fs::FileSystem& fs, const QWidget& window,
                                                    const QString& shortDateFormat);

}  // namespace velmora::sysinfoui
