#pragma once
class QWidget;

namespace velmora::platformui {

// SIGTERM, SIGINT and SIGHUP (logging out, a terminal closed, kill) close the
// window the normal way, so pending changes are saved as on any other close.
void closeOnTerminationSignal(QWidget* window);

}  // namespace velmora::platformui
